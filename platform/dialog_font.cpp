#include "platform/dialog_font.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace zavav {

namespace {

// fontconfig reports a family under the name for the user's language first: under
// a Japanese locale QFontDatabase::families() holds "IPA Pゴシック" and no longer
// "IPAPGothic". hasFamily() asks fontconfig, which knows every name of a family,
// so the choice (and the window's pixels) does not depend on the locale.
bool Installed(const QString& family) {
    // hasFamily() knows the other names only once the database is filled, and
    // it looks them up before it fills it; families() fills it.
    (void)QFontDatabase::families();
    return !family.isEmpty() && QFontDatabase::hasFamily(family);
}

QString FirstInstalled(std::initializer_list<const char*> families) {
    for (const char* family : families) {
        if (Installed(QString::fromUtf8(family))) {
            return QString::fromUtf8(family);
        }
    }
    return {};
}

QString FindJapaneseFamily(const QString& requested) {
    if (Installed(requested)) {
        return requested;
    }
    const QString preferred = FirstInstalled({"IPAPGothic", "IPAexGothic", "IPAGothic",
                                              "Noto Sans CJK JP", "VL PGothic", "Takao PGothic"});
    if (!preferred.isEmpty()) {
        return preferred;
    }
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    if (japanese.isEmpty()) {
        // Said once per process: every dialog asks for its font.
        static const bool warned = [] {
            qWarning(
                "%s: no font with Japanese glyphs is installed; the dialog's text will "
                "show as boxes (install fonts-ipafont-gothic)",
                qPrintable(QCoreApplication::applicationName()));
            return true;
        }();
        (void)warned;
        return {};
    }
    return japanese.first();
}

// The fonts installed do not change while the program runs, and every question costs
// fontconfig lookups: the answers are kept, since each dialog and each of its number
// fields asks again. The windows live on the GUI thread only.
QString JapaneseFamily(const QString& requested) {
    static QHash<QString, QString> chosen;
    const auto found = chosen.constFind(requested);
    if (found != chosen.constEnd()) {
        return *found;
    }
    return chosen.insert(requested, FindJapaneseFamily(requested)).value();
}

}  // namespace

QFont NumberFieldFont(const QFont& dialogFont) {
    QFont font = dialogFont;
    static const QString family =
        FirstInstalled({"IPAGothic", "IPAexGothic", "VL Gothic", "Takao Gothic"});
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    return font;
}

QFont DialogFont(const char* name, int points) {
    QFont font;
    const QString family = JapaneseFamily(QString::fromUtf8(name));
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    font.setPixelSize((points * 96 + 36) / 72);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

}  // namespace zavav

namespace zavav {

QFont JapaneseUiFont(int points) {
    return DialogFont("", points);
}

}  // namespace zavav
