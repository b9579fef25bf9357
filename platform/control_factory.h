#pragma once

#include <memory>

#include "platform/dialog_template.h"
#include "platform/wnd.h"

class QWidget;

namespace zavav {

// The real control of one template line, placed on the dialog's window and
// attached to its CWnd: a picture control's CWnd reaches its kept surface. The
// dialog connects its commands.
std::unique_ptr<CWnd> CreateControl(const ControlTemplate& control, QWidget* window);

}  // namespace zavav
