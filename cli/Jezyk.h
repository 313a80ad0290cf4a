#pragma once

#include "coding/Tlumaczenie.h"

// The command line speaks Polish to a Polish locale and English to any
// other (C and C.UTF-8 included), from the GNU gettext catalogue installed
// with it; the texts in the code are the Polish ones, the catalogue's
// message ids. On Windows the catalogue is built into the program, and
// the user's interface language stands for LANG where it is unset.

// Whether the locale the environment names is Polish: LANGUAGE's first
// entry, unless the locale is C, else the first of LC_ALL, LC_MESSAGES
// and LANG that is set. Null stands for unset.
bool JezykPolski(const char *language, const char *lcAll, const char *lcMessages, const char *lang);

// Chooses the language of the messages from the process's environment,
// once, before any is written and while the program has one thread (the
// program's main), and sets the translator of every layer's texts. It reads
// only the environment; the locale and the catalogue are loaded by the
// first message.
void UstawJezykKomunikatow();
