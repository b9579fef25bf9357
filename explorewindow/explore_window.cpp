#include "explorewindow/explore_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <cmath>
#include <exception>
#include <string>

#include "explorewindow/evidence_page.h"
#include "explorewindow/explore_views.h"
#include "explorewindow/explore_window_parts.h"
#include "language/refusal_words.h"
#include "numbers/read_number.h"
#include "platform/dialog_accessible.h"
#include "platform/translation.h"
#include "platform/window_placement.h"

namespace zavav {

namespace explore_window {

const QLocale& Japanese() {
    static const QLocale locale(QLocale::Japanese);
    return locale;
}

double Efficiency(int step) {
    return step / static_cast<double>(kEfficiencySteps);
}

QString Fixed(double value, int decimals) {
    return std::isfinite(value) ? QString::number(value, 'f', decimals) : QStringLiteral("-");
}

QString ModelTitle(ExploreModel model) {
    switch (model) {
        case ExploreModel::kQuantum:
            return ExploreWindow::tr("量子力学(&Q)");
        case ExploreModel::kSets:
            return ExploreWindow::tr("指示セットの混合(&M)");
        case ExploreModel::kDialog:
            return ExploreWindow::tr("メイン画面のモデル(&D)");
        case ExploreModel::kSignalling:
            return ExploreWindow::tr("信号(&J)");
        case ExploreModel::kSourceAware:
            return ExploreWindow::tr("観測方法を知る発生源(&K)");
        case ExploreModel::kDetection:
            return ExploreWindow::tr("検出の抜け穴(&L)");
    }
    return {};
}

void ShowFigure(QLabel& label, const QString& text, const QString& spoken) {
    if (label.text() != text) {
        label.setText(text);
    }
    const QString name = spoken.isEmpty() ? text : spoken;
    if (label.accessibleName() != name) {
        label.setAccessibleName(name);
        // Not every version of the toolkit tells the reader of a new name.
        QAccessibleEvent changed(&label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

}  // namespace explore_window

using namespace explore_window;

namespace {

constexpr int kPollMs = 50;

}  // namespace

ExploreWindow::ExploreWindow(QWidget* owner, const QFont& font)
    : ToolWindow(owner, font, tr("探究")), m_font(font) {
    BuildControls();
    NameWithoutMnemonics(*this);
    m_poll = new QTimer(this);
    m_poll->setInterval(kPollMs);
    QObject::connect(m_poll, &QTimer::timeout, this, [this] { Poll(); });
    ShowRunning(false);
    SetWeights(PresetWeights(WeightPreset::kDialog));
    SizeTables();
}

ExploreWindow::~ExploreWindow() {
    m_simulation.Stop();
}

void ExploreWindow::ShowWithChoices(RunChoices choices) {
    m_experiment.dialog = choices;
    if (!m_placed) {
        // As large as its columns ask in its final fonts, then beside the dialog
        // within the screen.
        m_placed = true;
        ensurePolished();
        resize(OpeningSize());
        PlaceBesideOwner(*this);
    }
    ShowAndRaise();
    Update();
}

void ExploreWindow::SetThreadStarter(ThreadStarter start) {
    m_evidence->SetThreadStarter(start);
    m_startThread = std::move(start);
}

void ExploreWindow::ShowPage(Page page) {
    const int index = static_cast<int>(page);
    if (m_pageBar->currentIndex() != index) {
        m_pageBar->setCurrentIndex(index);  // comes back here
        return;
    }
    m_pages->setCurrentIndex(index);
    // The exports save the explorer's chart and result: the evidence has neither.
    m_saveChart->setVisible(page == Page::kExplorer);
    m_saveResult->setVisible(page == Page::kExplorer);
}

ExploreWindow::Page ExploreWindow::CurrentPage() const {
    return static_cast<Page>(m_pages->currentIndex());
}

QPushButton* ExploreWindow::DefaultButton() const {
    return CurrentPage() == Page::kEvidence ? m_evidence->DefaultButton() : m_run;
}

void ExploreWindow::SetModel(ExploreModel model) {
    m_model = model;
    if (QAbstractButton* button = m_models->button(static_cast<int>(model))) {
        button->setChecked(true);
    }
    Update();
}

void ExploreWindow::SetWeights(const std::array<double, kInstructionSetCount>& weights) {
    m_updating = true;
    for (int s = 0; s < kInstructionSetCount; ++s) {
        m_setBoxes[s]->setValue(weights[s]);
        m_setSliders[s]->setValue(static_cast<int>(std::lround(weights[s])));
    }
    m_updating = false;
    ReadControls();
    Update();
}

void ExploreWindow::SetAngles(const std::array<double, kSettingCount>& angles) {
    m_updating = true;
    for (int k = 0; k < kSettingCount; ++k) {
        m_angleBoxes[k]->setValue(angles[k]);
    }
    m_updating = false;
    ReadControls();
    Update();
}

void ExploreWindow::ReadControls() {
    for (int s = 0; s < kInstructionSetCount; ++s) {
        m_experiment.setWeights[s] = m_setBoxes[s]->value();
    }
    for (int k = 0; k < kSettingCount; ++k) {
        m_experiment.angles[k] = m_angleBoxes[k]->value();
        m_experiment.leftWeights[k] = m_leftWeights[k]->value();
        m_experiment.rightWeights[k] = m_rightWeights[k]->value();
    }
    m_experiment.efficiency = Efficiency(m_efficiency->value());
}

void ExploreWindow::Update() {
    // A simulation of another state no longer belongs to the figures.
    StopSimulation();
    m_simulated.reset();
    ShowFigure(*m_simulatedRate, QString());
    m_view = MakeExploreView(m_experiment, m_model);
    EnableControls();
    ShowFloor();
    ShowTheta();
    if (m_view.refusal) {
        ShowFigure(*m_rate, QStringLiteral("-"), QStringLiteral("%1 -").arg(m_rateCaption->text()));
        m_scale->SetRate(std::nan(""));
        return;
    }
    ShowRate();
    ShowPairs();
    ShowProof();
    ShowScan(false);
    ShowCheat();
    ShowCompare();
    Follow();
}

void ExploreWindow::Follow() {
    // 10^5 trials take a few milliseconds on the worker thread; the next change
    // stops them at once. They start only once the window is on the screen.
    if (!isVisible()) {
        return;
    }
    uint64_t seed = 0;
    ReadSeed(m_seed->text().toStdString(), SeedWidth::kExplorer, seed);
    SimulationRequest request;
    request.experiment = m_experiment;
    request.model = m_model;
    request.trials = kFollowUpTrials;
    request.seed = seed;
    request.threads = 1;  // the other core stays with the window's thread
    m_runningReport = SimulationReport{
        {m_experiment, m_model, m_view.prediction}, request.trials, request.seed, {}};
    m_following = StartJob(request);  // no thread: no figure, as if never followed
    if (m_following) {
        m_poll->start();
    }
}

void ExploreWindow::StartSimulation() {
    if (Running()) {
        return;
    }
    m_simulation.Stop();
    m_simulated.reset();
    ShowFigure(*m_simulatedRate, QString());
    uint64_t seed = 0;
    if (const std::string why = ReadSeed(m_seed->text().toStdString(), SeedWidth::kExplorer, seed);
        !why.empty()) {
        // In the tool's words, as the page says it too.
        ShowError(tr("シード: %1").arg(QString::fromStdString(ErrorIn(why, InterfaceLanguage()))));
        m_seed->setFocus();
        return;
    }
    if (m_view.refusal) {
        ShowError(FloorText(m_view));
        return;
    }
    SimulationRequest request;
    request.experiment = m_experiment;
    request.model = m_model;
    request.trials = m_trials->currentData().toULongLong();
    request.seed = seed;
    m_runningReport = SimulationReport{
        {m_experiment, m_model, m_view.prediction}, request.trials, request.seed, {}};
    m_following = false;
    if (!StartJob(request)) {
        ShowError(
            tr("シミュレーションを始められませんでした。システムが新しいスレッドを作れません。"));
        return;
    }
    ShowRunning(true);
    m_poll->start();
}

void ExploreWindow::StopSimulation() {
    if (!m_simulation.Busy()) {
        return;
    }
    m_simulation.Stop();
    m_following = false;  // a stopped simulation leaves nothing to show
    Poll();
}

void ExploreWindow::Poll() {
    if (!m_simulation.Busy()) {
        m_poll->stop();
        ShowRunning(false);
        return;
    }
    if (!m_following) {
        const uint64_t done = m_simulation.Progress();
        const uint64_t all = std::max<uint64_t>(m_simulationTrials, 1);
        m_progress->setValue(static_cast<int>(static_cast<double>(done) / all * 1000));
        m_progress->setFormat(QStringLiteral("%1 %").arg(static_cast<int>(done * 100.0 / all)));
    }
    if (!m_simulation.Finished()) {
        return;
    }
    m_poll->stop();
    std::optional<SimulationCounts> counts;
    try {
        counts = m_simulation.Take();
    } catch (const std::exception&) {  // a simulation that failed shows nothing, as a stopped one
    }
    if (counts) {
        m_runningReport.counts = *counts;
        m_simulated = std::move(*counts);
        ShowFigure(*m_simulatedRate,
                   tr("シミュレーション（%1 試行）: %2")
                       .arg(Japanese().toString(static_cast<qulonglong>(m_simulated->trials)),
                            Fixed(SimulatedUnlikeRate(*m_simulated), 6)));
        ShowPairs();
    }
    m_following = false;
    ShowRunning(false);
}

bool ExploreWindow::StartJob(SimulationRequest request) {
    m_simulationTrials = request.model == ExploreModel::kDialog
                             ? DialogRuns(request.trials) * kTrialCount
                             : request.trials;
    request.startThread = m_startThread;
    const auto simulation = [request](const std::atomic<bool>& cancel,
                                      std::atomic<uint64_t>& trialsDone) {
        SimulationRequest own = request;
        own.cancel = &cancel;
        own.trialsDone = &trialsDone;
        std::optional<SimulationCounts> counts(std::in_place);
        if (Simulate(own, *counts) != SimulationStatus::kDone) {
            counts.reset();
        }
        return counts;
    };
    return m_simulation.Start(simulation, m_startThread);
}

void ExploreWindow::ShowRunning(bool running) {
    m_run->setEnabled(!running);
    m_stop->setEnabled(running);
    if (!running) {
        m_progress->setValue(0);
        m_progress->setFormat(QString());
    }
    if (running) {
        m_stop->setFocus();
    } else if (focusWidget() == m_stop) {
        m_run->setFocus();
    }
}

void ExploreWindow::closeEvent(QCloseEvent* event) {
    // Closing hides the window and keeps its state; a simulation in progress stops.
    m_simulation.Stop();
    m_evidence->StopLuck();
    Poll();
    event->accept();
}

}  // namespace zavav
