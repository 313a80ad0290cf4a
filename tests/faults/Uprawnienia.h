#pragma once

#include <string>

// Permission bits stop no write for root, so the faults here run as the
// unprivileged user 65534 (JakoNieuprzywilejowany). These make a path of
// the test's that user's own, so that only its mode bits decide.
void DajNieuprzywilejowanemu(const std::string &sciezka);

// Empty when writing really fails here as it should (the folder takes no new
// file, the file cannot be opened for writing); otherwise what went through.
std::string SondaFolderuBezZapisu(const std::string &folder);
std::string SondaPlikuBezZapisu(const std::string &plik);
