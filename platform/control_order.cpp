/*
 * Answers questions of order and grouping by plain scans over the template's controls. Only ids,
 * kinds and flags are read, so the results do not depend on the state of any widget.
 */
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
    // Testing before the decrement lets the unsigned k reach 0 without wrapping: index 2 visits 2,
    // 1 and 0. The index must be less than controls.size().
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
        // The control at first usually carries kGroup itself and must not end its own group. When
        // first is controls.size(), the loop never runs and the list is empty.
        if (k > first && (controls[k].flags & kGroup)) {
            break;
        }
        if (controls[k].kind == ControlKind::kAutoRadioButton) {
            ids.push_back(controls[k].id);
        }
    }
    return ids;
}

std::vector<std::size_t> TabChain(std::span<const ControlTemplate> controls) {
    std::vector<std::size_t> chain;
    for (std::size_t k = 0; k < controls.size(); ++k) {
        const ControlTemplate& c = controls[k];
        const bool groupStart =
            c.kind == ControlKind::kAutoRadioButton && (c.flags & kVisible) && (c.flags & kGroup);
        if (IsTabStop(c) || groupStart) {
            chain.push_back(k);
        }
    }
    return chain;
}

}  // namespace zavav
