#pragma once

#include <string>

// A page of the given number of paragraphs, each with a mailto link of its
// own address, for the races of the rewrite.
inline std::string StronaZOdsylaczami(int odsylacze)
{
    std::string tresc = "<!DOCTYPE html>\n<html><body>\n";
    for (int i = 0; i < odsylacze; ++i)
        tresc +=
            "<p>Akapit " + std::to_string(i) + " <a href=\"mailto:ab" + std::to_string(i) + "@cd.ef\">napisz</a></p>\n";
    return tresc + "</body></html>\n";
}
