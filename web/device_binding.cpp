// What the page's apparatus view calls: the player (device/playback.h) that the
// script drives with the browser's frame clock, and the frame it shows drawn by the
// device module as canvas bytes, with what the frame shows for the script to write
// its texts at the module's places and its line in the page's language.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "device/description.h"
#include "device/device_frame.h"
#include "device/device_layout.h"
#include "device/playback.h"
#include "draw/surface_wnd.h"
#include "web/canvas_bytes.h"
#include "web/page_run.h"

namespace zavav {
namespace {

constexpr int kPartFields = 3;  // per part of the line: which, value, value2
constexpr int kMostParts = static_cast<int>(std::tuple_size_v<decltype(DeviceDescription::parts)>);
constexpr int kTextFields = 6;  // per text: which, x, y, align, value, value2
constexpr int kMostTexts = static_cast<int>(std::tuple_size_v<decltype(DeviceFrame::texts)>);

// The frame as whole numbers, at fixed places that web/device.js names alike.
enum Shown : int {
    kShownTrial,   // as the picture numbers it, 0..999
    kShownTrials,  // the tallies so far
    kShownUnlikeSoFar,
    kShownRateHundredths,
    kShownPlaying,
    kShownAtFirst,  // nothing to step back to
    kShownAtLast,   // nothing to step on to
    kShownPartCount,
    kShownParts,  // the line's parts, kMostParts places of kPartFields
    kShownTextCount = kShownParts + kMostParts * kPartFields,
    kShownTexts,  // then the texts, kTextFields each
};

struct DeviceState {
    Playback playback;
    CSurfaceWnd view{kDeviceWidth, kDeviceHeight};
    uint32_t rgba[kDeviceWidth * kDeviceHeight];  // the frame in the canvas's byte order
    int32_t shown[kShownTexts + kMostTexts * kTextFields];
};

// Large: static, never on the small wasm stack.
DeviceState& State() {
    static DeviceState state;
    return state;
}

Playback& Player() {
    return State().playback;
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

// The player's speeds in its order: trials per second, 0 for "instant".
EMSCRIPTEN_KEEPALIVE int zavav_device_speed_count() {
    return static_cast<int>(Playback::kSpeeds.size());
}

EMSCRIPTEN_KEEPALIVE int zavav_device_speed(int index) {
    return index >= 0 && index < zavav_device_speed_count() ? Playback::kSpeeds[index] : 0;
}

EMSCRIPTEN_KEEPALIVE int zavav_device_speed_index() {
    return Player().SpeedIndex();
}

// The player's commands, as device/playback.h gives them. A trial as typed may be
// any number: it is kept to the run's trials before it is made whole.
EMSCRIPTEN_KEEPALIVE void zavav_device_go_to(double trial) {
    if (std::isnan(trial)) {
        return;
    }
    Player().GoTo(static_cast<int>(std::clamp(trial, -1.0, 1.0 * kTrialCount)));
}

EMSCRIPTEN_KEEPALIVE void zavav_device_step_by(int trials) {
    Player().StepBy(trials);
}

EMSCRIPTEN_KEEPALIVE void zavav_device_toggle_play() {
    if (PageDeviceRun()) {
        Player().TogglePlay();
    }
}

EMSCRIPTEN_KEEPALIVE void zavav_device_set_speed(int index) {
    Player().SetSpeedIndex(index);
}

// The browser's time since the last frame, in seconds.
EMSCRIPTEN_KEEPALIVE void zavav_device_advance(double seconds) {
    Player().Advance(seconds);
}

// Draws the frame the player shows of the page's last run. Returns the frame's
// figures (the Shown places), or null before the first run. The pixels wait in
// zavav_device_rgba().
EMSCRIPTEN_KEEPALIVE const int32_t* zavav_device_show() {
    const std::optional<DeviceRun> run = PageDeviceRun();
    if (!run) {
        return nullptr;
    }
    DeviceState& s = State();
    const PlaybackFrame at = s.playback.Shown();
    CDC* dc = s.view.GetDC();
    const DeviceFrame f = DrawDeviceFrame(*dc, *run, at.trial, at.phase);
    s.view.ReleaseDC(dc);
    ToCanvasBytes(s.view.Pixels(), s.rgba);

    int32_t* out = s.shown;
    out[kShownTrial] = f.trial;
    out[kShownTrials] = f.tallies.trials;
    out[kShownUnlikeSoFar] = f.tallies.unlike;
    out[kShownRateHundredths] = f.tallies.rateHundredths;
    out[kShownPlaying] = s.playback.Playing() ? 1 : 0;
    out[kShownAtFirst] = s.playback.AtFirst() ? 1 : 0;
    out[kShownAtLast] = s.playback.AtLast() ? 1 : 0;
    const DeviceDescription d = Describe(f);
    out[kShownPartCount] = d.partCount;
    for (int k = 0; k < d.partCount; ++k) {
        int32_t* part = out + kShownParts + k * kPartFields;
        part[0] = static_cast<int32_t>(d.parts[k].part);
        part[1] = d.parts[k].value;
        part[2] = d.parts[k].value2;
    }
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
