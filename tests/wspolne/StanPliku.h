#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>

#include <sys/types.h>

// What a file is apart from its content: owner, group, mode, number of
// names and every extended attribute (POSIX ACLs among them).
struct StanPliku
{
    uid_t Wlasciciel = 0;
    gid_t Grupa = 0;
    mode_t Tryb = 0;
    nlink_t Dowiazania = 0;
    std::map<std::string, std::string> Atrybuty;
    bool operator==(const StanPliku &) const = default;
};

std::ostream &operator<<(std::ostream &os, const StanPliku &stan);

// Of the path itself (a symlink is not followed).
StanPliku OpiszPlik(const std::string &sciezka);

// The names under a folder, its subfolders' included, relative to it.
std::set<std::string> ZawartoscFolderu(const std::string &folder);
