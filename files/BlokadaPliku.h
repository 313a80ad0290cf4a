#pragma once

#include <optional>
#include <string>

// The locks (flock) that tell a file in use from one a killed process left
// (POSIX; posix/PlikTymczasowy.cpp).

// Takes the file's lock for good, waiting for a cleanup that holds it;
// false where the file system has no locks.
bool ZablokujNaStale(int plik);

// Whether a process has the file open and locked: a temporary file's or a
// journal's writer holds the lock until the file is gone or in place, so a
// file nobody holds is a killed writer's, whatever its pid (a run in
// another PID namespace, or on another host, may bear it). While this
// returns false the caller holds the lock, so no writer takes the file
// meanwhile. None where the file system has no locks.
std::optional<bool> Zajety(int plik);

// Whether a name of the folder still leads to the open file.
bool TenSamPlik(int folder, const std::string &nazwa, int plik);
