#pragma once

// A file written in place without a journal (DziennikZapisu.h), since its
// folder took no new file: a kill amid that write can leave it torn. The
// file layer notes it; the program says so once.
void ZglosZapisBezDziennika();
bool ZapisanoBezDziennika();
