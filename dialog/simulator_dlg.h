#pragma once

#include <QPointer>
#include <cstdint>

#include "picture/glyphs.h"
#include "picture/page.h"
#include "picture/segment_list.h"
#include "platform/dialog.h"
#include "sim/run.h"

namespace zavav {

class ExploreWindow;
class StatsWindow;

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
    // The statistics window, once the system menu has opened it.
    StatsWindow* StatisticsWindow() const;
    // The explorer window, once the system menu has opened it.
    ExploreWindow* ExplorerWindow() const;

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
    void OnStatistics();
    void OnExplorer();

    void StepDone(RunStep step) override;
    RunChoices Choices() const;
    TablePicture Picture();
    void ShowCurrentPage();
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
    QPointer<StatsWindow> m_statsWindow;
    QPointer<ExploreWindow> m_exploreWindow;

    static const MessageMapEntry kMessageEntries[];
    static const MessageMap kMessageMap;
};

}  // namespace zavav
