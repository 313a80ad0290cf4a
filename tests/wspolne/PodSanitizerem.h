#pragma once

// True in a build with AddressSanitizer, whose shadow memory cannot live
// under the address-space limits that the memory-bounded tests set.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool PodSanitizerem = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool PodSanitizerem = true;
#else
inline constexpr bool PodSanitizerem = false;
#endif
#else
inline constexpr bool PodSanitizerem = false;
#endif
