#pragma once

#include <stdexcept>

// A wrong command line. Its message says what is wrong; the program shows
// it on one line and ends with status 2.
class BladUzycia : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
