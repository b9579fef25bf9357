#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

#include "charts/charts.h"
#include "lab/batch.h"
#include "lab/batch_record.h"
#include "platform/tool_window.h"
#include "sim/run.h"
#include "threads/background_job.h"

class QButtonGroup;
class QChart;
class QChartView;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

namespace zavav {

class FittingChartView;
class PairTablesView;

// The statistics window: runs a batch of seeded runs on worker threads and shows
// the result as charts, a pair table and numbers, keeping the last result of each
// model so that both can be compared. One per main dialog, modeless.
class StatsWindow : public ToolWindow {
    Q_DECLARE_TR_FUNCTIONS(StatsWindow)

  public:
    // A top-level window of its own, owned (and deleted) by `owner`.
    StatsWindow(QWidget* owner, const QFont& font);
    ~StatsWindow() override;

    // Opens the window or raises it, with the model and set choice preset.
    void ShowWithChoices(RunChoices choices);

    // Views for the host and for tests.
    bool Running() const { return m_batch.Busy(); }
    const BatchRecord* Kept(Model model) const;
    const BatchRecord* Latest() const;
    QChart* Histogram() const;
    QChart* Convergence() const;
    QPushButton* RunButton() const { return m_run; }
    QPushButton* CancelButton() const { return m_cancel; }
    QLineEdit* SeedField() const { return m_seed; }
    QComboBox* RunsField() const { return m_runs; }
    QTabWidget* Tabs() const { return m_tabs; }
    QLabel* StatusLine() const { return m_status; }
    QLabel* PairsNote() const { return m_pairsNote; }
    QWidget* HistogramView() const;
    QWidget* ConvergenceView() const;
    QWidget* PairsView() const;

    // Starts the batch's thread and its helpers (null: std::thread); tests make it fail.
    void SetThreadStarter(ThreadStarter start) { m_startThread = std::move(start); }

    // The export commands, as the buttons give them.
    void SaveChart();
    void SaveResult();

  protected:
    QPushButton* DefaultButton() const override { return m_run; }
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void StartBatch();
    void StopBatch();
    void Poll();
    void FinishBatch();
    void ShowRunning(bool running);
    // The bar and its words for `done` runs of the batch under way in `seconds`;
    // empty for none.
    void ShowProgress(uint64_t done, double seconds);
    // The line under the bar, and the name a screen reader reads for it.
    void SetStatus(const QString& text);
    void ShowResults();
    void ShowNumbers();
    void EnableExports();
    std::vector<const BatchRecord*> KeptInputs() const;
    std::optional<ChartKind> CurrentChart() const;  // of the tab shown; none on the numbers

    QFont m_font;
    QButtonGroup* m_model = nullptr;
    QButtonGroup* m_sets = nullptr;
    QComboBox* m_runs = nullptr;
    QLineEdit* m_seed = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_progress = nullptr;
    QTabWidget* m_tabs = nullptr;
    FittingChartView* m_histogramView = nullptr;
    FittingChartView* m_convergenceView = nullptr;
    PairTablesView* m_pairsView = nullptr;
    QGridLayout* m_numbers = nullptr;
    QPushButton* m_saveChart = nullptr;
    QPushButton* m_saveResult = nullptr;
    QTimer* m_poll = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_pairsNote = nullptr;

    // A batch as it ends: its record (none when it was stopped) and the threads it ran on.
    struct FinishedBatch {
        std::optional<BatchRecord> record;
        ThreadCounts threads;
    };
    BackgroundJob<FinishedBatch> m_batch;  // on a thread of its own: this one only polls
    ThreadStarter m_startThread;
    BatchRequest m_running;                // the batch under way, or the last one
    bool m_underway = false;               // from its start until its result or stop is taken in
    bool m_placed = false;                 // beside the dialog once; where the user leaves it after
    std::optional<BatchRecord> m_kept[2];  // the last result of each model, by Model
    std::optional<Model> m_latestModel;
};

}  // namespace zavav
