#pragma once

#include "platform/dialog_template.h"

namespace zavav {

// The main dialog's template, every control in template order.
extern const DialogTemplate kMainDialogTemplate;

}  // namespace zavav
