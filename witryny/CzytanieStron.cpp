#include "witryny/CzytanieStron.h"

#include "files/BladPliku.h"
#include "files/PauzaKrazenia.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <new>

#include <unistd.h>

namespace {

// Standard input, whatever it is (a pipe, a file, a terminal), up to the
// bound; why it cannot be read, or none.
std::optional<std::string> CzytajWejscieStandardowe(std::string &tresc)
{
    char bufor[65536];
    for (;;) {
        const ssize_t przeczytane = ::read(STDIN_FILENO, bufor, sizeof bufor);
        if (przeczytane == 0)
            return std::nullopt;
        if (przeczytane > 0) {
            if (tresc.size() + static_cast<std::size_t>(przeczytane) > CzytanieStron::NajwiecejZWejscia)
                return Wstaw(Tr("standardowe wejście jest dłuższe niż %s MiB; większą stronę podaj jako plik"),
                             {std::to_string(CzytanieStron::NajwiecejZWejscia >> 20)});
            tresc.append(bufor, static_cast<std::size_t>(przeczytane));
        } else if (errno != EINTR) {
            return Wstaw(Tr("nie można odczytać standardowego wejścia: %s"), {BladSystemu(errno).Powod()});
        }
    }
}

std::string BrakPamieci(std::size_t bajty)
{
    return Wstaw(Tr("za mało pamięci, by wczytać stronę (%s MiB)"), {std::to_string((bajty + (1 << 20) - 1) >> 20)});
}

} // namespace

CzytanaStrona::~CzytanaStrona()
{
    if (FCzytanie)
        FCzytanie->Skonczona(FNumer);
}

CzytanaStrona::CzytanaStrona(CzytanaStrona &&inna) noexcept
    : Tresc(std::move(inna.Tresc)), Tozsamosc(inna.Tozsamosc), Blad(std::move(inna.Blad)), Plik(std::move(inna.Plik)),
      FCzytanie(inna.FCzytanie), FNumer(inna.FNumer)
{
    inna.FCzytanie = nullptr;
}

std::shared_ptr<const OtwartyFolder> CzytanieStron::FolderStrony(const PozycjaListy &pozycja)
{
    if (FOstatnieFoldery.empty() || FOstatnieFoldery.front().second != pozycja.Drzewo)
        FOstatnieFoldery.assign(1, {"", pozycja.Drzewo});
    const std::string_view folder =
        std::string_view(pozycja.WDrzewie).substr(0, pozycja.WDrzewie.rfind('/') + 1); // "" or "a/b/"
    while (!folder.starts_with(FOstatnieFoldery.back().first))
        FOstatnieFoldery.pop_back();
    while (FOstatnieFoldery.back().first.size() < folder.size()) {
        const std::string &gora = FOstatnieFoldery.back().first;
        const std::size_t koniec = folder.find('/', gora.size());
        const std::string nazwa(folder.substr(gora.size(), koniec - gora.size()));
        auto podfolder = FOstatnieFoldery.back().second->Podfolder(nazwa);
        FOstatnieFoldery.emplace_back(std::string(folder.substr(0, koniec + 1)), std::move(podfolder));
    }
    return FOstatnieFoldery.back().second;
}

void CzytanieStron::Otworz(const PozycjaListy &pozycja, CzytanaStrona &strona)
{
    strona.Tresc.clear();
    strona.Tozsamosc.reset();
    strona.Plik.reset();
    if (pozycja.Blad) {
        strona.Blad = pozycja.Blad;
    } else if (pozycja.WejscieStandardowe) {
        try {
            strona.Blad = CzytajWejscieStandardowe(strona.Tresc);
        } catch (const std::bad_alloc &) {
            strona.Tresc = std::string();
            strona.Blad = BrakPamieci(NajwiecejZWejscia);
        }
    } else {
        try {
            ZasiegDowiazan zasieg;
            std::shared_ptr<const OtwartyFolder> folder;
            if (pozycja.Drzewo) {
                folder = FolderStrony(pozycja);
                zasieg.Drzewo = pozycja.Drzewo;
            } else {
                // Pages named one by one (from xargs, say) come folder by folder too.
                const std::string sciezka = FolderPliku(pozycja.Nazwa);
                if (!FFolderPodanych || FFolderPodanych->Sciezka() != ZSeparatorem(sciezka))
                    FFolderPodanych = OtwartyFolder::Otworz(sciezka);
                folder = FFolderPodanych;
                zasieg.Drzewo = folder;
            }
            if (FPozaFolder)
                zasieg.Drzewo.reset();
            strona.Plik = OtworzDoZastapienia(folder, NazwaPliku(pozycja.Nazwa), zasieg);
            strona.Tozsamosc = strona.Plik->Tozsamosc;
        } catch (const BladPliku &blad) {
            strona.Blad = Wstaw(Tr("nie można odczytać pliku: %s"), {blad.Powod()});
        }
    }
}

CzytanaStrona CzytanieStron::Czytaj(std::size_t numer)
{
    CzytanaStrona strona(*this, numer);
    Otworz(numer, strona);
    // Read outside the turn: no other page of the run works on this file
    // until this one is done.
    if (strona.Plik) {
        try {
            WczytajTresc(*strona.Plik);
            strona.Tresc = std::move(strona.Plik->Tresc);
        } catch (const BladPliku &blad) {
            strona.Blad = Wstaw(Tr("nie można odczytać pliku: %s"), {blad.Powod()});
        } catch (const std::bad_alloc &) {
            strona.Blad = BrakPamieci(static_cast<std::size_t>(strona.Plik->Tozsamosc.Rozmiar));
        }
    }
    return strona;
}

// A turn comes within a page's open, so a short spin catches most of them
// without the system calls of sleeping. A sleeper waits on the condition
// variable, not on std::atomic::wait: the fallback of that wait where the
// system has no futex (mingw's library on Windows) can lose a wake-up.
void CzytanieStron::CzekajNaKolej(std::uint32_t moja)
{
    using namespace std::chrono;
    const auto koniecKrazenia = steady_clock::now() + microseconds(50);
    for (unsigned proba = 1; FKolej.load() != moja; ++proba) {
        PauzaKrazenia();
        if (proba % 64 == 0 && steady_clock::now() > koniecKrazenia)
            break;
    }
    if (FKolej.load() == moja)
        return;
    // Counted before the turn is looked at again, so that the thread that
    // passes the turn either sees this waiter or is seen to have passed it.
    ++FCzekajaNaKolej;
    std::unique_lock blokada(FStraz);
    FZmianaKolei.wait(blokada, [&] { return FKolej.load() == moja; });
    --FCzekajaNaKolej;
}

void CzytanieStron::PrzekazKolej()
{
    ++FKolej;
    if (FCzekajaNaKolej.load() > 0) {
        const std::lock_guard blokada(FStraz);
        FZmianaKolei.notify_all();
    }
}

void CzytanieStron::Otworz(std::size_t numer, CzytanaStrona &strona)
{
    CzekajNaKolej(static_cast<std::uint32_t>(numer));
    // The turn is this thread's until it passes it on, whatever happens.
    struct PrzekazanieKolei
    {
        CzytanieStron &Czytanie;
        ~PrzekazanieKolei() { Czytanie.PrzekazKolej(); }
    } przekazanie{*this};

    std::unique_lock blokada(FStraz);
    FZmiana.wait(blokada, [&] { return FStrony.empty() || FWPracy < Budzet; });
    blokada.unlock();
    // The same file: the same device and inode, whatever its size and time.
    const auto tenSam = [&](const TozsamoscPliku &plik) {
        return plik.Urzadzenie == strona.Tozsamosc->Urzadzenie && plik.Wezel == strona.Tozsamosc->Wezel;
    };
    const auto zajety = [&] {
        for (const auto &[inny, wPracy] : FStrony)
            if (wPracy.Plik && tenSam(*wPracy.Plik))
                return true;
        return false;
    };
    for (;;) {
        blokada.lock();
        FSkonczoneWTrakcieOdczytu.clear();
        blokada.unlock();
        Otworz(FLista[numer], strona);
        blokada.lock();
        // Another name of this file was finished while this one was
        // opened: what was opened may be the file it replaced, so open it
        // again.
        if (strona.Tozsamosc &&
            std::any_of(FSkonczoneWTrakcieOdczytu.begin(), FSkonczoneWTrakcieOdczytu.end(), tenSam)) {
            blokada.unlock();
            continue;
        }
        if (!strona.Tozsamosc || !zajety()) {
            const std::size_t bajty =
                strona.Tozsamosc ? static_cast<std::size_t>(strona.Tozsamosc->Rozmiar) : strona.Tresc.size();
            FStrony[numer] = {bajty, strona.Tozsamosc};
            FWPracy += bajty;
            return;
        }
        // Another name of this file is in work: its result is what this
        // name must read.
        strona.Plik.reset();
        FZmiana.wait(blokada, [&] { return !zajety(); });
        blokada.unlock();
    }
}

void CzytanieStron::Skonczona(std::size_t numer)
{
    const std::lock_guard blokada(FStraz);
    const auto strona = FStrony.find(numer);
    if (strona == FStrony.end())
        return;
    FWPracy -= strona->second.Bajty;
    if (strona->second.Plik)
        FSkonczoneWTrakcieOdczytu.push_back(*strona->second.Plik);
    FStrony.erase(strona);
    FZmiana.notify_all();
}
