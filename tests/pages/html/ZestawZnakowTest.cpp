// The character set a page is read in: byte order mark, then the meta
// pre-scan of the first 1024 bytes, a meta the tree builder meets later and
// an XML declaration, as browsers do it; a page that may be in a set whose
// second byte can be ASCII is not read.
#include "pages/html/ZestawZnakow.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace std::string_literals;

struct Przypadek
{
    const char *Nazwa;
    std::string Strona;
    std::string Zestaw; // "utf-8", "windows-1250", "iso-8859-2", "ascii:NAME" (read for its ASCII), "utf-16",
                        // "?label" (not read) or "?line N" (bytes next to an address on line N may be one character)
};

void PrintTo(const Przypadek &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

std::string Nazwa(const ZestawStrony &zestaw)
{
    switch (zestaw.Wynik) {
    case ZestawStrony::Rodzaj::Utf16: return "utf-16";
    case ZestawStrony::Rodzaj::Nieznany:
        return zestaw.LiniaDwuznaczna ? "?line " + std::to_string(zestaw.LiniaDwuznaczna) : "?" + zestaw.Etykieta;
    case ZestawStrony::Rodzaj::Znany: break;
    }
    switch (zestaw.Zestaw) {
    case ZestawZnakow::Utf8: return "utf-8";
    case ZestawZnakow::Windows1250: return "windows-1250";
    case ZestawZnakow::Iso88592: return "iso-8859-2";
    case ZestawZnakow::ZgodnyZAscii: return "ascii:" + zestaw.Nazwa;
    }
    return "";
}

class Rozpoznanie : public testing::TestWithParam<Przypadek>
{
};

TEST_P(Rozpoznanie, JakPrzegladarka) { EXPECT_EQ(Nazwa(RozpoznajZestaw(GetParam().Strona)), GetParam().Zestaw); }

const std::string Wypelnienie(1024, ' ');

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
    // Past the pre-scan, the tree builder changes the set on the first meta
    // it meets; not on one in the text of a script or a title.
    {"deklaracjaPo1024Bajtach", "<p>" + Wypelnienie + "<meta charset=cp1250><meta charset=latin2>", "windows-1250"},
    {"shiftJisPo1024Bajtach", "<p>" + Wypelnienie + "<META http-equiv=content-type content='charset=sjis'>", "?sjis"},
    {"poPrzegladzieNieWSkrypcie",
     "<p>" + Wypelnienie + "<script>w('<meta charset=sjis>')</script><title><meta charset=gbk></TITLE >", "utf-8"},
    {"poSkrypciePrzegladDalej", "<script>" + Wypelnienie + "</script><meta charset=big5>", "?big5"},
    {"xmlShiftJis", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<html><p>\x83\x76</p>", "?shift_jis"},
    {"xmlShiftJisPrzedMeta", "<?xml version='1.0' encoding='sjis'?><meta charset=utf-8>", "?sjis"},
    {"xmlWindows1250", "<?xml version='1.0' encoding='windows-1250'?><p>\xB3</p>", "windows-1250"},
    {"metaPrzedXml", "<?xml version='1.0' encoding='windows-1250'?><meta charset=latin2>", "iso-8859-2"},
    // Undeclared bytes that are no UTF-8: a lead byte of Shift_JIS, Big5,
    // GBK or EUC-KR right before an ASCII byte of an address (here "プ",
    // 0x83 0x76, whose second byte is "v") leaves the page.
    {"shiftJisBezDeklaracji", "<p>\n\x83\x76@example.jp</p>", "?line 2"},
    {"big5WAdresie", "<p>ab@cd.ef\n\xA5\x5Cx <a href=\"mailto:\xA5x@cd.ef\">", "?line 2"},
    {"bajtySpozaUtf8ZdalaOdAdresow", "<p>Pawe\xB3 \x83\x76 ab@cd.ef</p>", "utf-8"},
    {"utf8ZJaponskimTekstem",
     "<p>\xE3\x83\x97"
     "ab@cd.ef</p>",
     "utf-8"},
    {"zadeklarowanyWindows1250",
     "<meta charset=windows-1250><p>Micha\xB3"
     "ab@cd.ef</p>",
     "windows-1250"},
    {"zadeklarowanyPoznoNadalSprawdzany", "<p>\x83\x76@example.jp</p>" + Wypelnienie + "<meta charset=cp1250>",
     "?line 1"},
    {"latin1ToWindows1252", "<meta charset=\"ISO-8859-1\">", "ascii:windows-1252"},
    {"usAsciiToWindows1252", "<meta http-equiv=content-type content='text/html; charset=US-ASCII'>",
     "ascii:windows-1252"},
    {"iso885915", "<meta charset=l9>", "ascii:ISO-8859-15"},
    {"iso88599ToWindows1254", "<meta charset=latin5>", "ascii:windows-1254"},
    {"koi8r", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">", "ascii:KOI8-R"},
    {"koi8ru", "<meta charset=koi8-ru>", "ascii:KOI8-U"},
    {"windows1258", "<meta charset=cp1258>", "ascii:windows-1258"},
    {"eucJpMaBajtyAsciiTylkoJakoAscii", "<meta charset=euc-jp>", "ascii:EUC-JP"},
    {"shiftJisNieczytany", "<meta charset=Shift_JIS>", "?shift_jis"},
    {"big5Nieczytany", "<meta charset=big5>", "?big5"},
    {"gbkNieczytany", "<meta charset=gb2312>", "?gb2312"},
    {"eucKrToWindows949Nieczytany", "<meta charset=euc-kr>", "?euc-kr"},
    {"iso2022JpNieczytany", "<meta charset=iso-2022-jp>", "?iso-2022-jp"},
    {"utf32Nieznany", "<meta charset=utf-32>", "?utf-32"},
    {"nieznanaEtykieta", "<meta charset=x-zaveron>", "?x-zaveron"},
};

INSTANTIATE_TEST_SUITE_P(Strony, Rozpoznanie, testing::ValuesIn(Przypadki),
                         [](const testing::TestParamInfo<Przypadek> &info) { return std::string(info.param.Nazwa); });

} // namespace
