// The temporary copy of a page is, at every moment, open to no one the
// page is closed to. The copy is looked at the moment it is created: a
// fanotify permission event holds the writer inside its open until the
// test has seen the new file's rights (root only).

#include "files/PlikZwykly.h"

#include "ProcesPotomny.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

struct Widziany
{
    std::string Nazwa;
    mode_t Tryb = 0;
    bool Acl = false;
};

// Answers every open in a folder, noting the files whose names start so.
class Straznik final
{
public:
    Straznik(const std::string &folder, std::string poczatek) : FPoczatek(std::move(poczatek))
    {
        FOpis = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE);
        if (FOpis >= 0 &&
            ::fanotify_mark(FOpis, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD, folder.c_str()) != 0) {
            ::close(FOpis);
            FOpis = -1;
        }
        if (FOpis >= 0)
            FWatek = std::thread([this] { Sluchaj(); });
    }
    ~Straznik()
    {
        FKoniec = true;
        if (FWatek.joinable())
            FWatek.join();
        if (FOpis >= 0)
            ::close(FOpis);
    }
    bool Dziala() const { return FOpis >= 0; }
    std::vector<Widziany> Widziane()
    {
        FKoniec = true;
        if (FWatek.joinable())
            FWatek.join();
        return FWidziane;
    }

private:
    void Sluchaj()
    {
        alignas(fanotify_event_metadata) char bufor[4096];
        while (!FKoniec) {
            pollfd czekaj{FOpis, POLLIN, 0};
            if (::poll(&czekaj, 1, 20) <= 0)
                continue;
            ssize_t reszta = ::read(FOpis, bufor, sizeof bufor);
            for (auto *z = reinterpret_cast<fanotify_event_metadata *>(bufor); reszta > 0 && FAN_EVENT_OK(z, reszta);
                 z = FAN_EVENT_NEXT(z, reszta)) {
                Zobacz(z->fd);
                const fanotify_response odpowiedz{z->fd, FAN_ALLOW};
                (void)!::write(FOpis, &odpowiedz, sizeof odpowiedz);
                ::close(z->fd);
            }
        }
    }
    void Zobacz(int plik)
    {
        char sciezka[4096] = {};
        const std::string lacze = "/proc/self/fd/" + std::to_string(plik);
        if (::readlink(lacze.c_str(), sciezka, sizeof sciezka - 1) <= 0)
            return;
        const std::string nazwa = std::string(sciezka).substr(std::string(sciezka).rfind('/') + 1);
        struct stat opis = {};
        if (!nazwa.starts_with(FPoczatek) || ::fstat(plik, &opis) != 0)
            return;
        const bool acl = ::fgetxattr(plik, "system.posix_acl_access", nullptr, 0) > 0;
        FWidziane.push_back({nazwa, opis.st_mode & 07777, acl});
    }

    std::string FPoczatek;
    int FOpis = -1;
    std::atomic<bool> FKoniec = false;
    std::thread FWatek;
    std::vector<Widziany> FWidziane;
};

} // namespace

TEST(TymczasowaKopia, OdPowstaniaNieJestOtwartaDlaKogosKomuStronaJestZamknieta)
{
    TymczasowyFolder folder;
    const std::string strona = folder / "p.html";
    Zapisz(strona, "<a href=\"mailto:ab@cd.ef\">x</a>\n");
    ::chmod(strona.c_str(), 0644);
    // Readable by all but one user, who is denied by the page's ACL.
    if (std::system(
            ("setfacl -m u:" + std::to_string(NieuprzywilejowanyUzytkownik) + ":--- '" + strona + "' 2>/dev/null")
                .c_str()) != 0 ||
        ::getxattr(strona.c_str(), "system.posix_acl_access", nullptr, 0) <= 0)
        GTEST_SKIP() << "no setfacl, or no ACLs on this file system";
    Straznik straznik(folder.Sciezka(), ".p.html.");
    if (!straznik.Dziala())
        GTEST_SKIP() << "fanotify needs root";

    // Another process writes, so that its opens wait for the test's answer.
    const std::optional<std::string> wynik = WProcesiePotomnym(
        [&] {
            PlikDoZastapienia plik = OtworzDoZastapienia(strona);
            WczytajTresc(plik);
            ZastapPrzeczytanyPlik(plik, "<a href=\"mailto:&#97;b@cd.ef\">x</a>\n", Trwalosc::Natychmiast,
                                  GdyWlascicielaNieDaSieZachowac::Odmow);
            return std::string("zapisana");
        },
        false);
    ASSERT_EQ(wynik, "zapisana");
    const std::vector<Widziany> widziane = straznik.Widziane();
    ASSERT_FALSE(widziane.empty()) << "no temporary copy was seen";
    for (const Widziany &kopia : widziane)
        EXPECT_TRUE((kopia.Tryb & 0077) == 0 || kopia.Acl)
            << kopia.Nazwa << " was created with mode " << std::oct << kopia.Tryb << " and no ACL";
    EXPECT_GT(::getxattr(strona.c_str(), "system.posix_acl_access", nullptr, 0), 0) << "the page lost its ACL";
}
