#pragma once

#include <QRect>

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

// Where a tool window of `frame` size (its frame included) goes beside its owner
// `owner` (frame geometry) on a screen's `available` area: right of the owner when
// it fits there, else left of it, top edges level; with no room on either side, on
// the side with more room, overlapping the owner as little as it can. Always
// inside the area, shrunk to it when larger (keeping the top-left corner, and so
// the title bar, on the screen). The rule of PlaceBesideOwner, for tests.
QRect PlaceBeside(const QRect& available, const QRect& owner, QSize frame);

// Moves (and if need be shrinks) the top-level `window` beside its owner by
// PlaceBeside on the owner's screen. Nothing happens without an owner.
void PlaceBesideOwner(QWidget& window);

}  // namespace zavav
