/*
 * Draws the table picture in two ways: a whole page from stored trials, or page 0 row by row while
 * a run works the trials out. In both, the erase, the grid and the legend go straight to the
 * surface, while trial numbers and rows gather in the shared segment list and appear only at the
 * flush. The list must therefore be cleared before the numbers are added and flushed after the
 * last row.
 */
#include "picture/page.h"

#include "picture/frame.h"
#include "picture/layout.h"
#include "picture/model_rows.h"

namespace zavav {

void ShowPage(const TablePicture& picture, int page, Model model,
              const std::function<void()>& writeControls) {
    SegmentList& segments = picture.segments;
    // Page 2 begins at trial 60 and page 33 at trial 990; with that page's 10 columns the last
    // index read is 999.
    const int offset = page * kTrialsPerPage;
    segments.Clear();
    ErasePicture(picture.surface);
    DrawGrid(picture.surface);
    AddTrialNumbers(segments, picture.glyphs, page);
    if (writeControls) {
        writeControls();
    }
    for (const ModelRow& shown : PictureOf(model).rows) {
        AddRow(segments, picture.glyphs, picture.table, shown.row, offset, page);
    }
    FlushSegments(segments, picture.surface);
}

void BeginRunPage(const TablePicture& picture, Model model) {
    ErasePicture(picture.surface);
    DrawGrid(picture.surface);
    if (PictureOf(model).legend) {
        DrawLegend(picture.surface, picture.glyphs);
    }
    // Again: the legend pass must not leave the grid half covered.
    DrawGrid(picture.surface);
    picture.segments.Clear();
    AddTrialNumbers(picture.segments, picture.glyphs, 0);
}

bool StepPageBack(int& page) {
    if (page <= 0) {
        return false;
    }
    --page;
    return true;
}

bool StepPageForward(int& page) {
    if (page >= kLastPage) {
        return false;
    }
    ++page;
    return true;
}

void RunRowBuilder::StepDone(RunStep step) {
    // The loop goes on after a match because rows can share a step: kAdjustRightSetting completes
    // both measure rows of the quantum model.
    for (const ModelRow& shown : PictureOf(m_model).rows) {
        if (shown.completedBy == step) {
            AddRow(m_picture.segments, m_picture.glyphs, m_picture.table, shown.row, 0, 0);
        }
    }
    if (m_next != nullptr) {
        m_next->StepDone(step);
    }
}

void RunWithPicture(RunState& state, uint32_t seed, RunChoices choices, const TablePicture& picture,
                    RunObserver* host) {
    ResetRun(state, seed, host);
    BeginRunPage(picture, choices.model);
    // Holds a reference to picture and passes each step on to host, so both must outlive
    // RunTrials.
    RunRowBuilder rows(picture, choices.model, host);
    RunTrials(state, choices, &rows);
    FlushSegments(picture.segments, picture.surface);
}

}  // namespace zavav
