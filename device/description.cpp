#include "device/description.h"

#include "device/device_layout.h"

namespace zavav {

DeviceDescription Describe(const DeviceFrame& f) {
    DeviceDescription d;
    d.trial = f.trial;
    auto add = [&d](DescriptionPart part, int value = 0, int value2 = 0) {
        d.parts[d.partCount++] = {part, value, value2};
    };
    if (f.hasSets) {
        add(DescriptionPart::kSet, f.instructionSet + 1);
    }
    add(DescriptionPart::kSettings, f.setting[kLeftSide] + 1, f.setting[kRightSide] + 1);
    if (f.movedFrom >= 0) {
        add(DescriptionPart::kMoved, f.movedFrom + 1);
    }
    if (f.measured) {
        add(DescriptionPart::kSpins, f.spin[kLeftSide], f.spin[kRightSide]);
        add(f.unlike ? DescriptionPart::kUnlike : DescriptionPart::kLike);
    } else {
        add(DescriptionPart::kInFlight);
    }
    return d;
}

}  // namespace zavav
