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
        if (block.blockFormat().headingLevel() == 0 || block.length() <= 1) {
            continue;
        }
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({anchors.Next(block.text())});
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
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

}  // namespace zavav
