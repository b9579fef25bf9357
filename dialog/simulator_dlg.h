#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "picture/glyphs.h"
#include "picture/page.h"
#include "picture/segment_list.h"
#include "platform/dialog.h"
#include "sim/run.h"

namespace zavav {

// What the dialog shows, as it hands it to the windows it opens and to those that
// follow its runs: its own window (the owner of theirs), the choices on the screen,
// the last run with its seed and choices (ran is false before the first), and the
// page of its table shown.
struct DialogView {
    QWidget* owner;
    RunChoices choices;
    const RunState& run;
    bool ran;
    uint32_t runSeed;
    RunChoices runChoices;
    int page;
};

// The tool's command that repeats a run: its seed and choices by their option names.
std::string RunCommand(uint32_t seed, RunChoices choices);

// The simulator's one window. It owns every piece of state as a plain member;
// its handlers are short sequences of calls into the model and the picture.
class CSimulatorDlg : public CDialog, private RunObserver {
  public:
    using SeedClock = uint32_t (*)();

    explicit CSimulatorDlg(CWnd* parent = nullptr);

    // Where each run takes its seed; the calendar time in seconds unless a host
    // (a test) injects another clock.
    void SetSeedClock(SeedClock clock) { m_seedClock = clock; }

    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    // Read-only views for hosts and tests.
    const RunState& Run() const { return m_run; }
    int Page() const { return m_page; }
    int ModelChoice() const { return m_modelChoice; }
    int SetChoice() const { return m_setChoice; }

    // A window of the host's that the system menu opens: an item after the About
    // box's and those added before, with its command (low four bits zero) and text
    // (the string table's, translated when shown). Added before the dialog starts.
    using ToolOpener = std::function<void(const DialogView&)>;
    void AddToolWindow(UINT command, const char* text, ToolOpener open);
    // Told after each run, once its fields and page 0 are on the screen.
    using RunListener = std::function<void(const DialogView&)>;
    void AddRunListener(RunListener listener) { m_runListeners.push_back(std::move(listener)); }

  protected:
    void DoDataExchange(CDataExchange* dx) override;

  private:
    void OnSysCommand(UINT id, LPARAM);
    void OnPaint();
    HICON OnQueryDragIcon();
    void OnRun();
    void OnPrevPage();
    void OnNextPage();
    void OnTimer(UINT_PTR);
    DialogView View() const;

    void StepDone(RunStep step) override;
    RunChoices Choices() const;
    TablePicture Picture();
    void ShowCurrentPage();
    // The picture's page in words, for a screen reader.
    void DescribePage();
    void EnablePaging(bool enable);

    // Bound to controls, in exchange order. The radio indices keep -1 for a group
    // with no button checked; Choices() gives them their meaning for the run.
    int m_setChoice = -1;
    int m_page = 0;  // the page of the picture on the screen, 0..kLastPage
    // m_run holds the four count texts and the rate shown, the trial table and
    // the random source.
    RunState m_run;
    int m_modelChoice = -1;

    HICON m_icon;
    SegmentList m_segments;
    GlyphTable m_glyphs;
    uint8_t m_lastSetChoice = 0;
    uint8_t m_lastModelChoice = 0;
    SeedClock m_seedClock = CalendarSeconds;
    bool m_ran = false;
    uint32_t m_runSeed = 0;  // of the run shown
    // The tool repeats runs of a model only: a run of none draws nothing.
    bool CanCopyCommand() const { return m_ran && m_runChoices.model != Model::kNone; }
    RunChoices m_runChoices = {};
    struct ToolItem {
        UINT command;
        const char* text;
        ToolOpener open;
    };
    std::vector<ToolItem> m_tools;
    std::vector<RunListener> m_runListeners;

    static const MessageMapEntry kMessageEntries[];
    static const MessageMap kMessageMap;
};

}  // namespace zavav
