#pragma once

#include <functional>
#include <optional>
#include <string>

// Runs a step that drives the window in a child process of its own, with a
// QApplication (offscreen unless QT_QPA_PLATFORM says otherwise) made there,
// so that each step starts from a fresh program. As root, `nieuprzywilejowany`
// drops the child to the user 65534 first, for whom permission bits hold.
// The step's text, or nothing when the rights cannot be dropped. A child
// that crashes or runs longer than `sekundy` is an error.
std::optional<std::string> WProcesieOkna(bool nieuprzywilejowany, const std::function<std::string()> &krok,
                                         unsigned sekundy = 120);

// A QApplication for a child process that has none.
void UtworzAplikacje();
