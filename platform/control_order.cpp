#include "platform/control_order.h"

namespace zavav {

bool IsTabStop(const ControlTemplate& control) {
    return (control.flags & kVisible) && (control.flags & kTabStop);
}

std::size_t IndexOfId(std::span<const ControlTemplate> controls, int id) {
    std::size_t index = 0;
    while (index < controls.size() && controls[index].id != id) {
        ++index;
    }
    return index;
}

std::size_t GroupStart(std::span<const ControlTemplate> controls, std::size_t index) {
    for (std::size_t k = index + 1; k-- > 0;) {
        if (controls[k].flags & kGroup) {
            return k;
        }
    }
    return 0;
}

std::vector<int> RadioGroupFrom(std::span<const ControlTemplate> controls, std::size_t first) {
    std::vector<int> ids;
    for (std::size_t k = first; k < controls.size(); ++k) {
        if (k > first && (controls[k].flags & kGroup)) {
            break;
        }
        if (controls[k].kind == ControlKind::kAutoRadioButton) {
            ids.push_back(controls[k].id);
        }
    }
    return ids;
}

}  // namespace zavav
