#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The script protection level: a page holds the mailto link only as a
// payload that no decoder of references, escapes, base64, ROT13 or reversed
// text gives back; one small external script (zaveron.js) puts the link
// together when the user reaches it (pointer, focus, touch, click).

// One protected element as a page holds it.
struct ElementOchrony
{
    std::string Href;           // "mailto:..." as the link's href will read once revealed
    std::string TekstUkryty;    // plain text shown after the gesture; empty: the content stays
    std::string TrescHtml;      // the element's content before the gesture, as HTML (already escaped)
    std::string StronaKontaktu; // href before the gesture; empty: none (the script gives role and tabindex)
};

// The payload: "z1", the key's two bytes and the bytes of Href (+ "\n" +
// TekstUkryty when not empty) in lowercase hex, each XORed with the high
// byte of x = x * 181 + 359 (mod 65536), x starting at the key.
std::string ZakodujLadunek(std::string_view href, std::string_view tekstUkryty, std::uint16_t klucz);

// The reverse, for tests and for the check: Href and the hidden text;
// nullopt when not a valid "z1" payload.
std::optional<std::pair<std::string, std::string>> OdkodujLadunek(std::string_view ladunek);

// Plain text as HTML text or a quoted attribute's value: "&", '"', "<"
// and ">" as references, the rest as it is.
std::string TekstDoHtml(std::string_view tekst);

// The whole <a ...>...</a>: with a contact page
// <a href="URL" data-zaveron-skrypt="PAYLOAD">CONTENT</a>, else
// <a data-zaveron-skrypt="PAYLOAD">CONTENT</a>, which the script, once it
// runs, makes a tab stop announced as a link (without it nothing claims
// to be one).
std::string ZlozElementOchrony(const ElementOchrony &element, std::uint16_t klucz);

// The key of the n-th place of a page that holds `adres`: a function of the
// seed, the address and n alone, as KrokAdresu, so that a rebuilt page keeps
// its bytes.
std::uint16_t KluczOchrony(std::uint32_t ziarno, std::string_view adres, std::uint32_t ktory);

// The script's text, byte for byte as the file is written.
std::string_view SkryptOchrony();

// The integrity value of bytes as a page's <script integrity> names it:
// "sha384-" and the SHA-384 digest in base64.
std::string SkrotSri(std::string_view bajty);

// The default fallback text (page content, Polish whatever the locale).
inline constexpr std::string_view DomyslnyTekstZastepczy = "Napisz e-mail";

// The fallback text for a page in the language its lang attribute names
// (BCP 47, any case): Polish without one, English for a language it has no
// text of.
std::string_view TekstZastepczyDlaJezyka(std::string_view lang);

// File name of the script at a site's root.
inline constexpr std::string_view NazwaSkryptuOchrony = "zaveron.js";
