#pragma once

#include <QFont>

namespace zavav {

// The template's font on this system: the Japanese proportional Gothic is mapped
// to its metric-compatible IPAPGothic, else any installed Japanese font, at the
// template's points on a 96-dpi dialog (9 points are 12 pixels).
QFont DialogFont(const char* name, int points);

// The proportional Japanese Gothic this system has, for text outside the dialog
// templates (the charts): DialogFont without a requested face.
QFont JapaneseUiFont(int points);

// The font of the read-only number fields: the same size, from the Gothic whose
// half-width digits are half an em, as the template's font has them. The fields
// are sized for such digits; IPAPGothic's proportional digits are a quarter wider.
QFont NumberFieldFont(const QFont& dialogFont);

}  // namespace zavav
