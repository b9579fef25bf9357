#pragma once

#include <array>

#include "device/device_frame.h"

namespace zavav {

// The parts of the line under the apparatus, in the order it says them. Each host
// writes a part's words in its language and joins them; the values are as the
// picture writes them (sets and settings from 1, spins 0 up and 1 down).
enum class DescriptionPart {
    kSet,       // the pair's instruction set: value 1..8
    kSettings,  // the settings, left value and right value2 (after any move), 1..3
    kMoved,     // the right setting was moved on from value (1..3)
    kSpins,     // the spins, left value and right value2
    kUnlike,    // the spins differ
    kLike,      // the spins agree
    kInFlight,  // not measured yet
};

struct DescriptionItem {
    DescriptionPart part = DescriptionPart::kSettings;
    int value = 0;
    int value2 = 0;
};

// What the line says of a frame: its trial, as the picture numbers it (0..999), then
// its parts.
struct DeviceDescription {
    int trial = 0;
    std::array<DescriptionItem, 5> parts{};
    int partCount = 0;
};

DeviceDescription Describe(const DeviceFrame& frame);

}  // namespace zavav
