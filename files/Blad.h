#pragma once

#include <stdexcept>
#include <string>

// An error of a platform operation (a file that cannot be created or
// written). Its message is what the user sees.
class Blad : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
