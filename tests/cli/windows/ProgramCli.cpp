// zaveron-cli.exe started with CreateProcessW, its standard output and
// error going to files, as the POSIX runner does; under Wine the child runs
// in the same Wine as the tests. A run that hangs is ended after a while,
// so that it fails its test rather than stopping the suite.
#include "ProgramCli.h"

#include "TymczasowyFolder.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <stdexcept>

#include <windows.h>

namespace {

constexpr DWORD NajdluzszyPrzebieg = 60'000; // ms

// One argument as CommandLineToArgvW and the C run-time read it back: in
// quotes, with the backslashes before a quote doubled and the quote escaped.
std::wstring Zacytowany(const std::wstring &argument)
{
    std::wstring wynik = L"\"";
    std::size_t ukosniki = 0;
    for (const wchar_t znak : argument) {
        if (znak == L'\\') {
            ++ukosniki;
            continue;
        }
        wynik.append(znak == L'"' ? 2 * ukosniki + 1 : ukosniki, L'\\');
        ukosniki = 0;
        wynik += znak;
    }
    wynik.append(2 * ukosniki, L'\\');
    return wynik + L"\"";
}

std::wstring Szeroki(const std::string &utf8) { return SciezkaUtf8(utf8).wstring(); }

// A handle the child inherits; closed at the end of the run.
class Uchwyt final
{
public:
    Uchwyt(const std::string &sciezka, bool doZapisu)
    {
        SECURITY_ATTRIBUTES dziedziczony = {sizeof dziedziczony, nullptr, TRUE};
        FUchwyt = ::CreateFileW(Szeroki(sciezka).c_str(), doZapisu ? GENERIC_WRITE : GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, &dziedziczony,
                                doZapisu ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (FUchwyt == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot open " + sciezka);
    }
    ~Uchwyt() { ::CloseHandle(FUchwyt); }
    Uchwyt(const Uchwyt &) = delete;
    Uchwyt &operator=(const Uchwyt &) = delete;

    HANDLE operator*() const { return FUchwyt; }

private:
    HANDLE FUchwyt;
};

// The environment block of the child: this process's but for the locale's
// variables, which `jak` gives.
std::wstring Srodowisko(const JakUruchomic &jak)
{
    static constexpr const wchar_t *Zmienne[] = {L"LC_ALL=", L"LC_MESSAGES=", L"LANG=", L"LANGUAGE="};
    std::wstring blok;
    wchar_t *const srodowisko = ::GetEnvironmentStringsW();
    for (const wchar_t *zmienna = srodowisko; zmienna && *zmienna; zmienna += std::wcslen(zmienna) + 1)
        if (std::none_of(std::begin(Zmienne), std::end(Zmienne),
                         [&](const wchar_t *nazwa) { return ::_wcsnicmp(zmienna, nazwa, std::wcslen(nazwa)) == 0; }))
            blok.append(zmienna).push_back(L'\0');
    ::FreeEnvironmentStringsW(srodowisko);
    for (std::size_t i = 0; i < std::size(Zmienne) && i < jak.Jezyk.size(); ++i)
        if (!jak.Jezyk[i].empty())
            blok.append(Zmienne[i]).append(Szeroki(jak.Jezyk[i])).push_back(L'\0');
    blok.push_back(L'\0');
    return blok;
}

} // namespace

bool InterfejsPoPolsku() { return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_POLISH; }

const char *ArgumentowNieDaSiePrzekazac(const std::vector<std::string> &argumenty)
{
    for (const std::string &argument : argumenty)
        if (!argument.empty() && ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, argument.data(),
                                                       static_cast<int>(argument.size()), nullptr, 0) == 0)
            return "Windows passes arguments in UTF-16, which cannot carry bytes that are not UTF-8";
    return nullptr;
}

WynikCli UruchomCli(const std::vector<std::string> &argumenty, const JakUruchomic &jak)
{
    if (!jak.Przedrostek.empty())
        throw std::logic_error("a command before the program needs POSIX tools; the test should have skipped");
    TymczasowyFolder zapis;
    const std::string plikWyjscia = jak.Wyjscie.empty() ? zapis / "wyjscie" : jak.Wyjscie;
    const std::string plikBledow = zapis / "bledy";

    std::wstring polecenie = Zacytowany(Szeroki(ZAVERON_CLI));
    for (const std::string &argument : argumenty)
        polecenie += L" " + Zacytowany(Szeroki(argument));

    std::wstring srodowisko = Srodowisko(jak);
    WynikCli wynik;
    {
        const Uchwyt wejscie(jak.Wejscie.empty() ? "NUL" : jak.Wejscie, false);
        const Uchwyt wyjscie(plikWyjscia, true);
        const Uchwyt bledy(plikBledow, true);
        STARTUPINFOW start = {};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdInput = *wejscie;
        start.hStdOutput = *wyjscie;
        start.hStdError = *bledy;
        PROCESS_INFORMATION proces = {};
        if (!::CreateProcessW(nullptr, polecenie.data(), nullptr, nullptr, TRUE,
                              CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, srodowisko.data(), nullptr, &start,
                              &proces))
            throw std::runtime_error("cannot start " + std::string(ZAVERON_CLI));
        const bool skonczony = ::WaitForSingleObject(proces.hProcess, NajdluzszyPrzebieg) == WAIT_OBJECT_0;
        if (!skonczony) {
            ::TerminateProcess(proces.hProcess, 1);
            ::WaitForSingleObject(proces.hProcess, INFINITE);
        }
        DWORD status = 0;
        ::GetExitCodeProcess(proces.hProcess, &status);
        ::CloseHandle(proces.hThread);
        ::CloseHandle(proces.hProcess);
        // An exception's code (0xC0000005...) rather than a status the program chose.
        wynik.Status = !skonczony || status >= 0xC0000000u ? -1 : static_cast<int>(status);
        if (!skonczony)
            wynik.Bledy = "(ended after " + std::to_string(NajdluzszyPrzebieg / 1000) + " s)\n";
    }
    if (jak.Wyjscie.empty())
        wynik.Wyjscie = Czytaj(plikWyjscia);
    wynik.Bledy = Czytaj(plikBledow) + wynik.Bledy;
    return wynik;
}
