#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// The set a browser reads a page in: a byte order mark first, then the
// <meta charset> and <meta http-equiv content> pre-scan of the first 1024
// bytes; UTF-8 when neither names one. A page whose start is plainly
// UTF-16 (a NUL byte in every other place) is UTF-16 without a mark too.
struct ZestawStrony
{
    enum class Rodzaj
    {
        Znany,    // one of the three, in Zestaw
        Utf16,    // a UTF-16 byte order mark, or UTF-16 markup without one
        Nieznany, // a label of none of the three, in Etykieta
    };
    Rodzaj Wynik = Rodzaj::Znany;
    ZestawZnakow Zestaw = ZestawZnakow::Utf8;
    std::string Etykieta;
};
ZestawStrony RozpoznajZestaw(std::string_view strona);

// Windows-1250 text in the page's set. The characters come from the page,
// so the set holds them; a character that it does not hold gives nothing.
std::optional<std::string> ZCp1250(std::string_view tekst, ZestawZnakow zestaw);
