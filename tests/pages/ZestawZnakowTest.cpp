// The character set a page is read in: byte order mark, then the meta
// pre-scan of the first 1024 bytes, as browsers do it.
#include "pages/ZestawZnakow.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace std::string_literals;

// One page and the name that Nazwa must give for the set RozpoznajZestaw finds in it.
struct Przypadek
{
    const char *Nazwa;
    std::string Strona;
    std::string Zestaw; // "utf-8", "windows-1250", "iso-8859-2", "utf-16" or "?label"
};

// gtest prints a parameter with this on failure; printing only the name keeps raw page bytes, NULs
// included, out of the output.
void PrintTo(const Przypadek &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

// Wynik is decided first, and only Znany goes on to the switch on Zestaw. A value neither switch
// lists gives "", which matches no expected name.
std::string Nazwa(const ZestawStrony &zestaw)
{
    switch (zestaw.Wynik) {
    case ZestawStrony::Rodzaj::Utf16: return "utf-16";
    case ZestawStrony::Rodzaj::Nieznany: return "?" + zestaw.Etykieta;
    case ZestawStrony::Rodzaj::Znany: break;
    }
    switch (zestaw.Zestaw) {
    case ZestawZnakow::Utf8: return "utf-8";
    case ZestawZnakow::Windows1250: return "windows-1250";
    case ZestawZnakow::Iso88592: return "iso-8859-2";
    }
    return "";
}

class Rozpoznanie : public testing::TestWithParam<Przypadek>
{
};

// Each case compares names, so a wrong set shows up as readable text such as "?cp1250" rather than
// as enum values.
TEST_P(Rozpoznanie, JakPrzegladarka) { EXPECT_EQ(Nazwa(RozpoznajZestaw(GetParam().Strona)), GetParam().Zestaw); }

// After "<p>" these 1024 spaces put a following meta at byte 1027, outside the pre-scan, so
// tylkoPierwsze1024Bajty expects the default utf-8.
const std::string Wypelnienie(1024, ' ');

// Pages that hold NULs past their end are built with the s suffix so the std::string keeps every
// byte; a plain literal converts only up to its first NUL.
const Przypadek Przypadki[] = {
    {"bezDeklaracji", "<p>x</p>", "utf-8"},
    {"charset", "<html><head><META CharSet=\" Windows-1250 \">", "windows-1250"},
    {"charsetBezCudzyslowu", "<meta charset=latin2>", "iso-8859-2"},
    {"httpEquiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-2\">", "iso-8859-2"},
    {"contentBezHttpEquivNieLiczy", "<meta content=\"text/html; charset=iso-8859-2\"><meta charset=cp1250>",
     "windows-1250"},
    {"pierwszyAtrybutWygrywa", "<meta charset=cp1250 charset=utf-8>", "windows-1250"},
    {"pierwszaDeklaracjaWygrywa", "<meta charset=iso-8859-2><meta charset=windows-1250>", "iso-8859-2"},
    {"bomPrzedDeklaracja", "\xEF\xBB\xBF<meta charset=windows-1250>", "utf-8"},
    {"bomUtf16", "\xFF\xFE<\0m\0", "utf-16"},
    {"utf16LeBezBom", "<\0p\0>\0a\0@\0b\0.\0p\0l\0"s, "utf-16"},
    {"utf16BeBezBom", "\0<\0p\0>\0a\0@\0b\0.\0p\0l"s, "utf-16"},
    {"utf16LeZNieLacinskimTekstem", "<\0p\0>\0\x3F\x04\x40\x04\x38\x04<\0/\0p\0>\0"s, "utf-16"},
    {"kilkaNulWUtf8", "<p>\0a\0b</p>\0<p>c\0d</p>\0\0\0"s, "utf-8"},
    {"jedenZnakZNul", "a\0"s, "utf-8"},
    {"utf16WDeklaracjiToUtf8", "<meta charset=utf-16le>", "utf-8"},
    {"wKomentarzuNieLiczy", "<!-- <meta charset=cp1250> --><meta charset=latin2>", "iso-8859-2"},
    {"wAtrybucieInnegoZnacznikaNieLiczy", "<p title='<meta charset=cp1250>'><meta charset=latin2>", "iso-8859-2"},
    {"metaBezOdstepuToNieMeta", "<metacharset=cp1250><meta/charset=latin2>", "iso-8859-2"},
    {"tylkoPierwsze1024Bajty", "<p>" + Wypelnienie + "<meta charset=cp1250>", "utf-8"},
    {"innyZestawJestNazwany", "<meta charset=\"ISO-8859-1\">", "?iso-8859-1"},
};

// Each instance is named by Nazwa, so every Nazwa must be a valid, unique test name.
INSTANTIATE_TEST_SUITE_P(Strony, Rozpoznanie, testing::ValuesIn(Przypadki),
                         [](const testing::TestParamInfo<Przypadek> &info) { return std::string(info.param.Nazwa); });

} // namespace
