/*
 * Chooses the help's language from the user's ordered list of interface languages, where only the
 * first entry counts.
 */
#include "help/help_language.h"

#include <QLocale>

namespace zavav {

HelpLanguage HelpLanguageFor(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty()) {
        return HelpLanguage::Japanese;
    }
    const QString& first = uiLanguages.front();
    // The separator is part of the prefix, so another language code that merely begins with "en"
    // does not match.
    const bool english = first.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ||
                         first.startsWith(QLatin1String("en-"), Qt::CaseInsensitive) ||
                         first.startsWith(QLatin1String("en_"), Qt::CaseInsensitive);
    return english ? HelpLanguage::English : HelpLanguage::Japanese;
}

HelpLanguage SystemHelpLanguage() {
    return HelpLanguageFor(QLocale::system().uiLanguages());
}

}  // namespace zavav
