#include "pages/Przepisywanie.h"

#include "coding/Cp1250.h"
#include "coding/Iso88592.h"
#include "coding/Kodowanie.h"
#include "pages/Skaner.h"
#include "pages/SzyfrowanieNaStronie.h"
#include "pages/ZestawZnakow.h"
#include "pages/ZnakiStrony.h"

#include <cstdio>

namespace {

std::string NumerZnaku(char32_t znak)
{
    char numer[16];
    std::snprintf(numer, sizeof numer, "U+%04X", static_cast<unsigned>(znak));
    return numer;
}

// The controls U+0080..U+009F: a numeric reference to most of them reads
// as a Windows-1252 character, so they stay as written.
bool BezOdwolania(char32_t znak) { return znak >= 0x80 && znak <= 0x9F; }

// Writes the page again as the scan goes: the page's bytes up to each
// change, then the change. Nothing of the page is copied before the first
// change.
class Przepisywacz final : public ObserwatorSkanu
{
public:
    Przepisywacz(std::string_view strona, ZestawZnakow zestaw, const OpcjePrzepisywania &opcje,
                 const ZrodloLosowe &losuj, WynikPrzepisania &wynik)
        : m_strona(strona), m_zestaw(zestaw), m_opcje(opcje), m_losuj(losuj), m_wynik(wynik)
    {
    }

    void Odsylacz(const OdsylaczMailto &odsylacz) override
    {
        m_linia = odsylacz.Linia;
        m_zmieniony = false;
        m_pominiety = false;
        m_bledneWTekscie = false;
        m_srednik = false;
        m_licznik = 1;
        m_krok = m_opcje.Krok != 0 ? m_opcje.Krok : m_losuj() + 1;

        // The address: from the end of "mailto:" to the first "?" or the value's end.
        const std::size_t od = KoniecMailto(m_strona, odsylacz.WartoscOd, odsylacz.WartoscDo);
        std::size_t do_ = odsylacz.WartoscDo;
        std::string adres;
        CzytnikZnakow czytnik(m_strona, od, odsylacz.WartoscDo, m_zestaw, true);
        for (ZnakStrony znak; czytnik.Nastepny(znak);) {
            if (znak.Punkt == '?') {
                do_ = znak.Od;
                break;
            }
            if (znak.BledneBajty)
                return Pomin("nieprawidłowe bajty UTF-8 w adresie");
            for (const char32_t punkt : {znak.Punkt, znak.Drugi}) {
                if (punkt == znak.Drugi && punkt == 0)
                    break;
                const std::optional<unsigned char> bajt = UnicodeNaCp1250(punkt);
                if (!bajt)
                    return Pomin("znak " + NumerZnaku(punkt) + " spoza Windows-1250 w adresie");
                if (BezOdwolania(punkt))
                    return Pomin("znak " + NumerZnaku(punkt) + " w adresie nie ma odwołania znakowego");
                adres += static_cast<char>(*bajt);
            }
        }
        const std::string_view znakiAtrybutu = odsylacz.Cudzyslow == '"'    ? ZnakiWCudzyslowie
                                               : odsylacz.Cudzyslow == '\'' ? ZnakiWApostrofach
                                                                            : ZnakiBezCudzyslowu;
        // What the page's set cannot hold is written as a reference wherever
        // it stands, and so is CR, which as a byte reads as LF.
        std::string zawsze(znakiAtrybutu);
        zawsze += '\r';
        if (m_zestaw == ZestawZnakow::Iso88592)
            for (const char znak : adres)
                if (!UnicodeNaIso88592(Cp1250NaUnicode(static_cast<unsigned char>(znak))))
                    zawsze += znak;
        m_zmieniony = Zamien(od, do_, *ZCp1250(SzyfrujCoNty(adres, m_krok, zawsze), m_zestaw));
    }

    // The link's text: every step-th of its characters, counted over the
    // whole text, written as a reference; references stay as they are.
    void Tekst(std::size_t od, std::size_t do_) override
    {
        if (!m_opcje.SzyfrujTresc || m_pominiety)
            return;
        CzytnikZnakow czytnik(m_strona, od, do_, m_zestaw, false);
        for (ZnakStrony znak; czytnik.Nastepny(znak);) {
            // A NUL byte is dropped by the browser: no character to count.
            if (znak.Punkt == 0 && !znak.Odwolanie)
                continue;
            if (znak.BledneBajty) {
                m_bledneWTekscie = true;
                continue;
            }
            if (m_srednik) {
                m_wynik.Tresc += ';';
                m_srednik = false;
            }
            const bool zawsze =
                znak.Punkt < 0x80 && ZnakiTekstu.find(static_cast<char>(znak.Punkt)) != std::string_view::npos;
            if ((m_licznik == 1 || zawsze) && !znak.Odwolanie && !BezOdwolania(znak.Punkt)) {
                Zamien(znak.Od, znak.Do, "&#" + std::to_string(static_cast<std::uint32_t>(znak.Punkt)));
                m_zmieniony = true;
                m_srednik = true;
            }
            if (++m_licznik > m_krok)
                m_licznik = 1;
        }
    }

    void KoniecOdsylacza() override
    {
        if (m_bledneWTekscie)
            Uwaga("nieprawidłowe bajty UTF-8 w tekście odsyłacza; te bajty pozostawione bez zmian");
        if (m_zmieniony)
            ++m_wynik.ZmienioneOdsylacze;
        m_srednik = false;
    }

    void Zakoncz()
    {
        if (m_kopia)
            m_wynik.Tresc.append(m_strona.substr(m_skopiowane));
        else
            m_wynik.Tresc = m_strona;
    }

private:
    void Pomin(const std::string &powod)
    {
        m_pominiety = true;
        Uwaga(powod + "; odsyłacz pozostawiony bez zmian");
    }

    // Puts nowe in place of the page's bytes od..do; false when they are the same.
    bool Zamien(std::size_t od, std::size_t do_, const std::string &nowe)
    {
        if (m_strona.substr(od, do_ - od) == nowe)
            return false;
        if (!m_kopia) {
            m_kopia = true;
            m_wynik.Tresc.reserve(m_strona.size() + m_strona.size() / 8);
        }
        m_wynik.Tresc.append(m_strona.substr(m_skopiowane, od - m_skopiowane));
        m_wynik.Tresc.append(nowe);
        m_skopiowane = do_;
        return true;
    }

    void Uwaga(const std::string &tresc) { m_wynik.Uwagi.push_back(std::to_string(m_linia) + ": " + tresc); }

    std::string_view m_strona;
    ZestawZnakow m_zestaw;
    const OpcjePrzepisywania &m_opcje;
    const ZrodloLosowe &m_losuj;
    WynikPrzepisania &m_wynik;
    bool m_kopia = false;
    std::size_t m_skopiowane = 0;
    // The link being read.
    unsigned m_linia = 0;
    int m_krok = 1;
    int m_licznik = 1;
    bool m_zmieniony = false;
    bool m_pominiety = false;
    bool m_bledneWTekscie = false;
    bool m_srednik = false; // the last reference written waits for its ";" until another character follows
};

// Only whether the page holds a mailto link.
class Wykrywacz final : public ObserwatorSkanu
{
public:
    void Odsylacz(const OdsylaczMailto &) override { Jest = true; }
    void Tekst(std::size_t, std::size_t) override {}
    void KoniecOdsylacza() override {}
    bool Jest = false;
};

} // namespace

WynikPrzepisania PrzepiszStrone(std::string_view strona, const OpcjePrzepisywania &opcje, const ZrodloLosowe &losuj)
{
    WynikPrzepisania wynik;
    const ZestawStrony zestaw = RozpoznajZestaw(strona);
    if (zestaw.Wynik != ZestawStrony::Rodzaj::Znany) {
        wynik.Tresc = strona;
        // A UTF-16 page's links cannot be seen in its bytes: reported whatever it holds.
        if (zestaw.Wynik == ZestawStrony::Rodzaj::Utf16) {
            wynik.Blad = "strona w UTF-16, obsługiwane są UTF-8, Windows-1250 i ISO-8859-2; pozostawiona bez zmian";
            return wynik;
        }
        Wykrywacz wykrywacz;
        Skanuj(strona, wykrywacz);
        if (wykrywacz.Jest)
            wynik.Blad = "zestaw znaków „" + zestaw.Etykieta +
                         "”, obsługiwane są UTF-8, Windows-1250 i ISO-8859-2; strona pozostawiona bez zmian";
        return wynik;
    }
    Przepisywacz przepisywacz(strona, zestaw.Zestaw, opcje, losuj, wynik);
    Skanuj(strona, przepisywacz);
    przepisywacz.Zakoncz();
    // Longer links before the declaration can push it past the bytes that
    // the pre-scan reads, and the page would read in another set.
    const ZestawStrony nowy = RozpoznajZestaw(wynik.Tresc);
    if (nowy.Wynik != zestaw.Wynik || nowy.Zestaw != zestaw.Zestaw) {
        wynik = WynikPrzepisania{};
        wynik.Tresc = strona;
        wynik.Blad =
            "po przepisaniu deklaracja zestawu znaków przesunęłaby się względem pierwszych 1024 bajtów i strona "
            "czytałaby się w innym zestawie; pozostawiona bez zmian";
    }
    return wynik;
}
