#pragma once

#include "draw/device_context.h"

namespace zavav {

// The apparatus in fixed pixels, like the table picture: a frame of 640 x 340,
// the source in the middle of the beam, a detector at each end, and below them the
// tallies (left) and the chart of the running rate (right).
inline constexpr int kDeviceWidth = 640;
inline constexpr int kDeviceHeight = 340;

enum Side : int { kLeftSide, kRightSide };

inline constexpr int kBeamY = 100;
inline constexpr int kSourceX = kDeviceWidth / 2;
inline constexpr int kSourceRadius = 18;

// The detectors' boxes; the right one mirrors the left.
inline constexpr int kDetectorWidth = 170;
inline constexpr int kDetectorTop = 40;
inline constexpr int kDetectorBottom = 180;
inline constexpr int kDetectorMargin = 16;

constexpr int DetectorLeft(Side side) {
    return side == kLeftSide ? kDetectorMargin : kDeviceWidth - kDetectorMargin - kDetectorWidth;
}
constexpr int DetectorRight(Side side) {
    return DetectorLeft(side) + kDetectorWidth;
}
// The edge the beam enters by.
constexpr int DetectorPort(Side side) {
    return side == kLeftSide ? DetectorRight(side) : DetectorLeft(side);
}
// Outward from the source: -1 on the left, +1 on the right.
constexpr int Outward(Side side) {
    return side == kLeftSide ? -1 : 1;
}

// The lamps sit at the detector's outer end, up above down.
inline constexpr int kLampInset = 28;
inline constexpr int kLampRadius = 13;
inline constexpr int kLampUpY = 80;
inline constexpr int kLampDownY = 140;

// spin 0 is up, as in the table picture.
constexpr CPoint LampCenter(Side side, int spin) {
    const int x =
        side == kLeftSide ? DetectorLeft(side) + kLampInset : DetectorRight(side) - kLampInset;
    return {x, spin == 0 ? kLampUpY : kLampDownY};
}

// A point of a lamp's face clear of its arrow: where its colour shows.
constexpr CPoint LampFace(Side side, int spin) {
    const CPoint c = LampCenter(side, spin);
    return {c.x - kLampRadius / 2 - 1, c.y};
}

// The switch: a lever on a pivot near the detector's floor, swinging to three
// positions on an arc, 1 at the left, 2 straight up and 3 at the right.
inline constexpr int kPivotY = 160;
inline constexpr int kLeverLength = 30;
inline constexpr int kSwitchDotRadius = 4;
inline constexpr int kDigitScale = 2;  // the table picture's stroke digits, twice as large

constexpr CPoint Pivot(Side side) {
    return {side == kLeftSide ? DetectorLeft(side) + 112 : DetectorRight(side) - 112, kPivotY};
}
// Offsets along the arc for positions 0..2 at radius 1000 (angles 150, 90, 30 degrees).
inline constexpr int kArcX[3] = {-866, 0, 866};
inline constexpr int kArcY[3] = {-500, -1000, -500};

constexpr CPoint OnArc(Side side, int position, int radius) {
    const CPoint p = Pivot(side);
    return {p.x + kArcX[position] * radius / 1000, p.y + kArcY[position] * radius / 1000};
}
// The lever's tip and the dot of each position (0..2), and where its digit is centred.
constexpr CPoint LeverTip(Side side, int position) {
    return OnArc(side, position, kLeverLength);
}
constexpr CPoint SwitchDot(Side side, int position) {
    return OnArc(side, position, kLeverLength + 8);
}
constexpr CPoint SwitchDigit(Side side, int position) {
    return OnArc(side, position, kLeverLength + 26);
}

// The particles fly from beside the source to just outside each detector's port;
// the instruction set rides above each of them in a row of the legend's boxes.
inline constexpr int kParticleRadius = 6;
inline constexpr int kParticleStart = 30;  // from the source's centre
inline constexpr int kParticleStop = 28;   // before the port
inline constexpr int kSetBoxTop = kBeamY - 36;
inline constexpr int kSetNumberGap = 14;  // from the boxes' left edge to the set number's

// The phases of a trial: the pair waits at the source, flies, and is measured.
inline constexpr double kLeavePhase = 0.1;
inline constexpr double kArrivePhase = 0.6;

// The unlike mark, under the source.
inline constexpr int kUnlikeMarkTop = 142;
inline constexpr int kUnlikeMarkSize = 22;

// The tallies' lines and the chart of the running rate: trials 1..1000 across,
// rates kChartRateLow..kChartRateHigh (hundredths) up; rates beyond sit on the edge.
inline constexpr int kTallyLeft = 24;
inline constexpr int kTallyTop = 232;
inline constexpr int kTallyPitch = 30;
inline constexpr int kChartLeft = 340;
inline constexpr int kChartRight = kDeviceWidth - kDetectorMargin;
inline constexpr int kChartTop = 214;
inline constexpr int kChartBottom = 310;
inline constexpr int kChartRateLow = 30;
inline constexpr int kChartRateHigh = 80;

}  // namespace zavav
