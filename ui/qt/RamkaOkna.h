#pragma once

class QWidget;

// Asks the window manager for a title bar with the close box alone where
// the window's type and decoration hints do not get it: openbox ignores the
// Motif hints for buttons and offers minimise on utility windows and
// dialogs, but not on toolbars, so under openbox the window is a toolbar
// first and what it was second. Called before the window is first
// shown; does nothing elsewhere.
void ZostawSamoZamkniecie(QWidget &okno);
