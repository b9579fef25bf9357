// What the web page calls: the main dialog's state and its handlers' sequences of
// calls into the model and the picture, as plain C functions for JavaScript. The
// page owns the controls; after every call it reads the fields back, as the dialog
// writes its members to its controls. It also reads for the page what people type
// and link: the address and the lab's numbers.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "device/run_view.h"
#include "draw/surface_wnd.h"
#include "numbers/read_number.h"
#include "picture/glyphs.h"
#include "picture/layout.h"
#include "picture/model_rows.h"
#include "picture/page.h"
#include "picture/segment_list.h"
#include "sim/run.h"
#include "version.h"
#include "web/binding.h"
#include "web/canvas_bytes.h"
#include "web/page_address.h"
#include "web/page_run.h"

namespace zavav {
namespace {

struct PageState {
    CSurfaceWnd picture{kPictureWidth, kPictureHeight};
    SegmentList segments;
    GlyphTable glyphs;
    RunState run;
    int page = 0;                     // the page on the screen, 0..kLastPage
    Model runModel = Model::kHidden;  // the model the pages on the screen belong to
    RunChoices runChoices;            // the last run's, for the apparatus view
    RightSettingMoves moves;          // the last run's, recorded as it ran
    bool hasRun = false;
    uint32_t rgba[kPictureWidth * kPictureHeight];  // the picture in the canvas's byte order
    char rate[32];
    PageAddress address;  // the last address read
    uint64_t number = 0;  // the last number read
    double decimal = 0;   // the last decimal read

    PageState() { InitGlyphs(glyphs); }
    TablePicture Picture() { return {picture, segments, glyphs, run.table}; }
};

// Large (the table, the segments and two copies of the picture): static, like the
// dialog's members, never on the small wasm stack.
PageState& State() {
    static PageState state;
    return state;
}

int TurnPage(bool (*step)(int& page)) {
    PageState& s = State();
    if (!step(s.page)) {
        return 0;
    }
    ShowPage(s.Picture(), s.page, s.runModel);
    return 1;
}

}  // namespace

std::optional<DeviceRun> PageDeviceRun() {
    PageState& s = State();
    if (!s.hasRun) {
        return std::nullopt;
    }
    return DeviceRun{s.run.table, s.runChoices, s.moves};
}

}  // namespace zavav

using namespace zavav;

extern "C" {

// The seed of a run that no link pins: the calendar time in seconds, as the desktop takes it.
EMSCRIPTEN_KEEPALIVE uint32_t zavav_clock_seed() {
    return CalendarSeconds();
}

// The run button: reset, page 0 with its rows between the model steps, statistics, flush.
// The choices are the places of the checked radio buttons (web/binding.h).
EMSCRIPTEN_KEEPALIVE void zavav_run(uint32_t seed, int model, int sets) {
    PageState& s = State();
    const RunChoices choices = ChoicesAt(model, sets);
    s.runModel = choices.model;
    s.runChoices = choices;
    s.page = 0;
    MoveRecorder recorder(s.run.table, s.moves);
    RunWithPicture(s.run, seed, choices, s.Picture(), &recorder);
    s.hasRun = true;
}

// The arrows: 1 when the page moved and was drawn, 0 at either end.
EMSCRIPTEN_KEEPALIVE int zavav_prev_page() {
    return TurnPage(StepPageBack);
}

EMSCRIPTEN_KEEPALIVE int zavav_next_page() {
    return TurnPage(StepPageForward);
}

// A changed option: without hidden variables there is no common variable to count,
// so its field empties, as the dialog's option watch does.
EMSCRIPTEN_KEEPALIVE void zavav_options_changed(int model) {
    if (ChoicesAt(model, 0).model == Model::kQuantum) {
        State().run.results.commonCounts.Clear();
    }
}

EMSCRIPTEN_KEEPALIVE int zavav_page_number() {
    return State().page;
}

// The five result fields in dialog order: common, left, right, unlike count, rate.
EMSCRIPTEN_KEEPALIVE const char* zavav_field(int index) {
    PageState& s = State();
    const RunResults& r = s.run.results;
    switch (index) {
        case 0:
            return r.commonCounts.c_str();
        case 1:
            return r.measureLCounts.c_str();
        case 2:
            return r.measureRCounts.c_str();
        case 3:
            return r.unlikeCount.c_str();
        case 4:
            std::snprintf(s.rate, sizeof s.rate, "%.*g", 15, r.unlikeRate);
            return s.rate;
        default:
            return "";
    }
}

EMSCRIPTEN_KEEPALIVE int zavav_picture_width() {
    return kPictureWidth;
}

EMSCRIPTEN_KEEPALIVE int zavav_picture_height() {
    return kPictureHeight;
}

// The picture as the canvas takes it: bytes R, G, B, A per pixel, row by row.
EMSCRIPTEN_KEEPALIVE const uint8_t* zavav_picture_rgba() {
    PageState& s = State();
    ToCanvasBytes(s.picture.Pixels(), s.rgba);
    return reinterpret_cast<const uint8_t*>(s.rgba);
}

// The trials of the page on the screen, for the table that screen readers read in
// the picture's stead: a first line of the rows the run's model shows (PictureRow
// places), then a line per trial of its index and its stored common, measureL,
// measureR, varL, varR, spinL, spinR and unlike, all separated by spaces. In the
// out-box; returns its size, 0 before any run.
EMSCRIPTEN_KEEPALIVE int zavav_page_trials() {
    PageState& s = State();
    if (!s.hasRun) {
        return GiveText("");
    }
    std::string text;
    for (const ModelRow& row : PictureOf(s.runModel).rows) {
        text += std::to_string(static_cast<int>(row.row)) + ' ';
    }
    text += '\n';
    const TrialTable& t = s.run.table;
    const int first = s.page * kTrialsPerPage;
    for (int i = first; i < first + ColumnCount(s.page); ++i) {
        for (const int value :
             {i, int{t.common[i]}, int{t.measureL[i]}, int{t.measureR[i]}, int{t.varL[i]},
              int{t.varR[i]}, int{t.spinL[i]}, int{t.spinR[i]}, int{t.unlike[i]}}) {
            text += std::to_string(value) + ' ';
        }
        text += '\n';
    }
    return GiveText(std::move(text));
}

EMSCRIPTEN_KEEPALIVE const char* zavav_copyright() {
    return kCopyright;
}

// Reads the text in the in-box as the address's fragment (after the '#'). Returns
// the size of the parts it did not use, as the notice names them, in the out-box
// (0: none); the seed and the choices it pins follow.
EMSCRIPTEN_KEEPALIVE int zavav_address_read() {
    PageState& s = State();
    s.address = ReadPageAddress(TextIn());
    return GiveText(UnreadableText(s.address));
}

// -1 when the address pins no seed (a double: seeds run past the int range).
EMSCRIPTEN_KEEPALIVE double zavav_address_seed() {
    const auto& seed = State().address.seed;
    return seed ? static_cast<double>(*seed) : -1;
}

// The place of the radio button to check, or -1 when the address leaves it alone.
EMSCRIPTEN_KEEPALIVE int zavav_address_model() {
    const auto& model = State().address.model;
    return model ? PlaceOf(*model) : -1;
}

EMSCRIPTEN_KEEPALIVE int zavav_address_sets() {
    const auto& sets = State().address.sets;
    return sets ? PlaceOf(*sets) : -1;
}

// The fragment of an address that pins this run, in the out-box; returns its size.
EMSCRIPTEN_KEEPALIVE int zavav_address_of_run(uint32_t seed, int model, int sets) {
    return GiveText(PageAddressFragment(seed, ChoicesAt(model, sets)));
}

// Reads the text in the in-box as a whole number from min to max (whole numbers
// below 2^53). Returns 0 and keeps the number for zavav_number(), or the size of
// why it cannot (in the out-box), in the words of the project's number reader
// (GiveRefusal).
EMSCRIPTEN_KEEPALIVE int zavav_read_whole_number(double min, double max) {
    uint64_t value = 0;
    const std::string why =
        ReadWholeNumber(TextIn(), static_cast<uint64_t>(min), static_cast<uint64_t>(max), value);
    if (!why.empty()) {
        return GiveRefusal(why);
    }
    State().number = value;
    return 0;
}

// The same for a seed (ReadSeed): `width` 0 for the dialog's and the lab's (up to
// 2^32 - 1), 1 for the explorer's and luck's (up to 2^64 - 1, which zavav_number_text
// gives whole).
EMSCRIPTEN_KEEPALIVE int zavav_read_seed(int width) {
    uint64_t value = 0;
    const std::string why =
        ReadSeed(TextIn(), width == 1 ? SeedWidth::kExplorer : SeedWidth::kDialog, value);
    if (!why.empty()) {
        return GiveRefusal(why);
    }
    State().number = value;
    return 0;
}

EMSCRIPTEN_KEEPALIVE double zavav_number() {
    return static_cast<double>(State().number);
}

EMSCRIPTEN_KEEPALIVE int zavav_number_text() {
    return GiveText(std::to_string(State().number));
}

// Reads the text in the in-box as a decimal from min to max (ReadDecimalNumber): 0 and
// the number for zavav_decimal(), or the size of why not (GiveRefusal).
EMSCRIPTEN_KEEPALIVE int zavav_read_decimal_number(double min, double max) {
    double value = 0;
    const std::string why = ReadDecimalNumber(TextIn(), min, max, value);
    if (!why.empty()) {
        return GiveRefusal(why);
    }
    State().decimal = value;
    return 0;
}

EMSCRIPTEN_KEEPALIVE double zavav_decimal() {
    return State().decimal;
}

}  // extern "C"
