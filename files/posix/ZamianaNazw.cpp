/*
 * Finds out, once per device, whether renameat2 can swap two names in one step, by making two
 * temporary files beside the target and exchanging them. Answers are cached in a mutex-guarded
 * map; the lock is dropped during the probe, so two threads may probe one device and the first
 * emplace wins.
 */
#include "files/ZamianaNazw.h"

#include "files/PlikTymczasowy.h"

#include <cerrno>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <stdio.h>

bool ZamieniaWJednymKroku(const PlikDoZastapienia &plik)
{
    static std::mutex straz;
    static std::map<std::uint64_t, bool> znane; // by device
    {
        const std::lock_guard<std::mutex> zamek(straz);
        if (const auto znany = znane.find(plik.Tozsamosc.Urzadzenie); znany != znane.end())
            return znany->second;
    }
    bool zamienia = true;
    try {
        const PlikTymczasowy a(plik.Folder, plik.Nazwa, 0600), b(plik.Folder, plik.Nazwa, 0600);
        if (::renameat2(**plik.Folder, a.Nazwa().c_str(), **plik.Folder, b.Nazwa().c_str(), RENAME_EXCHANGE) != 0) {
            // As the replace takes these (Zamien); any other failure tells nothing.
            if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
                return true;
            // Only an unsupported exchange is remembered as false.
            zamienia = false;
        }
    } catch (const BladPliku &) {
        // When the temporary files cannot be made, nothing is cached and the next call probes
        // again.
        return true;
    }
    const std::lock_guard<std::mutex> zamek(straz);
    znane.emplace(plik.Tozsamosc.Urzadzenie, zamienia);
    return zamienia;
}
