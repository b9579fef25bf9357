#pragma once

#include "platform/dialog_template.h"

namespace zavav {

// Template 102: the main dialog, every control in template order.
extern const DialogTemplate kMainDialogTemplate;

}  // namespace zavav
