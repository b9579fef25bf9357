#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QWidget>
#include <array>
#include <optional>

#include "charts/fitting_chart_view.h"
#include "evidence/evidence_view.h"
#include "explore/explore_view.h"
#include "threads/background_job.h"

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace zavav {

// |S| on one scale from 0 to 4, the local bound 2 and Tsirelson's 2√2 marked.
class ChshGauge : public QWidget {
  public:
    using QWidget::QWidget;
    void SetValue(double gauge, bool beyondLocal);  // NaN: none
    double Value() const { return m_value; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    double m_value = 0;
    bool m_beyond = false;
};

// The explorer window's page of real experiments: Delft's counts worked out line by line
// and the other tests' published figures, the two-setting experiment to try, and
// whether luck could explain the experiment's wins.
class EvidencePage : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(EvidencePage)

  public:
    explicit EvidencePage(const QFont& font, QWidget* parent = nullptr);
    ~EvidencePage() override;

    // The parts that take Tab, in the order the eye reads them.
    QList<QWidget*> TabChain() const;
    // What Enter presses on this page.
    QPushButton* DefaultButton() const { return m_run; }
    // Starts the runs' thread (null: std::thread); tests make it fail.
    void SetThreadStarter(ThreadStarter start) { m_startThread = std::move(start); }
    // Stops the runs of luck, keeping nothing of them.
    void StopLuck();
    // No larger than the least it needs: the explorer's columns size the window.
    QSize sizeHint() const override { return minimumSizeHint(); }

    // Views for the tests.
    const EvidenceTable& Table() const { return m_table; }
    QTableWidget* CountsTable() const { return m_counts; }
    QLabel* SLabel() const { return m_s; }
    QLabel* WinsLabel() const { return m_wins; }
    QLabel* TailLabel() const { return m_tail; }
    QLabel* OthersLabel(int i) const { return m_others[i]; }
    QTabWidget* Tabs() const { return m_tabs; }
    QDoubleSpinBox* AngleBox(int i) const { return m_angleBoxes[i]; }
    void SetModel(ExploreModel model);
    ExploreModel CurrentModel() const { return m_model; }
    QSlider* EfficiencySlider() const { return m_efficiency; }
    const ChshView& CurrentView() const { return m_view; }
    QLabel* ChshSLabel() const { return m_chshS; }
    QLabel* StandingLabel() const { return m_standing; }
    QLabel* WinRateLabel() const { return m_winRate; }
    ChshGauge* Gauge() const { return m_gauge; }
    QTableWidget* CorrelationTable() const { return m_correlations; }
    QComboBox* LuckTrialsField() const { return m_luckTrials; }
    QComboBox* LuckModelField() const { return m_luckModel; }
    QLineEdit* LuckSeedField() const { return m_seed; }
    QPushButton* RunButton() const { return m_run; }
    QPushButton* StopButton() const { return m_stop; }
    QChartView* WinsView() const { return m_winsView; }
    QChartView* SView() const { return m_sView; }
    QLabel* LuckTailLabel() const { return m_luckTail; }
    QLabel* ShareLabel() const { return m_share; }
    const LuckChart& Luck() const { return m_luckChart; }
    const std::optional<ChshLuck>& LuckRuns() const { return m_luck; }
    bool LuckRunning() const { return m_job.Busy(); }

  private:
    QWidget* BuildRecords();
    QWidget* BuildChsh();
    QWidget* BuildLuck();
    bool MemoryChosen() const;
    void UpdateChsh();
    void ShowLuckChart();
    void ShowLuckRuns();
    void StartLuck();
    void PollLuck();
    void ShowLuckRunning(bool running);

    QFont m_font;
    EvidenceTable m_table;
    QTableWidget* m_counts = nullptr;
    QLabel* m_s = nullptr;
    QLabel* m_wins = nullptr;
    QLabel* m_tail = nullptr;
    std::array<QLabel*, 3> m_others = {};
    QTabWidget* m_tabs = nullptr;

    ChshExperiment m_experiment;
    ExploreModel m_model = ExploreModel::kQuantum;
    ChshView m_view;
    std::array<QDoubleSpinBox*, 4> m_angleBoxes = {};
    QButtonGroup* m_models = nullptr;
    QLabel* m_modelNote = nullptr;
    QWidget* m_efficiencyRow = nullptr;
    QSlider* m_efficiency = nullptr;
    QLabel* m_efficiencyText = nullptr;
    QLabel* m_chshS = nullptr;
    ChshGauge* m_gauge = nullptr;
    QLabel* m_standing = nullptr;
    QLabel* m_winRate = nullptr;
    QTableWidget* m_correlations = nullptr;

    LuckChart m_luckChart;
    QComboBox* m_luckTrials = nullptr;
    QComboBox* m_luckModel = nullptr;  // the eight strategies, or the model with memory
    FittingChartView* m_winsView = nullptr;
    QLabel* m_luckTail = nullptr;
    QLineEdit* m_seed = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    FittingChartView* m_sView = nullptr;
    QLabel* m_share = nullptr;
    QTimer* m_poll = nullptr;
    std::optional<ChshLuck> m_luck;  // of the trials chosen; cleared by a new choice
    uint64_t m_luckRuns = 0;         // the runs of the job under way
    BackgroundJob<ChshLuck> m_job;
    ThreadStarter m_startThread;
};

}  // namespace zavav
