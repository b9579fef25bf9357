#pragma once

#include <array>

#include "device/run_view.h"
#include "draw/device_context.h"

namespace zavav {

// The texts of a frame. The module draws no text: it names each text and where it
// stands, and the host writes it in the interface language.
enum class DeviceText {
    kTrial,         // "trial N": value N, as the picture numbers it (0..999)
    kSource,        // the source's name
    kLeftDetector,  // the detectors' names
    kRightDetector,
    kMoved,         // the right setting was moved on: value as drawn, value2 after (1..3)
    kNoPlan,        // the pair carries no instruction set (one under each particle)
    kUnlike,        // the spins differ
    kTrials,        // trials so far: value
    kUnlikeTrials,  // unlike trials so far: value
    kRate,          // the rate so far: value in hundredths
    kLongRun,       // the long-run rate's line: value / value2
    kChartHigh,     // the chart's rate axis, top and bottom: value in hundredths
    kChartLow,
    kChartFirst,  // the chart's axis of trials counted, 1 and 1000: value
    kChartLast,
};

enum class TextAlign { kLeft, kCenter, kRight };

// (x, y) is the middle of the text's line; x is its left end, centre or right end.
// The frame leaves lines 14 pixels tall.
struct TextPlace {
    DeviceText text;
    int x;
    int y;
    TextAlign align;
    int value = 0;
    int value2 = 0;
};

// Everything a frame shows, computed without drawing: what the host writes, reads
// out (the accessible line) or tests.
struct DeviceFrame {
    int trial = 0;          // 0..999, as the picture numbers it
    double phase = 0;       // 0..1
    bool measured = false;  // the particles have arrived: lamps lit, trial tallied
    int setting[2] = {};    // 0..2 by Side; the right one after any move
    int spin[2] = {};       // 0 up, 1 down
    bool unlike = false;
    bool hasSets = false;    // hidden variables: the pair carries `instructionSet`
    int instructionSet = 0;  // 0..7
    int movedFrom = -1;      // the right setting as drawn (0..2) when it was moved on
    int particleX[2] = {};   // by Side, on the beam
    Fraction longRun = {1, 2};
    Tallies tallies;  // the trials before this one, and this one once measured

    std::array<TextPlace, 16> texts{};
    int textCount = 0;
};

// The frame of `trial` (0..999, clamped) at `phase` (0..1, clamped) of a run.
DeviceFrame DescribeFrame(const DeviceRun& run, int trial, double phase);
// Draws the frame over the whole kDeviceWidth x kDeviceHeight area from (0, 0).
void DrawFrame(CDC& dc, const DeviceRun& run, const DeviceFrame& frame);
// Both at once.
DeviceFrame DrawDeviceFrame(CDC& dc, const DeviceRun& run, int trial, double phase);

// Where the middle of the answer square for `setting` (0..2) of the set riding
// above a particle at x lies: the point tests and hosts look at.
CPoint SetSquareCenter(int particleX, int setting);

}  // namespace zavav
