#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

inline constexpr unsigned NieuprzywilejowanyUzytkownik = 65534; // "nobody"

// Runs a step in a forked child process and returns the text the step
// returned. With `nieuprzywilejowany`, a child of root first drops to the
// user "nobody": permission bits stop no write for root, so this is how a
// refused write is made real. Nothing when the rights cannot be dropped.
// A child that crashes or runs longer than `sekundy` throws.
std::optional<std::string> WProcesiePotomnym(const std::function<std::string()> &krok, bool nieuprzywilejowany,
                                             unsigned sekundy = 120);

// The step as the user "nobody" (in a child process when running as root).
std::optional<std::string> JakoNieuprzywilejowany(const std::function<std::string()> &krok);

// Caps the address space of the calling process (a child's, as a rule) at
// what it has taken plus `ponad` bytes, so that a bigger allocation fails.
// False where the platform has no such limit.
bool OgraniczPrzestrzenAdresowa(std::size_t ponad);

// The id of a process that ran and ended, and so is free again.
unsigned long IdZakonczonegoProcesu();
unsigned long IdTegoProcesu();
