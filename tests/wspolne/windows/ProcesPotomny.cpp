// Windows has no fork: the step runs in the test's own process, which is
// what the tests that still run there need (another program's change to a
// file). Neither a crash nor a hang is contained; the tests that rely on
// that (FIFOs, memory limits) skip on Windows before they get here. No
// user can be dropped to, so an unprivileged step gives nothing.
#include "ProcesPotomny.h"

#include <stdexcept>

#include <windows.h>

std::optional<std::string> WProcesiePotomnym(const std::function<std::string()> &krok, bool nieuprzywilejowany,
                                             unsigned)
{
    if (nieuprzywilejowany)
        return std::nullopt;
    return krok();
}

std::optional<std::string> JakoNieuprzywilejowany(const std::function<std::string()> &) { return std::nullopt; }

bool OgraniczPrzestrzenAdresowa(std::size_t) { return false; }

unsigned long IdZakonczonegoProcesu()
{
    wchar_t system[MAX_PATH];
    const UINT dlugosc = ::GetSystemDirectoryW(system, MAX_PATH);
    std::wstring polecenie = L"\"" + std::wstring(system, dlugosc) + L"\\cmd.exe\" /c exit 0";
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    PROCESS_INFORMATION proces = {};
    if (!::CreateProcessW(nullptr, polecenie.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &start, &proces))
        throw std::runtime_error("cmd.exe did not start");
    ::WaitForSingleObject(proces.hProcess, INFINITE);
    ::CloseHandle(proces.hThread);
    ::CloseHandle(proces.hProcess); // the last handle: the id is free again
    return proces.dwProcessId;
}

unsigned long IdTegoProcesu() { return ::GetCurrentProcessId(); }
