/*
 * Routes message boxes, beeps and shell opens through one switch: in test mode a box is recorded
 * with its owner, a target is recorded, and a beep is only counted, while otherwise the Win32
 * calls run. The test flag, the records and the beep count are file-level state that every call
 * here shares. The remaining functions turn UTF-8 or Windows-1250 text into wide strings and read
 * a window's text back as Windows-1250 bytes.
 */
#include "ui/win32/Pudelka.h"

#include "coding/Cp1250.h"

#include <shellapi.h>

namespace {
bool trybTestu = false;
std::vector<Pudelka::Zapis> zapisy;
std::vector<std::wstring> otwarte;
int pikniecia = 0;
} // namespace

void Pudelka::UstawTrybTestu(bool wlaczony) { trybTestu = wlaczony; }

const std::vector<Pudelka::Zapis> &Pudelka::Zapisy() { return zapisy; }

const std::vector<std::wstring> &Pudelka::Otwarte() { return otwarte; }

// The beep count is not reset here.
void Pudelka::WyczyscZapisy()
{
    zapisy.clear();
    otwarte.clear();
}

void Pudelka::Piknij()
{
    // Counted in both modes, so a test sees the same count that a person would hear.
    ++pikniecia;
    if (!trybTestu)
        ::MessageBeep(MB_OK);
}

int Pudelka::Pikniecia() { return pikniecia; }

void Pudelka::Pokaz(HWND wlasciciel, const Komunikat &komunikat)
{
    if (trybTestu) {
        zapisy.push_back({komunikat, wlasciciel});
        return;
    }
    // Only Blad gets the error icon; every other kind shows the information icon.
    const UINT ikona = komunikat.Ikona == Komunikat::Blad ? MB_ICONERROR : MB_ICONINFORMATION;
    ::MessageBoxW(wlasciciel, SzerokieZUtf8(komunikat.Tekst).c_str(), SzerokieZUtf8(komunikat.Tytul).c_str(),
                  MB_OK | ikona);
}

std::optional<std::string> Pudelka::Otworz(HWND wlasciciel, const std::wstring &cel)
{
    if (trybTestu) {
        otwarte.push_back(cel);
        return std::nullopt;
    }
    // ShellExecuteW's codes above 32 mean success.
    const auto kod =
        reinterpret_cast<INT_PTR>(::ShellExecuteW(wlasciciel, L"open", cel.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // 0 also means the system ran out of memory or resources. A code of 32 or less that is not
    // named below becomes "błąd" followed by its number.
    switch (kod) {
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE: return "żaden program nie jest skojarzony z tym rodzajem pliku";
    case SE_ERR_FNF:
    case SE_ERR_PNF: return "nie ma takiego pliku";
    case SE_ERR_ACCESSDENIED: return "brak uprawnień";
    case SE_ERR_OOM:
    case 0: return "za mało pamięci";
    default: return kod > 32 ? std::nullopt : std::optional<std::string>("błąd " + std::to_string(kod));
    }
}

// Copies unit by unit; Windows' 16-bit wchar_t carries each UTF-16 unit unchanged.
std::wstring Szerokie(const std::u16string &tekst) { return std::wstring(tekst.begin(), tekst.end()); }

std::wstring SzerokieZUtf8(const std::string &utf8) { return Szerokie(Utf16ZUtf8(utf8)); }

std::wstring SzerokieZ1250(const std::string &bajty) { return Szerokie(Utf16Z1250(bajty)); }

std::string TekstOkna1250(HWND okno)
{
    // The +1 leaves room for the terminator; the resize keeps only the characters actually copied,
    // which can be fewer than the length reported.
    std::wstring tekst(static_cast<std::size_t>(::GetWindowTextLengthW(okno)) + 1, L'\0');
    tekst.resize(static_cast<std::size_t>(::GetWindowTextW(okno, tekst.data(), static_cast<int>(tekst.size()))));
    std::string bajty;
    bajty.reserve(tekst.size());
    for (wchar_t znak : tekst) {
        // Each UTF-16 unit is mapped on its own.
        const auto bajt = UnicodeNaCp1250(static_cast<char32_t>(znak));
        bajty.push_back(bajt ? static_cast<char>(*bajt) : '?');
    }
    return bajty;
}
