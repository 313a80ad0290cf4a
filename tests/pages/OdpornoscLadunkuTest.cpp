// The script protection's element against the decoders harvesters run:
// none of them gives the address back, as the project's harvester and a
// plain search for the address see it.
#include "coding/OchronaSkryptem.h"
#include "coding/Szesnastkowe.h"
#include "pages/adresy/Zbieracz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Only letters are changed, and only ASCII ones under the default C locale. "znak | 0x20" folds
// case just for the comparison, so 'A' to 'M' and 'a' to 'm' move up 13 and the rest move down.
// For example, 'N' folds to 'n', which is not below 'n', so it becomes 'N' - 13 = 'A'.
std::string Rot13(std::string tekst)
{
    for (char &znak : tekst)
        if (std::isalpha(static_cast<unsigned char>(znak)))
            znak = static_cast<char>((znak | 0x20) < 'n' ? znak + 13 : znak - 13);
    return tekst;
}

std::string Odwrocony(std::string tekst)
{
    std::reverse(tekst.begin(), tekst.end());
    return tekst;
}

// JSON and JavaScript string escapes: \uXXXX, \xXX and the one-letter ones.
std::string BezEscapeJs(std::string_view tekst)
{
    std::string wynik;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        // A lone backslash at the very end is copied as it is.
        if (tekst[i] != '\\' || i + 1 == tekst.size()) {
            wynik += tekst[i];
            continue;
        }
        const char rodzaj = tekst[++i];
        const std::size_t cyfr = rodzaj == 'u' ? 4 : rodzaj == 'x' ? 2 : 0;
        if (cyfr == 0 || i + cyfr >= tekst.size()) {
            wynik += rodzaj == 'n' ? '\n' : rodzaj;
            continue;
        }
        unsigned wartosc = 0;
        for (std::size_t j = 1; j <= cyfr; ++j)
            wartosc = wartosc * 16 + static_cast<unsigned>(std::max(0, WartoscSzesnastkowa(tekst[i + j])));
        wynik += static_cast<char>(wartosc); // the addresses here are ASCII
        i += cyfr;
    }
    return wynik;
}

// Base64 as lenient decoders read it: both alphabets, other characters skipped.
std::string ZBase64(std::string_view tekst)
{
    std::string wynik;
    unsigned bufor = 0, bity = 0;
    for (const char znak : tekst) {
        const char *alfabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/-_";
        // strchr finds the terminator when given '\0', so that byte is excluded first. The '='
        // padding and anything else outside the alphabet is dropped without breaking the bit
        // stream.
        const char *gdzie = znak ? std::strchr(alfabet, znak) : nullptr;
        if (!gdzie)
            continue;
        // Bits pile up in bufor, and the oldest eight are emitted as a byte as soon as eight are
        // pending. Four characters give 24 bits and three bytes. High bits pushed out of bufor are
        // never read again.
        bufor = (bufor << 6) | (static_cast<unsigned>(gdzie - alfabet) & 63);
        if ((bity += 6) >= 8) {
            bity -= 8;
            wynik += static_cast<char>((bufor >> bity) & 0xFF);
        }
    }
    return wynik;
}

std::string ZHex(std::string_view tekst)
{
    std::string wynik;
    // Pairs are taken from the start of the view, and a trailing odd character is dropped. A pair
    // with a non-hex digit is skipped, while the next pair keeps its alignment.
    for (std::size_t i = 0; i + 1 < tekst.size(); i += 2) {
        const int wyzszy = WartoscSzesnastkowa(tekst[i]), nizszy = WartoscSzesnastkowa(tekst[i + 1]);
        if (wyzszy >= 0 && nizszy >= 0)
            wynik += static_cast<char>(wyzszy * 16 + nizszy);
    }
    return wynik;
}

std::string Male(std::string tekst)
{
    for (char &znak : tekst)
        znak = static_cast<char>(std::tolower(static_cast<unsigned char>(znak)));
    return tekst;
}

// What a decoding gave must hold neither the address nor any other one.
void NieMaAdresu(const std::string &zdekodowane, const std::string &adres, const std::string &jak)
{
    EXPECT_EQ(Male(zdekodowane).find(Male(adres)), std::string::npos) << jak;
    // The streamed message is evaluated only when the check fails, that is, when the list is not
    // empty, so front() has an element to read.
    EXPECT_TRUE(ZnajdzAdresy(zdekodowane).empty()) << jak << ": " << ZnajdzAdresy(zdekodowane).front().Adres;
}

struct AdresWElemencie
{
    std::string Adres, Href, Tekst;
};

TEST(OdpornoscLadunku, ZadenDekoderNieOddajeAdresu)
{
    const AdresWElemencie przypadki[] = {
        {"ab@cd.ef", "mailto:ab@cd.ef", ""},
        {"jan.kowalski@example.com", "mailto:jan.kowalski@example.com?subject=Zam%C3%B3wienie", ""},
        {"biuro@firma.pl", "mailto:biuro@firma.pl", "Napisz: biuro@firma.pl"},
        {"x@yz.io", "mailto:x@yz.io?cc=q@rs.pl&body=A%26B", "x@yz.io"},
    };
    for (const AdresWElemencie &przypadek : przypadki) {
        // Boundary values of the 16-bit key come first, followed by 40 keys that KluczOchrony
        // yields for this address.
        std::vector<std::uint16_t> klucze = {0, 1, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF};
        for (std::uint32_t ktory = 0; ktory < 40; ++ktory)
            klucze.push_back(KluczOchrony(17, przypadek.Adres, ktory));
        for (const std::uint16_t klucz : klucze) {
            const std::string opis = przypadek.Adres + " key " + std::to_string(klucz);
            const ElementOchrony element{przypadek.Href, przypadek.Tekst, "Napisz e-mail", ""};
            const std::string html = ZlozElementOchrony(element, klucz);
            // References and %-escapes decoded as the harvester does.
            NieMaAdresu(html, przypadek.Adres, opis + " raw");
            EXPECT_TRUE(ZnajdzAdresyPoZdekodowaniu(html, ZestawZnakow::Utf8).empty()) << opis;
            // The payload is also decoded on its own, so decoders are tried on it without the page
            // around it.
            const std::string ladunek = ZakodujLadunek(przypadek.Href, przypadek.Tekst, klucz);
            const std::pair<const char *, std::function<std::string(const std::string &)>> dekodery[] = {
                {"js escapes", BezEscapeJs},
                {"rot13", Rot13},
                {"reversed", Odwrocony},
                {"reversed rot13", [](const std::string &t) { return Rot13(Odwrocony(t)); }},
            };
            for (const auto &[nazwa, dekoduj] : dekodery)
                for (const std::string &wejscie : {html, ladunek})
                    NieMaAdresu(dekoduj(wejscie), przypadek.Adres, opis + " " + nazwa);
            // Base64 and hex from every alignment, the hex also XORed with
            // every byte, as the decoders of single-byte XOR schemes try.
            for (std::size_t od = 0; od < 8; ++od) {
                // Starting 0 to 7 characters in lets every base64 quartet phase and every hex pair
                // phase line up with the payload's own groups at least once.
                const std::string_view czesc = std::string_view(ladunek).substr(od);
                NieMaAdresu(ZBase64(czesc), przypadek.Adres, opis + " base64 at " + std::to_string(od));
                const std::string bajty = ZHex(czesc);
                // XOR with 0 is the plain hex decoding. Each of the 256 results is also checked
                // reversed.
                for (unsigned xor_ = 0; xor_ < 256; ++xor_) {
                    std::string wynik = bajty;
                    for (char &bajt : wynik)
                        bajt = static_cast<char>(static_cast<unsigned char>(bajt) ^ xor_);
                    NieMaAdresu(wynik, przypadek.Adres,
                                opis + " hex at " + std::to_string(od) + " xor " + std::to_string(xor_));
                    NieMaAdresu(Odwrocony(wynik), przypadek.Adres, opis + " reversed hex xor");
                }
            }
        }
    }
}

} // namespace
