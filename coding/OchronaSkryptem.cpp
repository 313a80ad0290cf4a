/*
 * Builds and reads the script-protection payload and the anchor that carries it. ZakodujLadunek
 * joins the href and the hidden text, XORs them with Przeksztalc's keystream and writes the key
 * and the bytes as lowercase hex after "z1"; OdkodujLadunek parses that form back. KluczOchrony
 * derives the key from the same place hash as the step, and ZlozElementOchrony puts the payload in
 * a data attribute. The other functions give the script's bytes, its SRI value and a fallback link
 * text by language.
 */
#include "coding/OchronaSkryptem.h"

#include "coding/Base64.h"
#include "coding/Losowanie.h"
#include "coding/Sha384.h"
#include "coding/Szesnastkowe.h"

#include <algorithm>

namespace {

// The script's bytes, generated from resources/zaveron.js at build time.
#include "coding/SkryptOchrony.inc"

// The bytes XORed with the keystream; the same call undoes it.
std::string Przeksztalc(std::string_view bajty, std::uint16_t klucz)
{
    std::string wynik(bajty);
    unsigned x = klucz;
    for (char &bajt : wynik) {
        // x advances before each byte, so the key itself never masks a byte: key 0 gives x = 359
        // (0x167), and the first byte is XORed with 0x01.
        x = (x * 181 + 359) & 0xFFFF;
        bajt = static_cast<char>(static_cast<unsigned char>(bajt) ^ (x >> 8));
    }
    return wynik;
}

void DopiszBajt(std::string &wynik, unsigned char bajt)
{
    wynik += MaleCyfrySzesnastkowe[bajt >> 4];
    wynik += MaleCyfrySzesnastkowe[bajt & 0xF];
}

} // namespace

std::string TekstDoHtml(std::string_view tekst)
{
    std::string wynik;
    for (const char znak : tekst) {
        switch (znak) {
        // The single quote passes through unchanged, so the result belongs inside double quotes,
        // as ZlozElementOchrony uses it.
        case '&': wynik += "&amp;"; break;
        case '"': wynik += "&quot;"; break;
        case '<': wynik += "&lt;"; break;
        case '>': wynik += "&gt;"; break;
        default: wynik += znak;
        }
    }
    return wynik;
}

std::string ZakodujLadunek(std::string_view href, std::string_view tekstUkryty, std::uint16_t klucz)
{
    std::string jawne(href);
    if (!tekstUkryty.empty())
        jawne.append("\n").append(tekstUkryty);
    std::string wynik = "z1";
    // "z1" plus four hex digits of the key, then two digits for each byte.
    wynik.reserve(6 + 2 * jawne.size());
    // The key is written low byte first and is not masked: key 0x1234 starts the payload with
    // "z13412".
    DopiszBajt(wynik, static_cast<unsigned char>(klucz & 0xFF));
    DopiszBajt(wynik, static_cast<unsigned char>(klucz >> 8));
    for (const char bajt : Przeksztalc(jawne, klucz))
        DopiszBajt(wynik, static_cast<unsigned char>(bajt));
    return wynik;
}

std::optional<std::pair<std::string, std::string>> OdkodujLadunek(std::string_view ladunek)
{
    // Lowercase hex alone, as the script reads it.
    if (!ladunek.starts_with("z1") || ladunek.size() < 6 || ladunek.size() % 2 != 0 ||
        ladunek.find_first_not_of("0123456789abcdef", 2) != std::string_view::npos)
        return std::nullopt;
    std::string bajty;
    for (std::size_t i = 2; i < ladunek.size(); i += 2) {
        bajty += static_cast<char>(WartoscSzesnastkowa(ladunek[i]) * 16 + WartoscSzesnastkowa(ladunek[i + 1]));
    }
    // The size check above guarantees that these two key bytes exist.
    const auto klucz =
        static_cast<std::uint16_t>(static_cast<unsigned char>(bajty[0]) | static_cast<unsigned char>(bajty[1]) << 8);
    const std::string jawne = Przeksztalc(std::string_view(bajty).substr(2), klucz);
    // Only the first line break splits the text, so the hidden text may hold further ones. An
    // empty hidden text and no hidden text decode alike, because the encoder adds no "\n" for an
    // empty one.
    const std::size_t koniecWiersza = jawne.find('\n');
    if (koniecWiersza == std::string::npos)
        return std::pair{jawne, std::string()};
    return std::pair{jawne.substr(0, koniecWiersza), jawne.substr(koniecWiersza + 1)};
}

std::string ZlozElementOchrony(const ElementOchrony &element, std::uint16_t klucz)
{
    const std::string ladunek = ZakodujLadunek(element.Href, element.TekstUkryty, klucz);
    // The payload is only "z1" and hex digits, so it needs no escaping; TrescHtml goes in as
    // given.
    if (element.StronaKontaktu.empty())
        return "<a data-zaveron-skrypt=\"" + ladunek + "\">" + element.TrescHtml + "</a>";
    return "<a href=\"" + TekstDoHtml(element.StronaKontaktu) + "\" data-zaveron-skrypt=\"" + ladunek + "\">" +
           element.TrescHtml + "</a>";
}

std::string_view TekstZastepczyDlaJezyka(std::string_view lang)
{
    static constexpr std::pair<std::string_view, std::string_view> Teksty[] = {
        {"pl", DomyslnyTekstZastepczy}, {"en", "Send an email"},   {"de", "E-Mail schreiben"},
        {"cs", "Napsat e-mail"},        {"sk", "Napísať e-mail"},  {"fr", "Envoyer un e-mail"},
        {"es", "Enviar un correo"},     {"it", "Scrivi un'email"},
    };
    // Only spaces, tabs and line breaks are skipped before the code.
    while (!lang.empty() && (lang.front() == ' ' || lang.front() == '\t' || lang.front() == '\n'))
        lang.remove_prefix(1);
    if (lang.empty())
        return DomyslnyTekstZastepczy;
    // The subtag ends at the first '-', '_' or white-space character. OR-ing 0x20 lowercases an
    // ASCII letter, so "EN-gb" matches "en" and gives "Send an email".
    const std::string_view jezyk = lang.substr(0, std::min(lang.find_first_of("-_ \t\n"), lang.size()));
    for (const auto &[kod, tekst] : Teksty)
        if (jezyk.size() == kod.size() &&
            std::equal(jezyk.begin(), jezyk.end(), kod.begin(), [](char a, char b) { return (a | 0x20) == b; }))
            return tekst;
    // English, the second entry, for any code the table lacks.
    return Teksty[1].second;
}

std::uint16_t KluczOchrony(std::uint32_t ziarno, std::string_view adres, std::uint32_t ktory)
{
    // The place's hash's upper bits: the step takes it modulo 10.
    return static_cast<std::uint16_t>(SkrotMiejsca(ziarno, adres, ktory) >> 48);
}

std::string_view SkryptOchrony() { return {reinterpret_cast<const char *>(BajtySkryptu), sizeof BajtySkryptu}; }

std::string SkrotSri(std::string_view bajty)
{
    // The SHA-384 digest is 48 bytes, and the base64 form follows the "sha384-" prefix.
    const std::array<unsigned char, 48> skrot = Sha384(bajty);
    return "sha384-" + KodujBase64(std::string_view(reinterpret_cast<const char *>(skrot.data()), skrot.size()));
}
