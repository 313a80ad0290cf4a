#include "files/Deskryptor.h"

#include "files/BladPliku.h"

#include <cerrno>

#include <unistd.h> // Windows' C library has close() too

Deskryptor::~Deskryptor()
{
    if (FPlik >= 0)
        ::close(FPlik);
}

Deskryptor &Deskryptor::operator=(Deskryptor &&inny) noexcept
{
    if (this != &inny) {
        if (FPlik >= 0)
            ::close(FPlik);
        FPlik = inny.Oddaj();
    }
    return *this;
}

int Deskryptor::Oddaj()
{
    const int plik = FPlik;
    FPlik = -1;
    return plik;
}

void Deskryptor::Zamknij()
{
    // Linux frees the descriptor even when close fails, so it is never retried.
    if (FPlik >= 0 && ::close(Oddaj()) != 0 && errno != EINTR)
        throw BladSystemu(errno);
}
