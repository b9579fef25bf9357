#pragma once

#include <cstdint>

#include "picture/segment_list.h"
#include "sim/trial_table.h"

namespace zavav {

// Ten stroke digits in the glyph cell of layout.h. Row g holds the segments of
// digit g as x1, y1, x2, y2, followed by the end marker -1.
struct GlyphTable {
    static constexpr int32_t kEnd = -1;
    static constexpr int kDigits = 10;
    static constexpr int kMaxSegments = 5;
    static constexpr int kRowLength = kMaxSegments * 4 + 1;  // the segments, then kEnd
    int32_t strokes[kDigits][kRowLength];
};

void InitGlyphs(GlyphTable& glyphs);

// Calls emit(x1, y1, x2, y2) for every segment of the digit's glyph moved by
// (ox, oy), in table order. The first segment is always taken.
template <typename Emit>
void ForGlyphSegments(const GlyphTable& glyphs, int digit, int ox, int oy, Emit emit) {
    const int32_t* g = glyphs.strokes[digit];
    int i = 0;
    do {
        emit(ox + g[i], oy + g[i + 1], ox + g[i + 2], oy + g[i + 3]);
        i += 4;
    } while (i < GlyphTable::kRowLength && g[i] != GlyphTable::kEnd);
}

enum class DigitRow { kCommon, kMeasureL, kMeasureR };

// Places one digit of a trial number: position 0, 1, 2 for hundreds, tens, units.
void AddGlyph(SegmentList& segments, const GlyphTable& glyphs, int column, int position, int digit);
// The three-digit trial numbers of a page, 000 to 999.
void AddTrialNumbers(SegmentList& segments, const GlyphTable& glyphs, int page);
// One digit per column, shown one higher than stored. The column count follows
// the page on the screen, not the trial offset.
void AddDigitRow(SegmentList& segments, const GlyphTable& glyphs, const TrialTable& table,
                 DigitRow row, int trialOffset, int page);

}  // namespace zavav
