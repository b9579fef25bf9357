#pragma once

#include "language/translatable.h"

namespace zavav {

// The context of the texts the dialog manager shows: templates, system menus
// and the messages of the data exchange. Markers spell it out as "Dialog", since
// lupdate reads the source text and not this constant.
inline constexpr char kDialogTextContext[] = "Dialog";

}  // namespace zavav
