// The script protection's payload: the decoder takes any bytes without
// fault (the check reads payloads from any page) and accepts exactly "z1",
// the key and whole bytes in lowercase hex; the encoder's payload of any
// href (no line break) and hidden text decodes to them.

#include "coding/OchronaSkryptem.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    const std::string_view wejscie(reinterpret_cast<const char *>(dane), rozmiar);
    const bool postac = wejscie.size() >= 6 && wejscie.size() % 2 == 0 && wejscie.starts_with("z1") &&
                        wejscie.find_first_not_of("0123456789abcdef", 2) == std::string_view::npos;
    const auto odkodowany = OdkodujLadunek(wejscie);
    if (odkodowany.has_value() != postac)
        std::abort();
    if (odkodowany && odkodowany->first.find('\n') != std::string::npos)
        std::abort();

    FuzzedDataProvider dostawca(dane, rozmiar);
    const auto klucz = dostawca.ConsumeIntegral<std::uint16_t>();
    std::string href = dostawca.ConsumeRandomLengthString();
    std::erase(href, '\n');
    const std::string tekst = dostawca.ConsumeRemainingBytesAsString();
    const std::string ladunek = ZakodujLadunek(href, tekst, klucz);
    const auto z_powrotem = OdkodujLadunek(ladunek);
    if (!z_powrotem || z_powrotem->first != href || z_powrotem->second != tekst ||
        ladunek.find_first_not_of("0123456789abcdef", 2) != std::string::npos)
        std::abort();
    return 0;
}
