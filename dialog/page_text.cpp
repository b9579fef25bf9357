/*
 * Puts one page of the trial table into words, which the dialog sets as the picture's accessible
 * description. PageText turns the page into a range of trials, gathers the unlike ones for the
 * heading, then adds a line for each trial; captions are translated before values are joined to
 * them.
 */
#include "dialog/page_text.h"

#include <QStringList>

#include "picture/layout.h"
#include "platform/translation.h"

namespace zavav {

namespace {

QString Text(const char* text) {
    return DialogText(text);
}

// As the picture draws a spin: 0 points up.
QString Arrow(uint8_t spin) {
    return spin == 0 ? QStringLiteral("↑") : QStringLiteral("↓");
}

QString Cell(const char* caption, const QString& value) {
    return Text(caption) + QLatin1Char(' ') + value;
}

}  // namespace

QString PageText(const TrialTable& t, int page, Model model) {
    const int first = page * kTrialsPerPage;
    // Inclusive, hence the -1 here and the <= in both loops.
    const int last = first + ColumnCount(page) - 1;
    QStringList unlike;
    for (int i = first; i <= last; ++i) {
        if (t.unlike[i] != 0) {
            unlike << QString::number(i);
        }
    }
    QString text;
    // Without a model the heading stands alone: no settings or spins are listed.
    if (model == Model::kNone) {
        return Text(ZAVAV_TRANSLATABLE("Dialog", "試行 %1〜%2。")).arg(first).arg(last);
    }
    if (unlike.isEmpty()) {
        text =
            Text(ZAVAV_TRANSLATABLE("Dialog", "試行 %1〜%2。異スピンなし。")).arg(first).arg(last);
    } else {
        // Each arg() fills the lowest-numbered marker left, so a translation may move the markers
        // about, but these calls must keep their order.
        text = Text(ZAVAV_TRANSLATABLE("Dialog", "試行 %1〜%2。異スピン %3 回：%4。"))
                   .arg(first)
                   .arg(last)
                   .arg(unlike.size())
                   .arg(unlike.join(QStringLiteral(", ")));
    }
    for (int i = first; i <= last; ++i) {
        QStringList cells;
        // Just the hidden-variable model has a common set to name; a stored 0 reads as 1.
        if (model == Model::kHidden) {
            cells << Cell(ZAVAV_TRANSLATABLE("Dialog", "共通変数"),
                          QString::number(t.common[i] + 1));
        }
        cells << Cell(ZAVAV_TRANSLATABLE("Dialog", "測定（L）"), QString::number(t.measureL[i] + 1))
              << Cell(ZAVAV_TRANSLATABLE("Dialog", "測定（R）"), QString::number(t.measureR[i] + 1))
              << Cell(ZAVAV_TRANSLATABLE("Dialog", "スピン（L）"), Arrow(t.spinL[i]))
              << Cell(ZAVAV_TRANSLATABLE("Dialog", "スピン（R）"), Arrow(t.spinR[i]));
        if (t.unlike[i] != 0) {
            cells << Text(ZAVAV_TRANSLATABLE("Dialog", "異スピン"));
        }
        // The newline leads each row, so the text never ends in one.
        text += QLatin1Char('\n') + QString::number(i) + QStringLiteral(": ") +
                cells.join(QStringLiteral(", "));
    }
    return text;
}

QString NoRunText() {
    return Text(ZAVAV_TRANSLATABLE("Dialog", "まだ実行していません。"));
}

}  // namespace zavav
