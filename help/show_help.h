#pragma once

#include <QString>

#include "language/ui_language.h"

namespace zavav {

class HelpWindow;

// Opens the guide, or raises it when it is open already: the program has one
// help window, whichever window asks for it. The first form shows the guide in
// the language of the interface.
HelpWindow* ShowHelp();
HelpWindow* ShowHelp(UiLanguage language);

// The same, at the heading numbered `section` ("8", "9.1") of the guide, whatever
// its language; at the place it had when the guide has no such heading.
HelpWindow* ShowHelpAt(const QString& section);

// The open help window, or null.
HelpWindow* CurrentHelpWindow();

// Closes the help window for good; the program calls it when it ends.
void CloseHelp();

}  // namespace zavav
