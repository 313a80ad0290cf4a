#pragma once

#include <functional>
#include <string>
#include <variant>

// Runs a step in a child process with a 64 KiB tmpfs mounted at a fresh
// folder (in a mount namespace of the child's own, so nothing stays
// mounted). The step gets the folder, ending in '/', and returns a text for
// the parent to check. When the machine allows no such mount, the reason.
struct BezMalegoDysku
{
    std::string Powod;
};
std::variant<std::string, BezMalegoDysku> NaMalymDysku(const std::function<std::string(const std::string &)> &krok);

// The same on a file system of the given size in kilobytes made by
// mkfs.ext3 on an image and mounted through a loop device: mounted so,
// ext3 takes no space ahead (fallocate fails with EOPNOTSUPP).
std::variant<std::string, BezMalegoDysku> NaDyskuExt3(unsigned kilobajty,
                                                      const std::function<std::string(const std::string &)> &krok);

// The same in an overlayfs mount whose lower layer `przygotuj` fills
// first (given its folder, ending in '/'); the step gets the mount.
std::variant<std::string, BezMalegoDysku> NaNakladce(const std::function<void(const std::string &)> &przygotuj,
                                                     const std::function<std::string(const std::string &)> &krok);

// Fills the file system that holds the folder until it takes no more
// bytes; empty when a further write then really fails, else what happened.
std::string ZapelnijDysk(const std::string &folder);
