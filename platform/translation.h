#pragma once

#include <QString>

#include "language/ui_language.h"
#include "platform/translatable.h"

namespace zavav {

// The language the interface speaks: the one SelectUiLanguage made current
// (zavav --lang), else the user's own, as SystemUiLanguage reads it. Every
// window asks this one function.
UiLanguage InterfaceLanguage();

// The user's own language by the program's one rule (UiLanguageFromEnvironment):
// English when the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG names English;
// Japanese in every other case, the C locale and no locale at all included.
UiLanguage SystemUiLanguage();

// Makes `language` the interface language: loads the English translation or
// drops it, and installs it into the application once there is one, so that
// tr() of every window follows. Windows created afterwards show the language.
// In Japanese the toolkit's own texts follow too, where its Japanese catalogue
// is installed (qtbase_ja.qm in the toolkit's translations folder).
void SelectUiLanguage(UiLanguage language);

// Installs the current translation into the application that now runs.
void InstallTranslation();

// `text` (UTF-8) in the interface language. A trailing version number such as
// " 1.0" is no language and stays as it is.
QString TranslatedText(const char* context, const char* text);
// The same in a language given, whichever the interface speaks (a window that
// shows one language on request, as the help window does).
QString TranslatedTextIn(UiLanguage language, const char* context, const char* text);
// A text of the dialog manager (kDialogTextContext).
QString DialogText(const char* text);

}  // namespace zavav
