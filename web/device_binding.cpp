// What the page's apparatus view calls: frames of the page's last run drawn by the
// device module, as canvas bytes, and what each frame shows, for the script to
// write its texts at the module's places and to read out the trial.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "device/device_frame.h"
#include "device/device_layout.h"
#include "platform/surface_wnd.h"
#include "web/canvas_bytes.h"
#include "web/page_run.h"

namespace zavav {
namespace {

// The frame as whole numbers, at fixed places that web/device.js names alike.
enum Shown : int {
    kShownTrial,
    kShownMeasured,
    kShownSettingL,  // 0..2
    kShownSettingR,  // after any move
    kShownSpinL,     // 0 up, 1 down
    kShownSpinR,
    kShownUnlike,
    kShownHasSets,
    kShownSet,        // 0..7
    kShownMovedFrom,  // -1, or the right setting as drawn
    kShownTrials,     // the tallies so far
    kShownUnlikeSoFar,
    kShownRateHundredths,
    kShownTextCount,
    kShownTexts,  // then per text: which, x, y, align, value, value2
};
constexpr int kTextFields = 6;
constexpr int kMostTexts = static_cast<int>(std::tuple_size_v<decltype(DeviceFrame::texts)>);

struct DeviceState {
    CSurfaceWnd view{kDeviceWidth, kDeviceHeight};
    uint32_t rgba[kDeviceWidth * kDeviceHeight];  // the frame in the canvas's byte order
    int32_t shown[kShownTexts + kMostTexts * kTextFields];
};

// Large: static, never on the small wasm stack.
DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace
}  // namespace zavav

using namespace zavav;

extern "C" {

EMSCRIPTEN_KEEPALIVE int zavav_device_width() {
    return kDeviceWidth;
}

EMSCRIPTEN_KEEPALIVE int zavav_device_height() {
    return kDeviceHeight;
}

// 1 once the page has run: before that there is no frame to draw.
EMSCRIPTEN_KEEPALIVE int zavav_device_has_run() {
    return PageDeviceRun() ? 1 : 0;
}

// Draws `trial` (1..1000) at `phase` (0..1) of the page's last run, both clamped as
// the module clamps them. Returns the frame's figures (the Shown places), or null
// before the first run. The pixels wait in zavav_device_rgba().
EMSCRIPTEN_KEEPALIVE const int32_t* zavav_device_draw(int trial, double phase) {
    const std::optional<DeviceRun> run = PageDeviceRun();
    if (!run) {
        return nullptr;
    }
    DeviceState& s = State();
    CDC* dc = s.view.GetDC();
    const DeviceFrame f = DrawDeviceFrame(*dc, *run, trial, phase);
    s.view.ReleaseDC(dc);
    ToCanvasBytes(s.view.Pixels(), s.rgba);

    int32_t* out = s.shown;
    out[kShownTrial] = f.trial;
    out[kShownMeasured] = f.measured ? 1 : 0;
    out[kShownSettingL] = f.setting[kLeftSide];
    out[kShownSettingR] = f.setting[kRightSide];
    out[kShownSpinL] = f.spin[kLeftSide];
    out[kShownSpinR] = f.spin[kRightSide];
    out[kShownUnlike] = f.unlike ? 1 : 0;
    out[kShownHasSets] = f.hasSets ? 1 : 0;
    out[kShownSet] = f.instructionSet;
    out[kShownMovedFrom] = f.movedFrom;
    out[kShownTrials] = f.tallies.trials;
    out[kShownUnlikeSoFar] = f.tallies.unlike;
    out[kShownRateHundredths] = f.tallies.rateHundredths;
    out[kShownTextCount] = f.textCount;
    for (int k = 0; k < f.textCount; ++k) {
        const TextPlace& t = f.texts[k];
        int32_t* text = out + kShownTexts + k * kTextFields;
        text[0] = static_cast<int32_t>(t.text);
        text[1] = t.x;
        text[2] = t.y;
        text[3] = static_cast<int32_t>(t.align);
        text[4] = t.value;
        text[5] = t.value2;
    }
    return out;
}

// The last frame drawn: bytes R, G, B, A per pixel, row by row.
EMSCRIPTEN_KEEPALIVE const uint8_t* zavav_device_rgba() {
    return reinterpret_cast<const uint8_t*>(State().rgba);
}

}  // extern "C"
