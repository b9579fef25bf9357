#pragma once

#include <QStringList>

namespace zavav {

enum class HelpLanguage { Japanese, English };

// English when the first of the user's interface languages is English ("en",
// "en-US", ...); Japanese otherwise, including the C locale and an empty list.
HelpLanguage HelpLanguageFor(const QStringList& uiLanguages);

// The language the help shows by default, read from the system's locale.
HelpLanguage SystemHelpLanguage();

}  // namespace zavav
