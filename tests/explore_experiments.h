// Experiments and tolerances the explorer's tests share.
#pragma once

#include "explore/predict.h"

namespace zavav {

// For values that exact arithmetic gives, up to rounding.
inline constexpr double kExact = 1e-12;

// An experiment off the defaults: uneven weights, odd angles, lost particles.
inline Experiment Skewed() {
    Experiment e;
    e.angles = {10, 75.5, 200};
    e.leftWeights = {0.5, 0.2, 0.3};
    e.rightWeights = {1, 3, 2};
    e.efficiency = 0.8;
    e.setWeights = {0.3, 1, 0, 2, 0, 0.5, 1, 0.1};
    return e;
}

}  // namespace zavav
