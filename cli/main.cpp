/*
 * Sets the message language, then passes the arguments after the program's name to Uruchom.
 */
#include "cli/Jezyk.h"
#include "cli/Uruchom.h"

#include <iostream>

int main(int argc, char **argv)
{
    UstawJezykKomunikatow();
    return Uruchom(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
