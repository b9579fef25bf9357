#include "picture/glyphs.h"

#include "picture/layout.h"

namespace zavav {

namespace {

struct GlyphSegment {
    int x1, y1, x2, y2;
};

constexpr int kW = kGlyphWidth;
constexpr int kH = kGlyphHeight;
constexpr int kMid = kGlyphMiddle;
constexpr int kSplit = kGlyphSideSplit;
constexpr GlyphSegment kTop = {0, 0, kW, 0};
constexpr GlyphSegment kBottom = {0, kH, kW, kH};
constexpr GlyphSegment kMiddle = {0, kMid, kW, kMid};
constexpr GlyphSegment kLeft = {0, 0, 0, kH};
constexpr GlyphSegment kRight = {kW, 0, kW, kH};
constexpr GlyphSegment kUpperLeft = {0, 0, 0, kSplit};
constexpr GlyphSegment kLowerLeft = {0, kSplit, 0, kH};
constexpr GlyphSegment kUpperRight = {kW, 0, kW, kSplit};
constexpr GlyphSegment kLowerRight = {kW, kSplit, kW, kH};

struct GlyphSpec {
    int count;
    GlyphSegment segments[GlyphTable::kMaxSegments];
};

constexpr GlyphSpec kDigits[GlyphTable::kDigits] = {
    {4, {kTop, kBottom, kLeft, kRight}},
    {1, {kRight}},
    {5, {kTop, kBottom, kMiddle, kLowerLeft, kUpperRight}},
    {4, {kTop, kBottom, kRight, kMiddle}},
    {3, {kMiddle, kUpperLeft, kRight}},
    {5, {kTop, kBottom, kMiddle, kUpperLeft, kLowerRight}},
    {5, {kTop, kBottom, kMiddle, kLeft, kLowerRight}},
    {2, {kTop, kRight}},
    {5, {kTop, kBottom, kLeft, kRight, kMiddle}},
    {5, {kTop, kBottom, kMiddle, kRight, kUpperLeft}},
};

GridRow RowOf(DigitRow row) {
    switch (row) {
        case DigitRow::kCommon:
            return kCommonRow;
        case DigitRow::kMeasureL:
            return kMeasureLRow;
        case DigitRow::kMeasureR:
            return kMeasureRRow;
    }
    return kCommonRow;
}

const uint8_t* RowValues(const TrialTable& table, DigitRow row) {
    switch (row) {
        case DigitRow::kCommon:
            return table.common;
        case DigitRow::kMeasureL:
            return table.measureL;
        case DigitRow::kMeasureR:
            return table.measureR;
    }
    return table.common;
}

void PlaceGlyph(SegmentList& segments, const GlyphTable& glyphs, int digit, int ox, int oy) {
    ForGlyphSegments(glyphs, digit, ox, oy,
                     [&](int x1, int y1, int x2, int y2) { segments.AddSegment(x1, y1, x2, y2); });
}

}  // namespace

void InitGlyphs(GlyphTable& glyphs) {
    for (int d = 0; d < GlyphTable::kDigits; ++d) {
        int32_t* row = glyphs.strokes[d];
        int i = 0;
        for (int s = 0; s < kDigits[d].count; ++s) {
            const GlyphSegment& seg = kDigits[d].segments[s];
            row[i++] = seg.x1;
            row[i++] = seg.y1;
            row[i++] = seg.x2;
            row[i++] = seg.y2;
        }
        row[i] = GlyphTable::kEnd;
    }
}

void AddGlyph(SegmentList& segments, const GlyphTable& glyphs, int column, int position,
              int digit) {
    PlaceGlyph(segments, glyphs, digit,
               ColumnLeft(column) + kNumberInsetX + kNumberDigitPitch * position,
               RowTop(kNumberRow) + kGlyphInsetY);
}

void AddTrialNumbers(SegmentList& segments, const GlyphTable& glyphs, int page) {
    for (int c = 0; c < kColumns && page * kTrialsPerPage + c <= kTrialCount - 1; ++c) {
        const int n = page * kTrialsPerPage + c;
        AddGlyph(segments, glyphs, c, 0, n / 100);
        AddGlyph(segments, glyphs, c, 1, (n / 10) % 10);
        AddGlyph(segments, glyphs, c, 2, n % 10);
    }
}

void AddDigitRow(SegmentList& segments, const GlyphTable& glyphs, const TrialTable& table,
                 DigitRow row, int trialOffset, int page) {
    const uint8_t* values = RowValues(table, row);
    const int oy = RowTop(RowOf(row)) + kGlyphInsetY;
    const int columns = ColumnCount(page);
    for (int c = 0; c < columns; ++c) {
        PlaceGlyph(segments, glyphs, values[trialOffset + c] + 1, ColumnLeft(c) + kRowDigitInsetX,
                   oy);
    }
}

}  // namespace zavav
