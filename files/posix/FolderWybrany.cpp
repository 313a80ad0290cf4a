#include "files/FolderWybrany.h"

#include "files/Blad.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string BezSeparatora(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// A folder anyone may create names in, and only their owners remove them.
bool WeWspolnymFolderze(const std::string &sciezka)
{
    struct stat rodzic
    {
    };
    const std::string nadrzedny = std::filesystem::path(sciezka).parent_path().string();
    return ::stat(nadrzedny.c_str(), &rodzic) == 0 && (rodzic.st_mode & S_ISVTX) && (rodzic.st_mode & S_IWOTH);
}

bool WlasnyIZamkniety(const struct stat &opis)
{
    return S_ISDIR(opis.st_mode) && opis.st_uid == ::geteuid() && !(opis.st_mode & (S_IWGRP | S_IWOTH));
}

} // namespace

Deskryptor OtworzWybranyFolder(const std::string &folder)
{
    // Without a trailing separator, so that O_NOFOLLOW applies to the folder's own name.
    const std::string sciezka = BezSeparatora(folder);
    if (!WeWspolnymFolderze(sciezka))
        return Deskryptor(::open(sciezka.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

    struct stat nazwa
    {
    };
    if (::lstat(sciezka.c_str(), &nazwa) != 0)
        return Deskryptor();
    if (!WlasnyIZamkniety(nazwa))
        throw Blad("Unsafe folder " + folder);
    Deskryptor otwarty(::open(sciezka.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat opis
    {
    };
    if (!otwarty || ::fstat(*otwarty, &opis) != 0)
        return Deskryptor();
    // Another folder took the name between the look and the open.
    if (!WlasnyIZamkniety(opis) || opis.st_dev != nazwa.st_dev || opis.st_ino != nazwa.st_ino)
        throw Blad("Unsafe folder " + folder);
    return otwarty;
}
