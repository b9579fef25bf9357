#pragma once

#include <QFont>

#include "platform/dialog_font.h"

namespace zavav {

// The main dialog's font, which the windows under measure take from it.
inline QFont BenchWindowFont() {
    return DialogFont("ＭＳ Ｐゴシック", 9);
}

}  // namespace zavav
