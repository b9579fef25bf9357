/*
 * Turns heading texts into link anchors one at a time, in document order. The object remembers the
 * texts it has met, so each pass over a document needs a fresh one to get the same anchors again.
 */
#include "help/heading_anchor.h"

namespace zavav {

namespace {

bool Kept(QChar c) {
    if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')) {
        return true;
    }
    switch (c.category()) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other:
        case QChar::Punctuation_Connector:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString HeadingAnchors::Next(const QString& headingText) {
    QString anchor;
    const QString lower = headingText.trimmed().toLower();
    // Dropped characters leave no gap filler, and neighbouring blanks are not joined: "5.3 Wave &
    // Spin" becomes "53-wave--spin".
    for (QChar c : lower) {
        if (Kept(c)) {
            anchor += c == QLatin1Char(' ') ? QLatin1Char('-') : c;
        }
    }
    // Repeats are counted by the anchor before its suffix: "setup", then "setup-1", then
    // "setup-2".
    const int repeats = m_seen.value(anchor, 0);
    m_seen.insert(anchor, repeats + 1);
    return repeats == 0 ? anchor : anchor + QLatin1Char('-') + QString::number(repeats);
}

}  // namespace zavav
