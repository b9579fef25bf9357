#pragma once

#include <QFont>

namespace zavav {

// The template's font on this system: the Japanese proportional Gothic is mapped
// to its metric-compatible IPAPGothic, else any installed Japanese font, at the
// template's points on a 96-dpi dialog (9 points are 12 pixels).
QFont DialogFont(const char* name, int points);

}  // namespace zavav
