#include "files/Deskryptor.h"

#include "files/BladPliku.h"

#include <cerrno>

#include <unistd.h> // Windows' C library has close() too

Deskryptor::~Deskryptor()
{
    if (m_plik >= 0)
        ::close(m_plik);
}

Deskryptor &Deskryptor::operator=(Deskryptor &&inny) noexcept
{
    if (this != &inny) {
        if (m_plik >= 0)
            ::close(m_plik);
        m_plik = inny.Oddaj();
    }
    return *this;
}

int Deskryptor::Oddaj()
{
    const int plik = m_plik;
    m_plik = -1;
    return plik;
}

void Deskryptor::Zamknij()
{
    // Linux frees the descriptor even when close fails, so it is never retried.
    if (m_plik >= 0 && ::close(Oddaj()) != 0 && errno != EINTR)
        throw BladSystemu(errno);
}
