#include "picture/page.h"

#include "picture/frame.h"
#include "picture/layout.h"
#include "picture/symbols.h"

namespace zavav {

void ShowPage(const PictureParts& parts, int page, int modelChoice,
              const std::function<void()>& writeControls) {
    SegmentList& segments = parts.segments;
    const int offset = page * kTrialsPerPage;
    segments.Clear();
    ErasePicture(parts.picture);
    DrawGrid(parts.picture);
    AddTrialNumbers(segments, parts.glyphs, page);
    if (writeControls) {
        writeControls();
    }
    if (modelChoice == kModelHidden) {
        AddDigitRow(segments, parts.glyphs, parts.table, DigitRow::kCommon, offset, page);
        AddDigitRow(segments, parts.glyphs, parts.table, DigitRow::kMeasureL, offset, page);
        AddDigitRow(segments, parts.glyphs, parts.table, DigitRow::kMeasureR, offset, page);
        AddVariableRows(segments, parts.table, offset, page);
        AddSpinRows(segments, parts.table, offset, page);
        AddUnlikeRow(segments, parts.table, offset, page);
    } else if (modelChoice == kModelQuantum) {
        AddDigitRow(segments, parts.glyphs, parts.table, DigitRow::kMeasureL, offset, page);
        AddDigitRow(segments, parts.glyphs, parts.table, DigitRow::kMeasureR, offset, page);
        AddSpinRows(segments, parts.table, offset, page);
        AddUnlikeRow(segments, parts.table, offset, page);
    }
    FlushSegments(segments, parts.picture);
}

void BeginRunPage(const PictureParts& parts, int modelChoice) {
    ErasePicture(parts.picture);
    DrawGrid(parts.picture);
    if (modelChoice == kModelHidden) {
        DrawLegend(parts.picture, parts.glyphs);
    }
    // Again: the legend pass must not leave the grid half covered.
    DrawGrid(parts.picture);
    parts.segments.Clear();
    AddTrialNumbers(parts.segments, parts.glyphs, 0);
}

bool StepPageBack(int& page, int& pageNumber) {
    if (page <= 0) {
        return false;
    }
    --page;
    pageNumber = page;
    return true;
}

bool StepPageForward(int& page, int& pageNumber) {
    if (page >= kLastPage) {
        return false;
    }
    ++page;
    pageNumber = page;
    return true;
}

void RunRowBuilder::StepDone(RunStep step) {
    SegmentList& segments = m_parts.segments;
    const GlyphTable& glyphs = m_parts.glyphs;
    const TrialTable& table = m_parts.table;
    const bool hidden = m_modelChoice == kModelHidden;
    switch (step) {
        case RunStep::kPickCommon:
            AddDigitRow(segments, glyphs, table, DigitRow::kCommon, 0, 0);
            break;
        case RunStep::kPickMeasureL:
            if (hidden) {
                AddDigitRow(segments, glyphs, table, DigitRow::kMeasureL, 0, 0);
            }
            break;
        case RunStep::kPickMeasureR:
            if (hidden) {
                AddDigitRow(segments, glyphs, table, DigitRow::kMeasureR, 0, 0);
            }
            break;
        case RunStep::kApplyInstructionSets:
            AddVariableRows(segments, table, 0, 0);
            break;
        case RunStep::kSpinsFromVariables:
        case RunStep::kPickQuantumSpins:
            AddSpinRows(segments, table, 0, 0);
            break;
        case RunStep::kMarkUnlike:
            AddUnlikeRow(segments, table, 0, 0);
            break;
        case RunStep::kAdjustRightSetting:
            // Without hidden variables the settings are shown as adjusted.
            AddDigitRow(segments, glyphs, table, DigitRow::kMeasureL, 0, 0);
            AddDigitRow(segments, glyphs, table, DigitRow::kMeasureR, 0, 0);
            break;
        default:
            break;
    }
    if (m_next != nullptr) {
        m_next->StepDone(step);
    }
}

void RunWithPicture(RunState& state, uint32_t seed, RunChoices choices, const PictureParts& parts,
                    RunObserver* host) {
    ResetRun(state, seed, host);
    BeginRunPage(parts, choices.m_modelChoice);
    RunRowBuilder rows(parts, choices.m_modelChoice, host);
    RunTrials(state, choices, &rows);
    FlushSegments(parts.segments, parts.picture);
}

}  // namespace zavav
