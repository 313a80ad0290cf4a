// Windows: the file is replaced by ReplaceFileW, which keeps its attributes
// and ACL, or written in place where a new file cannot take its name.
#include "files/PlikZwykly.h"

#include "files/PlikTymczasowy.h"
#include "files/windows/Windows.h"

#include <cerrno>
#include <optional>

namespace {

class UchwytPliku final
{
public:
    explicit UchwytPliku(HANDLE uchwyt) : FUchwyt(uchwyt) {}
    ~UchwytPliku() { Zamknij(); }
    UchwytPliku(UchwytPliku &&inny) noexcept : FUchwyt(inny.FUchwyt) { inny.FUchwyt = INVALID_HANDLE_VALUE; }
    UchwytPliku &operator=(UchwytPliku &&) = delete;
    HANDLE operator*() const { return FUchwyt; }
    void Zamknij()
    {
        if (FUchwyt != INVALID_HANDLE_VALUE)
            ::CloseHandle(FUchwyt);
        FUchwyt = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE FUchwyt;
};

constexpr DWORD Wspoldzielenie = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

BladPliku Zmieniony() { return BladPliku(0, PowodZmienionyPlik); }

// Opens the file a path leads to (links followed). A folder is refused
// with its own reason rather than Windows' "access denied".
UchwytPliku Otworz(const std::wstring &nazwa, DWORD dostep)
{
    UchwytPliku plik(
        ::CreateFileW(nazwa.c_str(), dostep, Wspoldzielenie, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (*plik == INVALID_HANDLE_VALUE) {
        const DWORD kod = ::GetLastError();
        const DWORD atrybuty = ::GetFileAttributesW(nazwa.c_str());
        if (kod == ERROR_ACCESS_DENIED && atrybuty != INVALID_FILE_ATTRIBUTES && (atrybuty & FILE_ATTRIBUTE_DIRECTORY))
            throw BladSystemu(EISDIR);
        throw BladSciezki(kod, nazwa);
    }
    return plik;
}

BY_HANDLE_FILE_INFORMATION Opis(HANDLE plik)
{
    BY_HANDLE_FILE_INFORMATION opis = {};
    if (!::GetFileInformationByHandle(plik, &opis))
        throw OstatniBlad();
    return opis;
}

// Only files on a disk are read or written: no console, pipe or device.
BY_HANDLE_FILE_INFORMATION OpisZwyklego(HANDLE plik)
{
    if (::GetFileType(plik) != FILE_TYPE_DISK)
        throw BladPliku(0, PowodNieZwyklyPlik);
    const BY_HANDLE_FILE_INFORMATION opis = Opis(plik);
    if (opis.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        throw BladSystemu(EISDIR);
    return opis;
}

TozsamoscPliku Tozsamosc(const BY_HANDLE_FILE_INFORMATION &opis)
{
    const auto Laczone = [](DWORD wysokie, DWORD niskie) {
        return (static_cast<std::uint64_t>(wysokie) << 32) | niskie;
    };
    // The time in 100 ns units, as seconds and nanoseconds.
    const std::uint64_t czas = Laczone(opis.ftLastWriteTime.dwHighDateTime, opis.ftLastWriteTime.dwLowDateTime);
    return {opis.dwVolumeSerialNumber, Laczone(opis.nFileIndexHigh, opis.nFileIndexLow),
            static_cast<std::int64_t>(Laczone(opis.nFileSizeHigh, opis.nFileSizeLow)),
            static_cast<std::int64_t>(czas / 10000000), static_cast<std::int64_t>(czas % 10000000 * 100)};
}

// The path must still lead to the file that was read.
void SprawdzSciezke(const std::wstring &nazwa, const TozsamoscPliku &oczekiwana)
{
    UchwytPliku plik(::CreateFileW(nazwa.c_str(), FILE_READ_ATTRIBUTES, Wspoldzielenie, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (*plik == INVALID_HANDLE_VALUE) {
        const DWORD kod = ::GetLastError();
        if (kod == ERROR_FILE_NOT_FOUND)
            throw Zmieniony();
        throw BladWindows(kod);
    }
    if (Tozsamosc(Opis(*plik)) != oczekiwana)
        throw Zmieniony();
}

void Utrwal(HANDLE plik)
{
    if (!::FlushFileBuffers(plik))
        throw OstatniBlad();
}

// Writes through the open file itself, so that every name and everything
// the file is stays; not atomic.
void ZapiszWPlik(UchwytPliku &plik, const std::wstring &nazwa, std::string_view tresc,
                 const BY_HANDLE_FILE_INFORMATION &opis, const TozsamoscPliku *oczekiwana)
{
    if (oczekiwana)
        SprawdzSciezke(nazwa, *oczekiwana);
    LARGE_INTEGER rozmiar;
    rozmiar.QuadPart = static_cast<LONGLONG>(tresc.size());
    // Space first, so that a full disk fails before a byte of the file changes.
    FILE_ALLOCATION_INFO miejsce = {};
    miejsce.AllocationSize = rozmiar;
    if (tresc.size() > opis.nFileSizeLow + (static_cast<std::uint64_t>(opis.nFileSizeHigh) << 32) &&
        !::SetFileInformationByHandle(*plik, FileAllocationInfo, &miejsce, sizeof miejsce)) {
        const DWORD kod = ::GetLastError();
        if (kod == ERROR_DISK_FULL || kod == ERROR_HANDLE_DISK_FULL || kod == BladPrzydzialu)
            throw BladWindows(kod);
    }
    ZapiszWszystkoDoUchwytu(*plik, tresc, 0);
    if (!::SetFilePointerEx(*plik, rozmiar, nullptr, FILE_BEGIN) || !::SetEndOfFile(*plik))
        throw OstatniBlad();
    Utrwal(*plik);
    plik.Zamknij();
}

// All of an open file of the given size, or more when it grows meanwhile.
std::string CzytajCaly(HANDLE plik, std::size_t rozmiar)
{
    std::string tresc;
    // One byte more than the size, so that the common case ends with one read.
    tresc.resize(rozmiar + 1);
    std::size_t przeczytane = 0;
    for (;;) {
        if (przeczytane == tresc.size())
            tresc.resize(tresc.size() * 2); // it grew meanwhile
        const DWORD porcja = static_cast<DWORD>(std::min<std::size_t>(tresc.size() - przeczytane, 1u << 30));
        DWORD n = 0;
        if (!::ReadFile(plik, tresc.data() + przeczytane, porcja, &n, nullptr))
            throw OstatniBlad();
        przeczytane += n;
        if (n == 0 || (przeczytane == rozmiar && przeczytane < tresc.size()))
            break;
    }
    tresc.resize(przeczytane);
    return tresc;
}

void Utworz(const std::string &sciezka, std::string_view tresc)
{
    PlikTymczasowy nowy(sciezka, 0666);
    ZapiszWszystko(*nowy, tresc);
    nowy.Zamknij(true);
    nowy.ZajmijMiejsce(NazwaPliku(sciezka));
}

} // namespace

PrzeczytanyPlik CzytajZwyklyPlik(const std::string &sciezka)
{
    const UchwytPliku plik = Otworz(Szeroki(sciezka), GENERIC_READ);
    const TozsamoscPliku tozsamosc = Tozsamosc(OpisZwyklego(*plik));
    return {CzytajCaly(*plik, static_cast<std::size_t>(tozsamosc.Rozmiar)), tozsamosc};
}

// Durability and the owner play no part here: every write is flushed (no
// sync of all disks exists for a user), and ReplaceFileW keeps the ACL,
// which holds the owner's rights.
void ZastapZwyklyPlik(const std::string &sciezka, std::string_view tresc, const TozsamoscPliku *oczekiwana, Trwalosc,
                      GdyWlascicielaNieDaSieZachowac)
{
    const std::wstring nazwa = Szeroki(sciezka);
    const DWORD atrybuty = ::GetFileAttributesW(nazwa.c_str());
    if (atrybuty == INVALID_FILE_ATTRIBUTES) {
        const DWORD kod = ::GetLastError();
        if (kod != ERROR_FILE_NOT_FOUND)
            throw BladWindows(kod);
        if (oczekiwana)
            throw Zmieniony(); // deleted since it was read
        Utworz(sciezka, tresc);
        return;
    }
    // Opening for writing checks the right to change the file, the
    // read-only attribute among them.
    UchwytPliku stary = Otworz(nazwa, GENERIC_WRITE);
    const BY_HANDLE_FILE_INFORMATION opis = OpisZwyklego(*stary);
    if (oczekiwana && Tozsamosc(opis) != *oczekiwana)
        throw Zmieniony();
    // A link stays and its target is written; so is a file of several names.
    if (!(atrybuty & FILE_ATTRIBUTE_REPARSE_POINT) && opis.nNumberOfLinks <= 1) {
        std::optional<PlikTymczasowy> nowy;
        try {
            nowy.emplace(sciezka, 0666);
        } catch (const BladPliku &blad) {
            if (blad.Kod() != EACCES)
                throw;
        }
        if (nowy) {
            ZapiszWszystko(**nowy, tresc);
            nowy->Zamknij(true);
            if (oczekiwana)
                SprawdzSciezke(nazwa, *oczekiwana);
            stary.Zamknij();
            nowy->ZajmijMiejsce(NazwaPliku(sciezka));
            return;
        }
    }
    ZapiszWPlik(stary, nazwa, tresc, opis, oczekiwana);
}

// Read whole at the open, and closed: a handle kept open would stop other
// programs from renaming over the file or deleting it meanwhile, which
// they can do on POSIX.
PlikDoZastapienia OtworzDoZastapienia(const std::string &sciezka)
{
    PrzeczytanyPlik przeczytany = CzytajZwyklyPlik(sciezka);
    PlikDoZastapienia plik;
    plik.Tresc = std::move(przeczytany.Tresc);
    plik.Tozsamosc = przeczytany.Tozsamosc;
    plik.Sciezka = sciezka;
    plik.Folder = OtwartyFolder::Otworz(FolderPliku(sciezka));
    plik.Nazwa = NazwaPliku(sciezka);
    return plik;
}

// Links are followed wherever they lead: a link on Windows is made by an
// administrator or by a user the system allows to.
PlikDoZastapienia OtworzDoZastapienia(std::shared_ptr<const OtwartyFolder> folder, const std::string &nazwa,
                                      const ZasiegDowiazan &)
{
    return OtworzDoZastapienia(folder->Sciezka() + nazwa);
}

void WczytajTresc(PlikDoZastapienia &) {}

// The replace looks the path up again, as ZastapZwyklyPlik does.
void ZastapPrzeczytanyPlik(PlikDoZastapienia &plik, std::string_view tresc, Trwalosc trwalosc,
                           GdyWlascicielaNieDaSieZachowac polityka)
{
    ZastapZwyklyPlik(plik.Sciezka, tresc, &plik.Tozsamosc, trwalosc, polityka);
}

// A link or junction of that name (a reparse point) is refused.
void ZapiszPlikBezDowiazan(const std::string &sciezka, std::string_view tresc)
{
    const DWORD atrybuty = ::GetFileAttributesW(Szeroki(sciezka).c_str());
    if (atrybuty != INVALID_FILE_ATTRIBUTES && (atrybuty & FILE_ATTRIBUTE_REPARSE_POINT))
        throw BladPliku(0, PowodDowiazanieWMiejscuPliku);
    ZastapZwyklyPlik(sciezka, tresc, nullptr, Trwalosc::Natychmiast, GdyWlascicielaNieDaSieZachowac::Odmow);
}
