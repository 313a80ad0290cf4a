#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The character sets in which pages are rewritten.
enum class ZestawZnakow
{
    Utf8,
    Windows1250,
    Iso88592,
};

// The set a label of a meta declaration names ("utf-8", "Latin2",
// "cp1250", ...: the labels browsers know for the three), or nothing.
std::optional<ZestawZnakow> ZestawZEtykiety(std::string_view etykieta);

// The label in the content of <meta http-equiv="Content-Type"
// content="text/html; charset=...">, or nothing when it names none.
std::optional<std::string> EtykietaZTresciMeta(std::string_view tresc);

// The page's bytes in UTF-8, with the page's offset of each UTF-8 byte
// (and one more entry for the end), so that places found in the UTF-8
// text can be found in the page.
struct TekstUtf8
{
    std::string Tekst;
    std::vector<std::uint32_t> Pozycje;
};
TekstUtf8 NaUtf8(std::string_view strona, ZestawZnakow zestaw);

// Windows-1250 text in the page's set. The characters come from the page,
// so the set holds them; a character that it does not hold gives nothing.
std::optional<std::string> ZCp1250(std::string_view tekst, ZestawZnakow zestaw);
