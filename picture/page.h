#pragma once

#include <functional>

#include "draw/surface_wnd.h"
#include "picture/glyphs.h"
#include "picture/segment_list.h"
#include "sim/run.h"

namespace zavav {

// The table picture: the surface it is drawn on, the display list of its page, the
// glyphs of its digits and the trials it shows. All are owned by the host; this
// only names them.
struct TablePicture {
    CSurfaceWnd& surface;
    SegmentList& segments;
    const GlyphTable& glyphs;
    const TrialTable& table;
};

// Composes and draws one page from the stored trials in the given model. The
// legend is not drawn: it lies outside the erased area and stays from the run.
// writeControls runs after the trial numbers, as the dialog refreshes its page field.
void ShowPage(const TablePicture& picture, int page, Model model,
              const std::function<void()>& writeControls = {});

// Prepares page 0 of a run: erase, grid, legend (if the model has one), grid
// again, then an empty display list with the trial numbers of page 0.
void BeginRunPage(const TablePicture& picture, Model model);

// Page steps of the arrow buttons, between page 0 and kLastPage; true when the
// page moved. Out of range, nothing changes and nothing is to be drawn.
bool StepPageBack(int& page);
bool StepPageForward(int& page);

// Appends each row of page 0 right after the run step that completes its arrays.
class RunRowBuilder : public RunObserver {
  public:
    RunRowBuilder(const TablePicture& picture, Model model, RunObserver* next = nullptr)
        : m_picture(picture), m_model(model), m_next(next) {}
    void StepDone(RunStep step) override;

  private:
    const TablePicture& m_picture;
    Model m_model;
    RunObserver* m_next;  // told after the rows, e.g. to refresh the host's controls
};

// One run as the run button performs it, with its picture: reset, page 0 begun,
// the model steps with the rows of page 0 between them, then the flush. A run
// always shows page 0; the host sets its page to 0 before the call.
// picture.table must be state.table. host hears every step after its rows.
void RunWithPicture(RunState& state, uint32_t seed, RunChoices choices, const TablePicture& picture,
                    RunObserver* host = nullptr);

}  // namespace zavav
