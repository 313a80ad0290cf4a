#pragma once

#include "pages/Zbieracz.h"

#include <string_view>
#include <vector>

// Which of a page's finds (in the order of the page) stand where the
// rewrite is switched off: in an element marked data-zaveron="pomin", its
// own attributes included, or between the comments "zaveron:wylacz" and
// "zaveron:wlacz". Read by the scan the rewrite is built on, each find
// taking the state of the last report whose bytes hold its first byte, as
// OpiszMiejsca places it. No scan when the page names neither.
std::vector<bool> WylaczoneMiejsca(std::string_view strona, const std::vector<ZnalezionyAdres> &adresy);
