#pragma once

#include <QUrl>

#include "language/ui_language.h"

class QTextDocument;

namespace zavav {

// Where the guide of a language lies among the program's resources; its pictures
// lie beside it under images/.
QUrl GuideUrl(UiLanguage language);

// Names every heading of a loaded guide with its anchor (see HeadingAnchors), so
// that the guide's links to its sections resolve.
void AnchorHeadings(QTextDocument& document);

// Gives the text of a loaded guide the line spacing of its HTML form (tables and
// headings keep theirs): Japanese text set solid reads as one dense block.
void SpaceLines(QTextDocument& document);

// The anchor of the heading numbered `number` ("8", "5.3") in a document that
// AnchorHeadings has named; empty when no heading has that number. The number is
// what the guides of both languages share.
QString SectionAnchor(const QTextDocument& document, const QString& number);

}  // namespace zavav
