#include "picture/glyphs.h"

#include "picture/layout.h"

namespace zavav {

namespace {

struct GlyphSegment {
    int x1, y1, x2, y2;
};

// The middle bar lies at y 4; upper side strokes run 0..5, lower ones 5..9.
constexpr GlyphSegment kTop = {0, 0, 4, 0};
constexpr GlyphSegment kBottom = {0, 9, 4, 9};
constexpr GlyphSegment kMiddle = {0, 4, 4, 4};
constexpr GlyphSegment kLeft = {0, 0, 0, 9};
constexpr GlyphSegment kRight = {4, 0, 4, 9};
constexpr GlyphSegment kUpperLeft = {0, 0, 0, 5};
constexpr GlyphSegment kLowerLeft = {0, 5, 0, 9};
constexpr GlyphSegment kUpperRight = {4, 0, 4, 5};
constexpr GlyphSegment kLowerRight = {4, 5, 4, 9};

struct GlyphSpec {
    int count;
    GlyphSegment segments[5];
};

constexpr GlyphSpec kDigits[10] = {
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

constexpr int kNumberOffsetY = 40;
constexpr int kDigitX[3] = {105, 112, 119};  // hundreds, tens, units
constexpr int kRowDigitX = 112;

int RowOffsetY(DigitRow row) {
    switch (row) {
        case DigitRow::kCommon:
            return 70;
        case DigitRow::kMeasureL:
            return 100;
        case DigitRow::kMeasureR:
            return 130;
    }
    return 70;
}

const uint8_t* RowValues(const TrialTable& table, DigitRow row) {
    switch (row) {
        case DigitRow::kCommon:
            return table.m_common;
        case DigitRow::kMeasureL:
            return table.m_measureL;
        case DigitRow::kMeasureR:
            return table.m_measureR;
    }
    return table.m_common;
}

void PlaceGlyph(SegmentList& segments, const GlyphTable& glyphs, int digit, int ox, int oy) {
    ForGlyphSegments(glyphs, digit, ox, oy,
                     [&](int x1, int y1, int x2, int y2) { segments.AddSegment(x1, y1, x2, y2); });
}

}  // namespace

void InitGlyphs(GlyphTable& glyphs) {
    for (int d = 0; d < 10; ++d) {
        int32_t* row = glyphs.m_glyphs[d];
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
    PlaceGlyph(segments, glyphs, digit, kDigitX[position] + kCellSize * column, kNumberOffsetY);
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
    const int oy = RowOffsetY(row);
    const int columns = ColumnCount(page);
    for (int c = 0; c < columns; ++c) {
        PlaceGlyph(segments, glyphs, values[trialOffset + c] + 1, kRowDigitX + kCellSize * c, oy);
    }
}

}  // namespace zavav
