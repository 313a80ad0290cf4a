#pragma once

#include "pages/adresy/ZnakiAdresu.h"
#include "pages/xml/SkanerXml.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What an XML parser makes of a document in its set, as far as a rewrite
// of its addresses may change it: the kinds of its pieces in order, the
// text and attribute values as code points (the five predefined entities
// and numeric references decoded, another entity kept as written), the
// rest as its bytes. Two documents that give the same mean the same.
inline std::vector<std::pair<CzescXml, std::u32string>> ZdekodowanyXml(std::string_view dokument,
                                                                       ZestawZnakow zestaw = ZestawZnakow::Utf8)
{
    static constexpr std::pair<std::string_view, char32_t> Nazwane[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    std::vector<std::pair<CzescXml, std::u32string>> czesci;
    SkanujXml(dokument, [&](CzescXml rodzaj, std::size_t od, std::size_t do_) {
        const std::string_view bajty = dokument.substr(od, do_ - od);
        const bool czytany = rodzaj == CzescXml::Tekst || rodzaj == CzescXml::Atrybut;
        std::u32string tekst;
        for (std::size_t p = 0; p < bajty.size();) {
            const std::size_t srednik = czytany && bajty[p] == '&' ? bajty.substr(0, p + 12).find(';', p) : p;
            std::uint32_t punkt = 0;
            if (srednik != p && srednik != std::string_view::npos) {
                const std::string_view nazwa = bajty.substr(p + 1, srednik - p - 1);
                const bool szesnastkowo = nazwa.starts_with("#x");
                if (nazwa.size() > (szesnastkowo ? 2u : 1u) && nazwa[0] == '#')
                    for (const char cyfra : nazwa.substr(szesnastkowo ? 2 : 1)) {
                        const std::size_t wartosc = std::string_view("0123456789abcdef").find(cyfra | 0x20);
                        if (wartosc >= (szesnastkowo ? 16u : 10u)) {
                            punkt = 0;
                            break;
                        }
                        punkt = punkt * (szesnastkowo ? 16 : 10) + static_cast<std::uint32_t>(wartosc);
                    }
                for (const auto &[tekstNazwy, znak] : Nazwane)
                    if (nazwa == tekstNazwy)
                        punkt = znak;
            }
            if (punkt != 0) {
                tekst += punkt;
                p = srednik + 1;
            } else if (czytany) {
                const ZnakSurowy znak = CzytajZnakSurowy(bajty, p, zestaw);
                tekst += znak.Punkt;
                p += znak.Dlugosc;
            } else {
                tekst += static_cast<unsigned char>(bajty[p++]);
            }
        }
        czesci.emplace_back(rodzaj, std::move(tekst));
    });
    return czesci;
}
