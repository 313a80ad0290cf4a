#pragma once

#include "TymczasowyFolder.h"

#include <string>

// The file systems people keep sites on, as the tests can make them here.
enum class RodzajSystemuPlikow
{
    Tmpfs,     // the kernel's, swaps two names in one step
    Ext4,      // the kernel's, on an image through a loop device
    Overlay,   // the kernel's, an upper layer on the test's own disk over a lower one
    Bindfs,    // FUSE: a view of a folder (bindfs)
    Ntfs3g,    // FUSE: NTFS on an image (ntfs-3g)
    ExfatFuse, // FUSE: exFAT on an image through a loop device (exfat-fuse)
};

const char *NazwaSystemuPlikow(RodzajSystemuPlikow rodzaj);

// A file system of the kind made for real for one test at a fresh folder,
// and unmounted when the test ends. The mounts are made in a mount
// namespace of the test process's own, so the machine's other processes
// see none of them. Where the machine cannot make it (not root, no
// /dev/fuse, a package of scripts/deps/test/faults.txt missing, no loop
// device), Brak() says why, for the test to skip.
class SystemPlikow final
{
public:
    explicit SystemPlikow(RodzajSystemuPlikow rodzaj);
    ~SystemPlikow();
    SystemPlikow(const SystemPlikow &) = delete;
    SystemPlikow &operator=(const SystemPlikow &) = delete;

    // Why it could not be made; empty when it is mounted.
    const std::string &Brak() const { return FBrak; }
    // Where it is mounted, ending in '/'.
    const std::string &Sciezka() const { return FPunkt; }

private:
    TymczasowyFolder FFolder; // the image or the folder viewed, and the mount point
    std::string FPunkt;
    std::string FBrak;
    bool FFuse = false;
};
