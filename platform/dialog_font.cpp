#include "platform/dialog_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace zavav {

namespace {

QString JapaneseFamily(const QString& requested) {
    const QStringList families = QFontDatabase::families();
    if (families.contains(requested)) {
        return requested;
    }
    for (const char* preferred : {"IPAPGothic", "IPAexGothic", "IPAGothic", "Noto Sans CJK JP",
                                  "VL PGothic", "Takao PGothic"}) {
        if (families.contains(QString::fromUtf8(preferred))) {
            return QString::fromUtf8(preferred);
        }
    }
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? QString() : japanese.first();
}

}  // namespace

QFont NumberFieldFont(const QFont& dialogFont) {
    QFont font = dialogFont;
    const QStringList families = QFontDatabase::families();
    for (const char* preferred : {"IPAGothic", "IPAexGothic", "VL Gothic", "Takao Gothic"}) {
        if (families.contains(QString::fromUtf8(preferred))) {
            font.setFamily(QString::fromUtf8(preferred));
            break;
        }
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
