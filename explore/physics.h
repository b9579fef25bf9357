#pragma once

#include <cmath>

namespace zavav {

// Internal to explore/.

// cos of an angle in degrees; reduced first, so that any finite angle works.
inline double CosDegrees(double degrees) {
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
    return std::cos(std::fmod(degrees, 360.0) * kRadiansPerDegree);
}

// The singlet's chance of unlike spins for settings at these angles: cos²(Δ/2).
inline double UnlikeChance(double angleL, double angleR) {
    return (1 + CosDegrees(angleL - angleR)) / 2;
}

}  // namespace zavav
