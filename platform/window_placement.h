#pragma once

#include "platform/dialog_template.h"

class QWidget;

namespace zavav {

// Gives a new dialog window what its template asks for: title and close box only
// (no minimise or maximise box), the caption, the font and a fixed client size.
void SetUpDialogWindow(QWidget& window, const DialogTemplate& dialogTemplate);

// Centres a window without an owner on the screen's available area. A window
// larger than that area keeps its top-left corner (and so its title bar and
// first controls) inside it rather than being centred off it. A dialog with an
// owner is centred over it by the toolkit.
void CentreOnScreen(QWidget& window);

}  // namespace zavav
