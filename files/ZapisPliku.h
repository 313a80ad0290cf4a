#pragma once

#include <string>

// Puts everything written so far on disk.
void SynchronizujDyski();

// Throws BladPliku when a new file may not take the name: a FIFO, device,
// socket or folder stands there, or a regular file that may not be
// written. A symlink of that name may be replaced (its target is not
// touched), and so may a name of a file with several.
void SprawdzNazweDoZastapienia(const std::string &sciezka);
