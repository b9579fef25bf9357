/*
 * Locates a language's guide among the resources and prepares the document once it is loaded.
 * AnchorHeadings stores a name in the character format of each non-empty heading, and
 * SectionAnchor later reads those names back, so it finds nothing until AnchorHeadings has run.
 * SpaceLines changes only paragraph formats and does not depend on the other two.
 */
#include "help/guide_document.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "help/heading_anchor.h"

namespace zavav {

QUrl GuideUrl(UiLanguage language) {
    return QUrl(language == UiLanguage::kEnglish ? QStringLiteral("qrc:/guide/en.md")
                                                 : QStringLiteral("qrc:/guide/ja.md"));
}

void AnchorHeadings(QTextDocument& document) {
    HeadingAnchors anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block's length counts its separator, so 1 means an empty heading. Skipping it here
        // also keeps it from using up an anchor.
        if (block.blockFormat().headingLevel() == 0 || block.length() <= 1) {
            continue;
        }
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({anchors.Next(block.text())});
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        // Merging adds the anchor and leaves the heading's own size and weight as they were.
        cursor.mergeCharFormat(format);
    }
}

void SpaceLines(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (block.blockFormat().headingLevel() != 0 || cursor.currentTable() != nullptr) {
            continue;
        }
        QTextBlockFormat format;
        format.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        cursor.mergeBlockFormat(format);
    }
}

QString SectionAnchor(const QTextDocument& document, const QString& number) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0) {
            continue;
        }
        // The first word is the number, with or without a closing dot: "8. Title" gives "8." and
        // then "8", while "5.3 Title" gives "5.3" unchanged.
        QString first = block.text().section(QLatin1Char(' '), 0, 0);
        if (first.endsWith(QLatin1Char('.'))) {
            first.chop(1);
        }
        if (first != number) {
            continue;
        }
        // At the start of a block the cursor reads its first character's format.
        const QStringList names = QTextCursor(block).charFormat().anchorNames();
        return names.isEmpty() ? QString() : names.front();
    }
    return {};
}

}  // namespace zavav
