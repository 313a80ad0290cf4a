#pragma once

// The POSIX calls TylkoPosix.h's tests make, from the system.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
