#pragma once

#include "files/PlikZwykly.h"

#include "witryny/ListaStron.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CzytanieStron;

inline constexpr const char *PowodBrakuPamieci = DoTlumaczenia("za mało pamięci na tę stronę");

// A page of the run as read, in work until this is gone.
class CzytanaStrona
{
public:
    std::string Tresc;
    std::optional<TozsamoscPliku> Tozsamosc; // none for standard input
    std::optional<std::string> Blad;         // why it could not be read
    // The file, still open to be replaced (its Tresc moved to Tresc above).
    std::optional<PlikDoZastapienia> Plik;

    CzytanaStrona(CzytanieStron &czytanie, std::size_t numer) : FCzytanie(&czytanie), FNumer(numer) {}
    ~CzytanaStrona();
    CzytanaStrona(CzytanaStrona &&inna) noexcept;
    CzytanaStrona &operator=(CzytanaStrona &&) = delete;

private:
    CzytanieStron *FCzytanie;
    std::size_t FNumer;
};

// Reads the pages of one run for the threads that work on them:
// - opened one after another in the order of the list, so that a run does
//   the same on any number of threads (each is read after its turn, while
//   the next one is opened);
// - each page only while the pages in work take less than a budget of
//   memory, so that a run holds at most one large page (and pages under the
//   budget) at a time;
// - a file that the run is already working on under another name (a hard
//   or symbolic link) only once that work is done, so that the second name
//   sees the first one's result.
class CzytanieStron
{
public:
    static constexpr std::size_t Budzet = 8 << 20;

    // Standard input is read up to this many bytes: a page to hold whole.
    static constexpr std::size_t NajwiecejZWejscia = std::size_t(512) << 20;

    // With `pozaFolder`, a symbolic link among the pages is followed
    // wherever it leads; otherwise only into the folder the page was found
    // in (the folder given) or, for a page named on its own, into its
    // folder.
    CzytanieStron(const std::vector<PozycjaListy> &lista, bool pozaFolder) : FLista(lista), FPozaFolder(pozaFolder) {}

    // Reads page `numer` of the list when its turn comes. Its file stays open.
    CzytanaStrona Czytaj(std::size_t numer);

private:
    friend class CzytanaStrona;
    void Skonczona(std::size_t numer);
    // Opens page `numer` in its turn, and notes it as in work.
    void Otworz(std::size_t numer, CzytanaStrona &strona);
    void CzekajNaKolej(std::uint32_t numer);
    void PrzekazKolej();
    // Opens a file, or reads standard input whole.
    void Otworz(const PozycjaListy &pozycja, CzytanaStrona &strona);
    // The folder of a page found in a folder of the run, opened from the
    // top of its tree; pages come folder by folder, so the folders of the
    // last one are kept.
    std::shared_ptr<const OtwartyFolder> FolderStrony(const PozycjaListy &pozycja);

    const std::vector<PozycjaListy> &FLista;
    const bool FPozaFolder;
    // The folders on the way to the last page's folder, from the top of
    // its tree down, each with its path in the tree ("", "a/", "a/b/").
    std::vector<std::pair<std::string, std::shared_ptr<const OtwartyFolder>>> FOstatnieFoldery;
    std::shared_ptr<const OtwartyFolder> FFolderPodanych; // of the last page named on its own
    std::mutex FStraz;
    std::condition_variable FZmiana;
    std::atomic<std::uint32_t> FKolej = 0;     // the number (its low bits) of the page whose turn it is to be read
    std::atomic<unsigned> FCzekajaNaKolej = 0; // threads asleep until their turn
    std::condition_variable FZmianaKolei;
    std::size_t FWPracy = 0; // the bytes of the pages in work
    struct WPracy
    {
        std::size_t Bajty;
        std::optional<TozsamoscPliku> Plik;
    };
    std::map<std::size_t, WPracy> FStrony;
    // The files whose work ended while the page in turn was being read: a
    // read that began before such a file was replaced saw its old content.
    std::vector<TozsamoscPliku> FSkonczoneWTrakcieOdczytu;
};
