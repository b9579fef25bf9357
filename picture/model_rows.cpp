/*
 * Maps each model to a constant table of picture rows, each paired with the run step that
 * completes its data, and appends a single such row to a display list. PictureOf picks the table;
 * ShowPage and RunRowBuilder walk its rows and hand each to AddRow, which forwards to the digit or
 * symbol builders. Both a redraw from stored trials and a run in progress read the same tables, so
 * a change to a row shows in both.
 */
#include "picture/model_rows.h"

#include "picture/symbols.h"

namespace zavav {

namespace {

constexpr ModelRow kHiddenRows[] = {
    {PictureRow::kCommon, RunStep::kPickCommon},
    {PictureRow::kMeasureL, RunStep::kPickMeasureL},
    {PictureRow::kMeasureR, RunStep::kPickMeasureR},
    {PictureRow::kVariables, RunStep::kApplyInstructionSets},
    {PictureRow::kSpins, RunStep::kSpinsFromVariables},
    {PictureRow::kUnlike, RunStep::kMarkUnlike},
};

// Without hidden variables the settings are shown as adjusted, so a run can add
// them only after the adjustment, its last step before the statistics.
constexpr ModelRow kQuantumRows[] = {
    {PictureRow::kMeasureL, RunStep::kAdjustRightSetting},
    {PictureRow::kMeasureR, RunStep::kAdjustRightSetting},
    {PictureRow::kSpins, RunStep::kPickQuantumSpins},
    {PictureRow::kUnlike, RunStep::kMarkUnlike},
};

constexpr ModelPicture kHiddenPicture = {true, kHiddenRows};
constexpr ModelPicture kQuantumPicture = {false, kQuantumRows};
constexpr ModelPicture kNoPicture = {false, {}};

}  // namespace

// The reference is to a constant with static storage, so a caller may keep it, and the span inside
// it, for as long as it likes.
const ModelPicture& PictureOf(Model model) {
    switch (model) {
        case Model::kHidden:
            return kHiddenPicture;
        case Model::kQuantum:
            return kQuantumPicture;
        case Model::kNone:
            break;
    }
    // Kept outside the switch so that a value matching no case also gets the empty picture.
    return kNoPicture;
}

void AddRow(SegmentList& segments, const GlyphTable& glyphs, const TrialTable& table,
            PictureRow row, int offset, int page) {
    switch (row) {
        case PictureRow::kCommon:
            AddDigitRow(segments, glyphs, table, DigitRow::kCommon, offset, page);
            break;
        case PictureRow::kMeasureL:
            AddDigitRow(segments, glyphs, table, DigitRow::kMeasureL, offset, page);
            break;
        case PictureRow::kMeasureR:
            AddDigitRow(segments, glyphs, table, DigitRow::kMeasureR, offset, page);
            break;
        case PictureRow::kVariables:
            // One call fills two grid rows, left and right, as the spins below do.
            AddVariableRows(segments, table, offset, page);
            break;
        case PictureRow::kSpins:
            AddSpinRows(segments, table, offset, page);
            break;
        case PictureRow::kUnlike:
            AddUnlikeRow(segments, table, offset, page);
            break;
    }
}

}  // namespace zavav
