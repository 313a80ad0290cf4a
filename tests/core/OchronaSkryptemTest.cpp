// The script protection's payload, element and integrity value.
#include "coding/OchronaSkryptem.h"

#include "coding/Base64.h"
#include "coding/OdsylaczUnicode.h"
#include "coding/Sha384.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Lower-case hexadecimal of the 48 digest bytes, high nibble first, the form the test vectors use.
std::string Szesnastkowo(const std::array<unsigned char, 48> &bajty)
{
    std::string wynik;
    for (const unsigned char bajt : bajty) {
        static constexpr char Cyfry[] = "0123456789abcdef";
        wynik += Cyfry[bajt >> 4];
        wynik += Cyfry[bajt & 0xF];
    }
    return wynik;
}

// FIPS 180-4's examples (NIST's SHA-384 vectors): the 896-bit message takes
// the padding into a second block, the million "a" many blocks.
TEST(Sha384, DajeSkrotyWzorcoweNist)
{
    const std::pair<std::string, const char *> przypadki[] = {
        {"", "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b"},
        {"abc", "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039"},
        {std::string(1000000, 'a'),
         "9d0e1809716474cb086e834e310a4a1ced149e9c00f248527972cec5704c2a5b07b8b3dc38ecc4ebae97ddd87f3d8985"},
    };
    // The message gives the message's size rather than its text, which for the last case is a
    // million bytes.
    for (const auto &[wiadomosc, skrot] : przypadki)
        EXPECT_EQ(Szesnastkowo(Sha384(wiadomosc)), skrot) << wiadomosc.size() << " bytes";
}

TEST(Base64, KodujeWzorceRfc4648)
{
    // Inputs of 0 to 6 bytes cover two, one and no padding characters; the last checks bytes above
    // 0x7F and the '/' digit.
    const std::pair<const char *, const char *> przypadki[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFF\xFE\xFD", "//79"},
    };
    for (const auto &[bajty, base64] : przypadki)
        EXPECT_EQ(KodujBase64(bajty), base64) << bajty;
}

// The integrity value of the Subresource Integrity recommendation's example.
TEST(SkrotSri, JakWPrzykladzieRekomendacji)
{
    // "sha384-" and then 64 Base64 characters, the 48 digest bytes with no padding.
    EXPECT_EQ(SkrotSri("alert('Hello, world.');"),
              "sha384-H8BRh8j48O9oYatfu5AZzq6A9RINhZO5H16dQZngK7T62em8MUt1FLm52t+eX6xO");
}

// Payloads worked out apart from this code (the keystream as written down),
// so that the encoder and the page's script keep to one format.
TEST(Ladunek, ZgadzaSieZWyliczonymNiezaleznie)
{
    // The key follows "z1" low byte first: 0x1234 appears as "3412" and 0xBEEF as "efbe".
    EXPECT_EQ(ZakodujLadunek("mailto:a@b.pl", "", 0x1234), "z134128d1e37ec98143fc01bf1d18913");
    EXPECT_EQ(ZakodujLadunek("mailto:ab@cd.ef?subject=Q%26A%20ok", "Pisz: ab@cd.ef", 0xBEEF),
              "z1efbe6d2795fc63e361c61daae67c75b61b88e3096a7da7badeb004b8951b2c1b30fb82858aab13d1df2a586cd75f69c19d9e"
              "70");
}

// Opis names the generated test, so it must be a distinct identifier.
struct PrzypadekLadunku
{
    const char *Opis;
    std::string Href, Tekst;
};

class Ladunek : public testing::TestWithParam<PrzypadekLadunku>
{
};

TEST_P(Ladunek, WracaTakiSamZKazdymKluczem)
{
    const PrzypadekLadunku &przypadek = GetParam();
    // The keys include 0, full bytes and values that differ only in the high byte, so both key
    // bytes are exercised.
    for (const unsigned klucz : {0u, 1u, 0xFFu, 0x100u, 0x8000u, 0xFFFFu, 0x4D2u}) {
        const std::string ladunek = ZakodujLadunek(przypadek.Href, przypadek.Tekst, static_cast<std::uint16_t>(klucz));
        ASSERT_EQ(ladunek.size(),
                  6 + 2 * (przypadek.Href.size() + (przypadek.Tekst.empty() ? 0 : 1 + przypadek.Tekst.size())));
        // After the "z1" prefix only lower-case hex digits may appear.
        EXPECT_EQ(ladunek.find_first_not_of("0123456789abcdef", 2), std::string::npos) << ladunek;
        const auto odkodowany = OdkodujLadunek(ladunek);
        ASSERT_TRUE(odkodowany) << ladunek;
        EXPECT_EQ(odkodowany->first, przypadek.Href) << klucz;
        EXPECT_EQ(odkodowany->second, przypadek.Tekst) << klucz;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ladunki, Ladunek,
    testing::Values(PrzypadekLadunku{"ascii", "mailto:ab@cd.ef", ""},
                    PrzypadekLadunku{"polskieLitery", "mailto:łódź@żółw.pl", ""},
                    PrzypadekLadunku{"tematZeSpacjamiIZnakamiUrl",
                                     "mailto:ab@cd.ef?subject=Q%26A%20100%25%20ok%3F&cc=x@yz.pl", ""},
                    PrzypadekLadunku{"ukrytyTekst", "mailto:ab@cd.ef", "Napisz: ab@cd.ef"},
                    PrzypadekLadunku{"ukrytyTekstZLiterami", "mailto:ab@cd.ef", "Zażółć ab@cd.ef 😀"},
                    PrzypadekLadunku{"pustyHref", "", ""}),
    [](const testing::TestParamInfo<PrzypadekLadunku> &info) { return std::string(info.param.Opis); });

TEST(Ladunek, OdrzucaToCoNimNieJest)
{
    // Refused: empty, key cut short, another version digit, odd length, non-hex digits, upper case
    // anywhere, and surrounding spaces.
    for (const char *zly : {"", "z1", "z1ab", "z2abcd00", "z1abcd0", "z1abcdxy", "Z1ABCD00", "z1ABCD00", "z1abcD00",
                            " z1abcd00", "z1abcd00 "})
        EXPECT_FALSE(OdkodujLadunek(zly)) << zly;
    // A key and an empty href decode, matching the empty-href case above.
    EXPECT_TRUE(OdkodujLadunek("z1abcd"));
}

// Nothing claims to be a link before the script runs: it gives role and tabindex itself.
TEST(ElementOchrony, BezStronyKontaktuNieUdajeOdsylacza)
{
    // Without StronaKontaktu the element gets no href, only the payload attribute, and the HTML
    // content is kept as given.
    ElementOchrony element;
    element.Href = "mailto:a@b.pl";
    element.TrescHtml = "Napisz &amp; <b>teraz</b>";
    EXPECT_EQ(ZlozElementOchrony(element, 0x1234),
              "<a data-zaveron-skrypt=\"z134128d1e37ec98143fc01bf1d18913\">Napisz &amp; <b>teraz</b></a>");
}

TEST(ElementOchrony, ZeStronaKontaktuMaJejHrefWCudzyslowie)
{
    ElementOchrony element;
    element.Href = "mailto:a@b.pl";
    element.TekstUkryty = "a@b.pl";
    element.TrescHtml = "Napisz e-mail";
    // The ampersand, quotes and angle brackets of this address must come out as entities inside
    // the href attribute.
    element.StronaKontaktu = "/kontakt?a=1&b=\"2\"<>";
    EXPECT_EQ(ZlozElementOchrony(element, 7),
              "<a href=\"/kontakt?a=1&amp;b=&quot;2&quot;&lt;&gt;\" data-zaveron-skrypt=\"" +
                  ZakodujLadunek("mailto:a@b.pl", "a@b.pl", 7) + "\">Napisz e-mail</a>");
}

// The href the script puts together: no character reference, %-escapes
// where RFC 6068 needs them, the fields joined by a plain "&".
TEST(HrefMailto, BezOdwolanZKodamiProcentowymi)
{
    // Fills UstawieniaUnicode from five fields; with SzyfrujCoZnak at 1 any reference written
    // would touch every character, so plain characters in the results show that none are written.
    const auto href = [](std::string adres, std::string temat, std::string kopia, std::string ukryta,
                         std::string tresc) {
        UstawieniaUnicode ustawienia;
        ustawienia.Adres = adres;
        ustawienia.Temat = temat;
        ustawienia.Kopia = kopia;
        ustawienia.UkrytaKopia = ukryta;
        ustawienia.Tresc = tresc;
        ustawienia.SzyfrujCoZnak = 1; // references everywhere, were any written
        return HrefMailto(ustawienia);
    };
    EXPECT_EQ(href("ab@cd.ef", "", "", "", ""), "mailto:ab@cd.ef");
    // In the subject &, #, % and the space are escaped, while ? stays.
    EXPECT_EQ(href("ab@cd.ef", "Q&A #5 100% ok?", "", "", ""), "mailto:ab@cd.ef?subject=Q%26A%20%235%20100%25%20ok?");
    // Non-ASCII letters stay as they are in the address but are percent-encoded as UTF-8 bytes in
    // the subject.
    EXPECT_EQ(href("łó@cd.ef", "źle", "", "", ""), "mailto:łó@cd.ef?subject=%C5%BAle");
    // &, ? and = in the address are escaped, as they would otherwise start or split the query.
    EXPECT_EQ(href("a&b?c=d@e.pl", "", "", "", ""), "mailto:a%26b%3Fc%3Dd@e.pl");
    // A line break would end the href inside the payload.
    EXPECT_EQ(href("a\nb@e.pl", "", "x\r@y.pl", "\x7F@z.pl", ""), "mailto:a%0Ab@e.pl?cc=x%0D@y.pl&bcc=%7F@z.pl");
    // Commas between addresses stay, and the body's newline becomes %0D%0A, a CRLF break.
    EXPECT_EQ(href("ab@cd.ef", "", "x@yz.pl,q@rs.pl", "u@vw.pl", "Dzień dobry,\nA&B"),
              "mailto:ab@cd.ef?cc=x@yz.pl,q@rs.pl&bcc=u@vw.pl&body=Dzie%C5%84%20dobry,%0D%0AA%26B");
}

// A function of its arguments alone, and spread over the keys.
TEST(KluczOchrony, StalyDlaMiejscaIRoznyDlaRoznychMiejsc)
{
    EXPECT_EQ(KluczOchrony(5, "ab@cd.ef", 0), KluczOchrony(5, "ab@cd.ef", 0));
    std::set<std::uint16_t> klucze;
    for (std::uint32_t ktory = 0; ktory < 100; ++ktory)
        klucze.insert(KluczOchrony(5, "ab@cd.ef", ktory));
    for (std::uint32_t ziarno = 0; ziarno < 100; ++ziarno)
        klucze.insert(KluczOchrony(ziarno, "ab@cd.ef", 0));
    // Place 0 with seed 5 is in both loops, so there are 199 distinct inputs; more than 190
    // distinct 16-bit keys allows few collisions.
    EXPECT_GT(klucze.size(), 190u);
}

TEST(SkryptOchrony, ToBajtyPlikuZasobowZIntegralnoscia)
{
    const std::string_view skrypt = SkryptOchrony();
    EXPECT_NE(skrypt.find("data-zaveron-skrypt"), std::string_view::npos);
    EXPECT_EQ(skrypt.find('\0'), std::string_view::npos);
    // The script's SRI value has the same form as in the recommendation's example: the prefix and
    // 64 characters.
    EXPECT_EQ(SkrotSri(skrypt).substr(0, 7), "sha384-");
    EXPECT_EQ(SkrotSri(skrypt).size(), 7u + 64u);
}

} // namespace
