#pragma once

#include <span>

#include "draw/dialog_units.h"
#include "platform/win_types.h"

namespace zavav {

enum class ControlKind {
    kPushButton,
    kDefPushButton,
    kAutoRadioButton,
    kEdit,
    kStaticText,
    kGroupBox,
    kWhiteRect,   // a static that shows a plain white rectangle
    kStaticIcon,  // a static that shows the program's icon
};

// Style flags of a control in a template.
enum ControlFlag : unsigned {
    kVisible = 1u << 0,
    kGroup = 1u << 1,  // begins a new group (radio groups run to the next one)
    kTabStop = 1u << 2,
    kReadOnly = 1u << 3,
    kCentred = 1u << 4,
    kBorder = 1u << 5,
    kAutoScroll = 1u << 6,  // the toolkit's line edits scroll anyway: nothing to build
    kNoPrefix = 1u << 7,    // labels are plain text, '&' shows as is: nothing to build
};

inline constexpr int kNoId = -1;

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;  // UTF-8; for a static icon, unused
    DluRect rect;
    unsigned flags;
    HICON (*icon)() = nullptr;  // for a static icon: the icon it shows
};

// A dialog template as data: what the dialog manager builds real controls from.
// Controls stand in template order, which is also tab order and radio-group order.
struct DialogTemplate {
    const char* caption;
    const char* fontName;
    int fontPoints;
    int width;  // dialog units
    int height;
    bool appWindow;  // a taskbar button of its own
    std::span<const ControlTemplate> controls;
};

}  // namespace zavav
