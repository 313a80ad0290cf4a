#pragma once

#include <string>
#include <string_view>

// An open file of the system, closed when it goes out of scope.
class Deskryptor final
{
public:
    explicit Deskryptor(int plik = -1) : FPlik(plik) {}
    ~Deskryptor();
    Deskryptor(Deskryptor &&inny) noexcept : FPlik(inny.Oddaj()) {}
    Deskryptor &operator=(Deskryptor &&inny) noexcept;

    int operator*() const { return FPlik; }
    explicit operator bool() const { return FPlik >= 0; }
    int Oddaj();
    // Closes it now; a late write error (NFS, a full disk) throws BladPliku.
    void Zamknij();

private:
    int FPlik;
};

// Writes all of the content from the offset on. Throws BladPliku.
void ZapiszWszystko(int plik, std::string_view tresc, long long od = 0);

// The folder of a path, ending in '/' ("./" for a bare name), and its last part.
std::string FolderPliku(const std::string &sciezka);
std::string NazwaPliku(const std::string &sciezka);

// Puts the folder's entries (a rename, a new name) on disk.
void UtrwalFolder(const std::string &folder);
