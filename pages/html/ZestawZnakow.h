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
    // Another set whose bytes below 0x80 are always ASCII characters
    // (Windows-1252, KOI8-R, ...): an address is ASCII and a numeric
    // reference means the same in it, so its pages are rewritten; its other
    // bytes are not decoded and count as no character of an address.
    ZgodnyZAscii,
};

// The set a label of a meta declaration names ("utf-8", "Latin2",
// "cp1250", "latin1", "koi8-r", ...: the labels browsers know), or nothing
// for a set that is not read and for an unknown label.
std::optional<ZestawZnakow> ZestawZEtykiety(std::string_view etykieta);

// The name of the set a label stands for in browsers ("windows-1252" for
// "latin1" and "us-ascii"), or nothing for an unknown label.
std::optional<std::string_view> NazwaZestawu(std::string_view etykieta);

// The label in the content of <meta http-equiv="Content-Type"
// content="text/html; charset=...">, or nothing when it names none.
std::optional<std::string> EtykietaZTresciMeta(std::string_view tresc);

// The set a browser reads a page in: a byte order mark first; then the
// <meta charset> and <meta http-equiv content> pre-scan of the first 1024
// bytes; then the first such meta the tree builder meets later, on which it
// changes the set and parses the page again (see RozpoznajZestaw); then the
// encoding of an XML declaration at its start, which an XML reader of an
// XHTML page goes by; UTF-8 when none names one. A page whose start is
// plainly UTF-16 (a NUL byte in every other place) is UTF-16 without a mark
// too. A declaration anywhere of a set that is not read makes the page
// Nieznany, and so does a page that declares none in its first 1024 bytes,
// is not UTF-8 and holds a byte beyond ASCII right before an ASCII byte of
// an address: a browser that detects Shift_JIS or Big5 there reads the two
// as one character.
struct ZestawStrony
{
    enum class Rodzaj
    {
        Znany,    // a set that is read, in Zestaw
        Utf16,    // a UTF-16 byte order mark, or UTF-16 markup without one
        Nieznany, // a set in which an ASCII byte can be part of another
                  // character (Shift_JIS, Big5, ...), an unknown label, or
                  // a page that may be in such a set (LiniaDwuznaczna)
    };
    // Where the set comes from.
    enum class Zrodlo
    {
        Brak,     // no declaration: UTF-8
        Bom,      // a byte order mark or UTF-16 bytes
        Przeglad, // a meta within the pre-scan's 1024 bytes
        Pozniej,  // a meta the tree builder meets later
        DeklaracjaXml,
    };
    Rodzaj Wynik = Rodzaj::Znany;
    ZestawZnakow Zestaw = ZestawZnakow::Utf8;
    std::string Etykieta; // as declared, lowercase; empty without a declaration
    std::string Nazwa;    // the set's name ("windows-1252"); empty for an unknown label
    Zrodlo Skad = Zrodlo::Brak;
    // Of a page left as possibly in a set whose second byte can be ASCII:
    // the line of the first address with such a byte before an ASCII one.
    unsigned LiniaDwuznaczna = 0;
};
ZestawStrony RozpoznajZestaw(std::string_view strona);

// The set an XML parser reads a document in: a byte order mark first, then
// the encoding of the XML declaration at its start; UTF-8 without either.
// A declared UTF-16 is UTF-16 whatever the bytes; an unknown label, or one of
// a set whose ASCII bytes can be part of another character, is Nieznany.
ZestawStrony RozpoznajZestawXml(std::string_view dokument);

// Why a page in a set that is not read is left: the set and what stands in
// the way, for a message.
std::string PowodNieczytelnosci(const ZestawStrony &zestaw);

// What a run of bytes that are read as no character is, for a message:
// bytes that are no UTF-8, or characters of a set not decoded beyond ASCII.
std::string_view OpisNieczytanychBajtow(ZestawZnakow zestaw);

// Windows-1250 text in the page's set. The characters come from the page,
// so the set holds them; a character that it does not hold gives nothing.
std::optional<std::string> ZCp1250(std::string_view tekst, ZestawZnakow zestaw);
