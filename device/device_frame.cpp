#include "device/device_frame.h"

#include <algorithm>
#include <cmath>

#include "device/device_layout.h"
#include "device/shapes.h"
#include "picture/glyphs.h"
#include "picture/layout.h"
#include "picture/squares.h"
#include "sim/instruction_sets.h"

namespace zavav {

namespace {

constexpr COLORREF kBackground = RGB(250, 250, 247);
constexpr COLORREF kInk = RGB(35, 38, 46);
constexpr COLORREF kMuted = RGB(165, 170, 182);
constexpr COLORREF kBeam = RGB(214, 218, 228);
constexpr COLORREF kDetectorFill = RGB(232, 238, 247);
constexpr COLORREF kDetectorEdge = RGB(72, 86, 112);
constexpr COLORREF kSourceRim = RGB(196, 120, 20);
constexpr COLORREF kSourceFill = RGB(255, 192, 64);
constexpr COLORREF kSourceGlow = RGB(255, 232, 168);
constexpr COLORREF kParticle = RGB(44, 74, 168);
constexpr COLORREF kLampRim = RGB(96, 100, 110);
constexpr COLORREF kLampOff = RGB(218, 221, 228);
constexpr COLORREF kLampLit[2] = {RGB(236, 84, 52), RGB(52, 124, 236)};  // up, down
constexpr COLORREF kLampGlow[2] = {RGB(252, 206, 192), RGB(194, 216, 252)};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRead = RGB(236, 140, 0);  // the answer a detector reads; the moved setting
constexpr COLORREF kMovedGhost = RGB(246, 196, 128);
constexpr COLORREF kUnlikeMark = RGB(206, 44, 44);
constexpr COLORREF kPanel = RGB(240, 242, 246);
constexpr COLORREF kChartEdge = RGB(150, 156, 168);
constexpr COLORREF kLongRunLine = RGB(20, 150, 90);

constexpr int kSetWidth = kSettingCount * kLegendBoxSize;

const GlyphTable& Glyphs() {
    static const GlyphTable glyphs = [] {
        GlyphTable g;
        InitGlyphs(g);
        return g;
    }();
    return glyphs;
}

// A stroke digit of the table picture, `scale` times as large, centred on (cx, cy).
void DrawDigit(CDC& dc, COLORREF color, int digit, int cx, int cy, int scale) {
    const int left = cx - kGlyphWidth * scale / 2;
    const int top = cy - kGlyphHeight * scale / 2;
    ForGlyphSegments(Glyphs(), digit, 0, 0, [&](int x1, int y1, int x2, int y2) {
        ThickLine(dc, color, left + x1 * scale, top + y1 * scale, left + x2 * scale,
                  top + y2 * scale, scale);
    });
}

// The table picture's spin arrow: 0 points up, 1 down.
void DrawArrow(CDC& dc, COLORREF color, int spin, CPoint c) {
    const int tip = spin == 0 ? c.y - 7 : c.y + 7;
    const int back = spin == 0 ? 4 : -4;
    ThickLine(dc, color, c.x, c.y - 7, c.x, c.y + 7, 2);
    ThickLine(dc, color, c.x, tip, c.x - 4, tip + back, 2);
    ThickLine(dc, color, c.x, tip, c.x + 4, tip + back, 2);
}

int ChartX(int trial) {
    return kChartLeft + (trial - 1) * (kChartRight - 1 - kChartLeft) / (kTrialCount - 1);
}

// Rates in hundredths (fractional) to rows, kept on the chart.
int ChartY(double hundredths) {
    const double t = (hundredths - kChartRateLow) / (kChartRateHigh - kChartRateLow);
    const int y =
        kChartBottom - 1 - static_cast<int>(std::lround(t * (kChartBottom - 1 - kChartTop)));
    return std::clamp(y, kChartTop, kChartBottom - 1);
}

void DrawDetector(CDC& dc, const DeviceFrame& f, Side side) {
    const int left = DetectorLeft(side);
    FillRect(dc, kDetectorFill, left, kDetectorTop, left + kDetectorWidth, kDetectorBottom);
    FrameRect(dc, kDetectorEdge, left, kDetectorTop, left + kDetectorWidth, kDetectorBottom, 2);
    const int port = DetectorPort(side);
    FillRect(dc, kBeam, port - 2, kBeamY - 8, port + 2, kBeamY + 9);

    for (int spin = 0; spin < 2; ++spin) {
        const CPoint c = LampCenter(side, spin);
        const bool lit = f.measured && f.spin[side] == spin;
        if (lit) {
            FillDisc(dc, kLampGlow[spin], c.x, c.y, kLampRadius + 5);
        }
        FillDisc(dc, kLampRim, c.x, c.y, kLampRadius);
        FillDisc(dc, lit ? kLampLit[spin] : kLampOff, c.x, c.y, kLampRadius - 2);
        DrawArrow(dc, lit ? kWhite : kMuted, spin, c);
    }

    const CPoint pivot = Pivot(side);
    if (side == kRightSide && f.movedFrom >= 0) {
        const CPoint was = LeverTip(side, f.movedFrom);
        ThickLine(dc, kMovedGhost, pivot.x, pivot.y, was.x, was.y, 3);
    }
    for (int position = 0; position < kSettingCount; ++position) {
        const bool chosen = f.setting[side] == position;
        const bool moved = side == kRightSide && f.movedFrom == position;
        const CPoint dot = SwitchDot(side, position);
        FillDisc(dc, chosen ? kInk : moved ? kRead : kMuted, dot.x, dot.y, kSwitchDotRadius);
        const CPoint digit = SwitchDigit(side, position);
        DrawDigit(dc, chosen ? kInk : kMuted, position + 1, digit.x, digit.y, kDigitScale);
    }
    const CPoint tip = LeverTip(side, f.setting[side]);
    ThickLine(dc, kInk, pivot.x, pivot.y, tip.x, tip.y, 3);
    FillDisc(dc, kInk, pivot.x, pivot.y, 5);
}

// The legend's row of the pair's set, centred over the particle; once measured,
// the answer each detector reads is ringed.
void DrawSet(CDC& dc, const DeviceFrame& f, Side side) {
    const int left = f.particleX[side] - kSetWidth / 2;
    const int top = kSetBoxTop;
    FillRect(dc, kWhite, left, top, left + kSetWidth, top + kLegendBoxSize);
    // The legend's own strokes: its box lines and answer squares, last points left out.
    CPen ink(kInk);
    CPen* old = dc.SelectObject(&ink);
    auto line = [&dc](int x1, int y1, int x2, int y2) {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    };
    const int right = left + kSetWidth;
    const int bottom = top + kLegendBoxSize;
    line(left, top, right, top);
    line(left, bottom, right, bottom);
    for (int x = left; x <= right; x += kLegendBoxSize) {
        line(x, top, x, bottom);
    }
    for (int k = 0; k < kSettingCount; ++k) {
        ForSquareSegments(InstructionSetTable[f.instructionSet][k],
                          left + k * kLegendBoxSize + kLegendSquareInset, top + kLegendSquareInset,
                          line);
    }
    dc.SelectObject(old);
    DrawDigit(dc, kInk, f.instructionSet + 1, left - kSetNumberGap + kGlyphWidth / 2,
              top + kLegendBoxSize / 2, 1);
    if (f.measured) {
        const int box = left + f.setting[side] * kLegendBoxSize;
        FrameRect(dc, kRead, box - 2, top - 2, box + kLegendBoxSize + 3, top + kLegendBoxSize + 3,
                  2);
    }
}

// No plan: the sign of the empty set riding where a set would.
void DrawNoPlan(CDC& dc, const DeviceFrame& f, Side side) {
    const int x = f.particleX[side];
    const int y = kSetBoxTop + kLegendBoxSize / 2;
    FillDisc(dc, kMuted, x, y, 8);
    FillDisc(dc, kBackground, x, y, 6);
    ThickLine(dc, kMuted, x - 9, y + 9, x + 9, y - 9, 2);
}

void DrawChart(CDC& dc, const DeviceRun& run, const DeviceFrame& f) {
    FillRect(dc, kWhite, kChartLeft, kChartTop, kChartRight, kChartBottom);
    FrameRect(dc, kChartEdge, kChartLeft - 1, kChartTop - 1, kChartRight + 1, kChartBottom + 1);
    const int longRunY = ChartY(100.0 * f.longRun.numerator / f.longRun.denominator);
    DashedRow(dc, kLongRunLine, longRunY, kChartLeft, kChartRight, 6);
    DashedRow(dc, kLongRunLine, longRunY + 1, kChartLeft, kChartRight, 6);
    if (f.tallies.trials == 0) {
        return;
    }
    CPen pen(kParticle);
    CPen* old = dc.SelectObject(&pen);
    int unlike = 0;
    int x = 0;
    int y = 0;
    for (int i = 1; i <= f.tallies.trials; ++i) {
        unlike += run.table.unlike[i - 1] == 1 ? 1 : 0;
        x = ChartX(i);
        y = ChartY(100.0 * unlike / i);
        if (i == 1) {
            dc.MoveTo(x, y);
        } else {
            dc.LineTo(x, y);
        }
    }
    dc.SelectObject(old);
    FillDisc(dc, kParticle, x, y, 3);
}

void AddText(DeviceFrame& f, DeviceText text, int x, int y, TextAlign align, int value = 0,
             int value2 = 0) {
    if (f.textCount < static_cast<int>(f.texts.size())) {
        f.texts[f.textCount++] = {text, x, y, align, value, value2};
    }
}

}  // namespace

CPoint SetSquareCenter(int particleX, int setting) {
    const int left = particleX - kSetWidth / 2 + setting * kLegendBoxSize + kLegendSquareInset;
    return {left + kSquareSize / 2, kSetBoxTop + kLegendSquareInset + kSquareSize / 2};
}

DeviceFrame DescribeFrame(const DeviceRun& run, int trial, double phase) {
    DeviceFrame f;
    f.trial = std::clamp(trial, 0, kTrialCount - 1);
    f.phase = std::isnan(phase) ? 0 : std::clamp(phase, 0.0, 1.0);
    f.measured = f.phase >= kArrivePhase;
    const int i = f.trial;
    const TrialTable& t = run.table;
    f.setting[kLeftSide] = t.measureL[i] % kSettingCount;
    f.setting[kRightSide] = t.measureR[i] % kSettingCount;
    f.spin[kLeftSide] = t.spinL[i] != 0 ? 1 : 0;
    f.spin[kRightSide] = t.spinR[i] != 0 ? 1 : 0;
    f.unlike = t.unlike[i] == 1;
    f.hasSets = run.choices.model == Model::kHidden;
    f.instructionSet = t.common[i] % kInstructionSetCount;
    if (run.choices.model == Model::kQuantum && run.moves.moved[i] != 0) {
        f.movedFrom = (f.setting[kRightSide] + kSettingCount - 1) % kSettingCount;
    }
    f.longRun = LongRunRate(run.choices);
    f.tallies = TallyFirst(t, f.measured ? f.trial + 1 : f.trial);

    const double flight =
        std::clamp((f.phase - kLeavePhase) / (kArrivePhase - kLeavePhase), 0.0, 1.0);
    for (Side side : {kLeftSide, kRightSide}) {
        const int distance =
            std::abs(DetectorPort(side) - kSourceX) - kParticleStart - kParticleStop;
        const int along = kParticleStart + static_cast<int>(std::lround(flight * distance));
        f.particleX[side] = kSourceX + Outward(side) * along;
    }

    constexpr int kNameY = kDetectorTop - 14;
    AddText(f, DeviceText::kTrial, kSourceX, 14, TextAlign::kCenter, f.trial);
    AddText(f, DeviceText::kLeftDetector, DetectorLeft(kLeftSide) + kDetectorWidth / 2, kNameY,
            TextAlign::kCenter);
    AddText(f, DeviceText::kRightDetector, DetectorLeft(kRightSide) + kDetectorWidth / 2, kNameY,
            TextAlign::kCenter);
    AddText(f, DeviceText::kSource, kSourceX, kBeamY + kSourceRadius + 12, TextAlign::kCenter);
    if (!f.hasSets) {
        for (Side side : {kLeftSide, kRightSide}) {
            AddText(f, DeviceText::kNoPlan, f.particleX[side], kSetBoxTop - 12, TextAlign::kCenter);
        }
    }
    if (f.movedFrom >= 0) {
        AddText(f, DeviceText::kMoved, DetectorLeft(kRightSide) + kDetectorWidth / 2,
                kDetectorBottom + 12, TextAlign::kCenter, f.movedFrom + 1,
                f.setting[kRightSide] + 1);
    }
    if (f.measured && f.unlike) {
        AddText(f, DeviceText::kUnlike, kSourceX, kUnlikeMarkTop + kUnlikeMarkSize + 12,
                TextAlign::kCenter);
    }
    AddText(f, DeviceText::kTrials, kTallyLeft, kTallyTop, TextAlign::kLeft, f.tallies.trials);
    AddText(f, DeviceText::kUnlikeTrials, kTallyLeft, kTallyTop + kTallyPitch, TextAlign::kLeft,
            f.tallies.unlike);
    AddText(f, DeviceText::kRate, kTallyLeft, kTallyTop + 2 * kTallyPitch, TextAlign::kLeft,
            f.tallies.rateHundredths);
    const int axisX = kChartLeft - 6;
    AddText(f, DeviceText::kLongRun, axisX,
            ChartY(100.0 * f.longRun.numerator / f.longRun.denominator), TextAlign::kRight,
            f.longRun.numerator, f.longRun.denominator);
    AddText(f, DeviceText::kChartHigh, axisX, kChartTop, TextAlign::kRight, kChartRateHigh);
    AddText(f, DeviceText::kChartLow, axisX, kChartBottom - 1, TextAlign::kRight, kChartRateLow);
    AddText(f, DeviceText::kChartFirst, kChartLeft, kChartBottom + 11, TextAlign::kLeft, 1);
    AddText(f, DeviceText::kChartLast, kChartRight, kChartBottom + 11, TextAlign::kRight,
            kTrialCount);
    return f;
}

void DrawFrame(CDC& dc, const DeviceRun& run, const DeviceFrame& f) {
    FillRect(dc, kBackground, 0, 0, kDeviceWidth, kDeviceHeight);
    FillRect(dc, kPanel, kDetectorMargin, kChartTop - 8, kChartLeft - 44, kChartBottom + 4);

    FillRect(dc, kBeam, DetectorPort(kLeftSide), kBeamY - 1, DetectorPort(kRightSide), kBeamY + 2);
    if (f.phase < kLeavePhase) {
        FillDisc(dc, kSourceGlow, kSourceX, kBeamY, kSourceRadius + 7);
    }
    FillDisc(dc, kSourceRim, kSourceX, kBeamY, kSourceRadius);
    FillDisc(dc, kSourceFill, kSourceX, kBeamY, kSourceRadius - 3);

    for (Side side : {kLeftSide, kRightSide}) {
        DrawDetector(dc, f, side);
    }
    for (Side side : {kLeftSide, kRightSide}) {
        FillDisc(dc, kParticle, f.particleX[side], kBeamY, kParticleRadius);
        if (f.hasSets) {
            DrawSet(dc, f, side);
        } else {
            DrawNoPlan(dc, f, side);
        }
    }

    if (f.measured && f.unlike) {
        // The table picture's unlike box, with "not equal" inside.
        const int left = kSourceX - kUnlikeMarkSize / 2;
        const int right = left + kUnlikeMarkSize;
        const int top = kUnlikeMarkTop;
        const int mid = top + kUnlikeMarkSize / 2;
        FrameRect(dc, kUnlikeMark, left, top, right, top + kUnlikeMarkSize, 2);
        ThickLine(dc, kUnlikeMark, left + 6, mid - 3, right - 7, mid - 3, 2);
        ThickLine(dc, kUnlikeMark, left + 6, mid + 3, right - 7, mid + 3, 2);
        ThickLine(dc, kUnlikeMark, left + 13, top + 5, left + 8, top + kUnlikeMarkSize - 6, 2);
    }

    DrawChart(dc, run, f);
}

DeviceFrame DrawDeviceFrame(CDC& dc, const DeviceRun& run, int trial, double phase) {
    const DeviceFrame frame = DescribeFrame(run, trial, phase);
    DrawFrame(dc, run, frame);
    return frame;
}

}  // namespace zavav
