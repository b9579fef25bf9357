#pragma once

namespace zavav {

// The reference rates every rate chart and the explorer mark: 1/2 (no hidden
// variables), 5/9 and 2/3 (hidden variables without and with the uniform sets).
struct ReferenceRate {
    double rate;
    const char* label;
};
inline constexpr ReferenceRate kQuantumReference = {1.0 / 2, "1/2"};
inline constexpr ReferenceRate kFloorReference = {5.0 / 9, "5/9"};
inline constexpr ReferenceRate kAllSetsReference = {2.0 / 3, "2/3"};
inline constexpr ReferenceRate kReferenceRates[] = {kQuantumReference, kFloorReference,
                                                    kAllSetsReference};

}  // namespace zavav
