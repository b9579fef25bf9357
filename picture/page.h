#pragma once

#include <functional>

#include "picture/glyphs.h"
#include "picture/segment_list.h"
#include "platform/surface_wnd.h"
#include "sim/run.h"

namespace zavav {

// What a page composition works on: the picture control, the display list, the
// glyphs and the trials. All are owned by the host; this only names them.
struct PictureParts {
    CSurfaceWnd& picture;
    SegmentList& segments;
    const GlyphTable& glyphs;
    const TrialTable& table;
};

// Composes and draws one page from the stored trials in the given model. The
// legend is not drawn: it lies outside the erased area and stays from the run.
// writeControls runs after the trial numbers, as the dialog refreshes its page field.
void ShowPage(const PictureParts& parts, int page, int modelChoice,
              const std::function<void()>& writeControls = {});

// Prepares page 0 of a run: erase, grid, legend (hidden variables only), grid
// again, then an empty display list with the trial numbers of page 0.
void BeginRunPage(const PictureParts& parts, int modelChoice);

// Page steps of the arrow buttons; true when the page moved. Out of range, nothing
// changes and nothing is to be drawn.
bool StepPageBack(int& page, int& pageNumber);
bool StepPageForward(int& page, int& pageNumber);

// Appends each row of page 0 right after the run step that completes its array.
class RunRowBuilder : public RunObserver {
  public:
    RunRowBuilder(const PictureParts& parts, int modelChoice, RunObserver* next = nullptr)
        : m_parts(parts), m_modelChoice(modelChoice), m_next(next) {}
    void StepDone(RunStep step) override;

  private:
    const PictureParts& m_parts;
    int m_modelChoice;
    RunObserver* m_next;  // told after the rows, e.g. to refresh the host's controls
};

// One run as the run button performs it, with its picture: reset, page 0 begun,
// the model steps with the rows of page 0 between them, then the flush.
// parts.table must be state.m_table. host hears every step after its rows.
void RunWithPicture(RunState& state, uint32_t seed, RunChoices choices, const PictureParts& parts,
                    RunObserver* host = nullptr);

}  // namespace zavav
