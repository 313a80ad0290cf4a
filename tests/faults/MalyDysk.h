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

// Fills the file system that holds the folder until it takes no more
// bytes; empty when a further write then really fails, else what happened.
std::string ZapelnijDysk(const std::string &folder);
