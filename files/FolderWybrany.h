#pragma once

// POSIX only (on Windows every file lies in the program's folder): the
// folders the program picks for its files itself, not a portable copy's.

#include "files/Deskryptor.h"

#include <string>

// Opens such a folder, creating nothing. One inside a shared sticky folder
// (/tmp) may have been made first by someone else: there it must be a real
// folder of this user that nobody else can write, or Blad("Unsafe folder
// <folder>") is thrown; it is opened without following a link and checked
// again as opened, so that the descriptor is the folder that was checked.
// An empty descriptor when the folder is missing or cannot be opened.
Deskryptor OtworzWybranyFolder(const std::string &folder);
