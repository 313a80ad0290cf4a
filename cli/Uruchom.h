#pragma once

#include <ostream>
#include <string>
#include <vector>

// The whole command line front end: reads the arguments (without the
// program's name), does the work and returns the exit status. Every error
// is shown here, on one line of the error stream.
int Uruchom(const std::vector<std::string> &argumenty, std::ostream &wyjscie, std::ostream &bledy);
