#pragma once

#include "coding/Cp1250.h"
#include "pages/SkanerXml.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What an XML parser makes of a document in UTF-8, as far as a rewrite of
// its addresses may change it: the kinds of its pieces in order, the text
// and attribute values as code points (the five predefined entities and
// numeric references decoded, another entity kept as written), the rest
// as its bytes. Two documents that give the same mean the same.
inline std::vector<std::pair<CzescXml, std::u32string>> ZdekodowanyXml(std::string_view dokument)
{
    static constexpr std::pair<std::string_view, char32_t> Nazwane[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    std::vector<std::pair<CzescXml, std::u32string>> czesci;
    SkanujXml(dokument, [&](CzescXml rodzaj, std::size_t od, std::size_t do_) {
        const std::string_view bajty = dokument.substr(od, do_ - od);
        std::u32string tekst;
        for (std::size_t p = 0; p < bajty.size();) {
            const bool czytany = rodzaj == CzescXml::Tekst || rodzaj == CzescXml::Atrybut;
            const std::size_t srednik = bajty.find(';', p);
            char32_t punkt = 0;
            if (czytany && bajty[p] == '&' && srednik != std::string_view::npos) {
                const std::string nazwa(bajty.substr(p + 1, srednik - p - 1));
                if (nazwa.size() > 1 && nazwa[0] == '#' &&
                    nazwa.find_first_not_of("#x0123456789abcdefABCDEF") == std::string::npos)
                    punkt = static_cast<char32_t>(nazwa[1] == 'x' ? std::stoul(nazwa.substr(2), nullptr, 16)
                                                                  : std::stoul(nazwa.substr(1)));
                for (const auto &[tekstNazwy, znak] : Nazwane)
                    if (nazwa == tekstNazwy)
                        punkt = znak;
            }
            if (punkt != 0) {
                tekst += punkt;
                p = srednik + 1;
            } else {
                tekst += CzytajUtf8(bajty, p);
            }
        }
        czesci.emplace_back(rodzaj, std::move(tekst));
    });
    return czesci;
}
