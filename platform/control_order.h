#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/dialog_template.h"

namespace zavav {

// Walks over a template's controls. Controls stand in template order, which is
// also tab order; a control with kGroup begins a group that runs up to the next
// such control.

// Whether the control is in the tab order: visible and a tab stop.
bool IsTabStop(const ControlTemplate& control);

// The index of the control with this id; controls.size() when there is none.
std::size_t IndexOfId(std::span<const ControlTemplate> controls, int id);

// The index of the first control of the group that holds the control at index.
std::size_t GroupStart(std::span<const ControlTemplate> controls, std::size_t index);

// The ids of the radio buttons from the control at first up to the next control
// that begins a group, in template order: one radio group when first begins it.
std::vector<int> RadioGroupFrom(std::span<const ControlTemplate> controls, std::size_t first);

// The stops of the Tab key, in template order: the index of every tab stop, and of
// every visible radio button that begins a group, which stands for its group (Tab
// lands on the group's checked button). The template's radio buttons carry no tab
// stop of their own, which would leave them out of reach of the keyboard.
std::vector<std::size_t> TabChain(std::span<const ControlTemplate> controls);

}  // namespace zavav
