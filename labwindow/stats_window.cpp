#include "labwindow/stats_window.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "charts/fitting_chart_view.h"
#include "files/file_name.h"
#include "files/safe_file.h"
#include "lab/batch_json.h"
#include "lab/summary_rows.h"
#include "language/refusal_words.h"
#include "numbers/read_number.h"
#include "platform/dialog_accessible.h"
#include "platform/translation.h"
#include "platform/window_placement.h"

namespace zavav {

namespace {

// Suggestions for the number of runs; any other number can be typed.
constexpr uint64_t kRunChoices[] = {100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};
constexpr int kDefaultRunsIndex = 2;
constexpr int kProgressSteps = 1000;
constexpr int kPollMs = 50;

// Numbers with the group separators of the interface language.
QLocale NumberLocale() {
    return InterfaceLanguage() == UiLanguage::kEnglish
               ? QLocale(QLocale::English, QLocale::UnitedStates)
               : QLocale(QLocale::Japanese);
}

// A speed to three significant digits: a batch's speed varies more than that.
qulonglong ThreeDigits(double value) {
    if (value < 1000) {
        return static_cast<qulonglong>(std::llround(value));
    }
    const double scale = std::pow(10.0, std::floor(std::log10(value)) - 2);
    return static_cast<qulonglong>(std::llround(value / scale) * scale);
}

// Two decimals, or two significant digits for a shorter time: "0.12", "0.0031",
// "12.30".
int SecondsDecimals(double seconds) {
    return seconds >= 0.1
               ? 2
               : std::min(6, 1 - static_cast<int>(std::floor(std::log10(std::max(seconds, 1e-6)))));
}

}  // namespace

// The pair tables of the kept results, painted by the same code as the chart files.
class PairTablesView : public QWidget {
  public:
    using QWidget::QWidget;

    void SetInputs(std::vector<const BatchRecord*> inputs) {
        m_inputs = std::move(inputs);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintPairTables(painter, QRectF(rect()), m_inputs, font());
    }

  private:
    std::vector<const BatchRecord*> m_inputs;
};

StatsWindow::StatsWindow(QWidget* owner, const QFont& font)
    : ToolWindow(owner, font, tr("統計")), m_font(font) {
    BuildControls();
    NameWithoutMnemonics(*this);
    m_poll = new QTimer(this);
    m_poll->setInterval(kPollMs);
    QObject::connect(m_poll, &QTimer::timeout, this, [this] { Poll(); });
    ShowRunning(false);
    ShowProgress(0, 0);
    ShowResults();
    resize(900, 720);
}

StatsWindow::~StatsWindow() {
    m_batch.Stop();
}

void StatsWindow::BuildControls() {
    auto* modelBox = new QGroupBox(tr("隠れた変数の使用"));
    auto* hidden = new QRadioButton(tr("使用する"));
    auto* quantum = new QRadioButton(tr("使用しない"));
    m_model = new QButtonGroup(this);
    m_model->addButton(hidden, static_cast<int>(Model::kHidden));
    m_model->addButton(quantum, static_cast<int>(Model::kQuantum));
    hidden->setObjectName(QStringLiteral("modelHidden"));  // how tests find the options
    quantum->setObjectName(QStringLiteral("modelQuantum"));
    hidden->setChecked(true);
    OneTabStopPerChoice(*m_model);
    auto* modelLayout = new QVBoxLayout(modelBox);
    modelLayout->addWidget(hidden);
    modelLayout->addWidget(quantum);

    auto* setsBox = new QGroupBox(tr("隠れた変数の選択"));
    auto* excluded = new QRadioButton(tr("１と５を使用しない"));
    auto* all = new QRadioButton(tr("１と５を使用する"));
    m_sets = new QButtonGroup(this);
    m_sets->addButton(excluded, static_cast<int>(Sets::kExcluded));
    m_sets->addButton(all, static_cast<int>(Sets::kAll));
    excluded->setObjectName(QStringLiteral("setsExcluded"));
    all->setObjectName(QStringLiteral("setsAll"));
    excluded->setChecked(true);
    OneTabStopPerChoice(*m_sets);
    auto* setsLayout = new QVBoxLayout(setsBox);
    setsLayout->addWidget(excluded);
    setsLayout->addWidget(all);

    auto* batchBox = new QGroupBox(tr("まとめて実行"));
    // The suggestions are written as a number is typed, so that every text the box
    // shows reads by the one rule.
    m_runs = new QComboBox;
    m_runs->setEditable(true);
    m_runs->setInsertPolicy(QComboBox::NoInsert);
    m_runs->setCompleter(nullptr);  // a typed "1" stays 1, not the suggestion 100
    for (uint64_t runs : kRunChoices) {
        m_runs->addItem(QString::number(runs));
    }
    m_runs->setCurrentIndex(kDefaultRunsIndex);
    m_seed = new QLineEdit(QString::number(CalendarSeconds()));
    m_seed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,10}")), m_seed));
    m_seed->setMinimumWidth(m_seed->fontMetrics().horizontalAdvance(QStringLiteral("4294967295")) +
                            16);
    auto* runsLabel = new QLabel(tr("実行回数(&N):"));
    runsLabel->setBuddy(m_runs);
    auto* seedLabel = new QLabel(tr("最初のシード(&E):"));
    seedLabel->setBuddy(m_seed);
    auto* batchLayout = new QGridLayout(batchBox);
    batchLayout->addWidget(runsLabel, 0, 0);
    batchLayout->addWidget(m_runs, 0, 1);
    batchLayout->addWidget(seedLabel, 1, 0);
    batchLayout->addWidget(m_seed, 1, 1);
    // A combo box is otherwise named by the value it shows.
    ReadByItsName(*m_runs, NameOfText(runsLabel->text()));
    m_runs->lineEdit()->setAccessibleName(NameOfText(runsLabel->text()));
    m_seed->setAccessibleName(NameOfText(seedLabel->text()));

    m_run = new QPushButton(tr("実行"));
    m_cancel = new QPushButton(tr("中止"));
    for (QPushButton* button : {m_run, m_cancel}) {
        button->setAutoDefault(false);  // Enter is the window's business
    }
    QObject::connect(m_run, &QPushButton::clicked, this, [this] { StartBatch(); });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] { StopBatch(); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_run);
    buttons->addWidget(m_cancel);
    buttons->addStretch();

    auto* options = new QHBoxLayout;
    options->addWidget(modelBox);
    options->addWidget(setsBox);
    options->addWidget(batchBox);
    options->addLayout(buttons);
    options->addStretch();

    m_progress = new QProgressBar;
    m_progress->setRange(0, kProgressSteps);
    m_progress->setTextVisible(true);
    m_progress->setAccessibleName(tr("実行の進み具合"));
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SetStatus(QString());

    m_histogramView = new FittingChartView;
    m_convergenceView = new FittingChartView;
    for (QChartView* view : {m_histogramView, m_convergenceView}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->setFocusPolicy(Qt::NoFocus);
        view->setFrameShape(QFrame::NoFrame);
    }
    m_pairsView = new PairTablesView;
    for (QWidget* chart :
         {static_cast<QWidget*>(m_histogramView), static_cast<QWidget*>(m_convergenceView),
          static_cast<QWidget*>(m_pairsView)}) {
        chart->setMinimumSize(kLeastChartSize);
    }
    ReadAsPicture(*m_histogramView, tr("ヒストグラム"));
    ReadAsPicture(*m_convergenceView, tr("収束のグラフ"));
    ReadAsPicture(*m_pairsView, tr("組み合わせ表"));
    // Why the model without hidden variables has few equal settings, shown with
    // its table.
    m_pairsNote = new QLabel(tr(
        "隠れた変数なしのモデルは右の観測方法を動かす代用品なので、同じ観測方法の組は試行の約 1/6 "
        "です（手引きの 3 章、探究ウィンドウの「量子力学」モデルを参照）。"));
    m_pairsNote->setWordWrap(true);
    m_pairsNote->setObjectName(QStringLiteral("pairsNote"));
    auto* pairsPage = new QWidget;
    auto* pairsLayout = new QVBoxLayout(pairsPage);
    pairsLayout->setContentsMargins(0, 0, 0, 0);
    pairsLayout->addWidget(m_pairsView, 1);
    pairsLayout->addWidget(m_pairsNote);
    auto* numbersPage = new QWidget;
    m_numbers = new QGridLayout;
    m_numbers->setHorizontalSpacing(24);
    auto* numbersOuter = new QVBoxLayout(numbersPage);
    numbersOuter->addLayout(m_numbers);
    numbersOuter->addStretch();
    m_tabs = new QTabWidget;
    m_tabs->addTab(m_histogramView, tr("ヒストグラム(&H)"));
    m_tabs->addTab(m_convergenceView, tr("収束(&V)"));
    m_tabs->addTab(pairsPage, tr("組み合わせ表(&P)"));
    m_tabs->addTab(numbersPage, tr("数値(&U)"));
    QObject::connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) { EnableExports(); });

    const ExportRow exports = MakeExportRow();
    m_saveChart = exports.saveChart;
    m_saveResult = exports.saveResult;
    QPushButton* close = exports.close;
    QObject::connect(m_saveChart, &QPushButton::clicked, this, [this] { SaveChart(); });
    QObject::connect(m_saveResult, &QPushButton::clicked, this, [this] { SaveResult(); });
    QHBoxLayout* bottom = exports.layout;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);

    // Options, the two commands, the results, the exports.
    QWidget::setTabOrder(hidden, quantum);
    QWidget::setTabOrder(quantum, excluded);
    QWidget::setTabOrder(excluded, all);
    QWidget::setTabOrder(all, m_runs);
    QWidget::setTabOrder(m_runs, m_seed);
    QWidget::setTabOrder(m_seed, m_run);
    QWidget::setTabOrder(m_run, m_cancel);
    QWidget::setTabOrder(m_cancel, m_tabs);
    QWidget::setTabOrder(m_tabs, m_saveChart);
    QWidget::setTabOrder(m_saveChart, m_saveResult);
    QWidget::setTabOrder(m_saveResult, close);
}

void StatsWindow::ShowWithChoices(RunChoices choices) {
    if (QAbstractButton* model = m_model->button(static_cast<int>(choices.model))) {
        model->setChecked(true);
    }
    m_sets->button(static_cast<int>(choices.sets))->setChecked(true);
    if (!m_placed) {
        m_placed = true;
        PlaceBesideOwner(*this);
    }
    ShowAndRaise();
}

const BatchRecord* StatsWindow::Kept(Model choice) const {
    const int model = static_cast<int>(choice);
    return model >= 0 && model < 2 && m_kept[model] ? &*m_kept[model] : nullptr;
}

const BatchRecord* StatsWindow::Latest() const {
    return m_latestModel ? Kept(*m_latestModel) : nullptr;
}

std::optional<ChartKind> StatsWindow::CurrentChart() const {
    const QWidget* page = m_tabs->currentWidget();
    if (page == m_histogramView) {
        return ChartKind::kHistogram;
    }
    if (page == m_convergenceView) {
        return ChartKind::kConvergence;
    }
    if (page == m_pairsView->parentWidget()) {
        return ChartKind::kPairs;
    }
    return std::nullopt;
}

QWidget* StatsWindow::HistogramView() const {
    return m_histogramView;
}

QWidget* StatsWindow::ConvergenceView() const {
    return m_convergenceView;
}

QWidget* StatsWindow::PairsView() const {
    return m_pairsView;
}

QChart* StatsWindow::Histogram() const {
    return m_histogramView->chart();
}

QChart* StatsWindow::Convergence() const {
    return m_convergenceView->chart();
}

std::vector<const BatchRecord*> StatsWindow::KeptInputs() const {
    std::vector<const BatchRecord*> inputs;
    for (const auto& kept : m_kept) {
        if (kept) {
            inputs.push_back(&*kept);
        }
    }
    return inputs;
}

void StatsWindow::StartBatch() {
    if (m_batch.Busy()) {
        return;
    }
    uint64_t runs = 0;
    if (!ReadBatchRuns(m_runs->currentText().toStdString(), runs).empty()) {
        ShowError(tr("実行回数には %1 から %2 までの整数を入れてください。")
                      .arg(kLeastBatchRuns)
                      .arg(kSeedCount));
        m_runs->setFocus();
        m_runs->lineEdit()->selectAll();
        return;
    }
    uint64_t seed = 0;
    if (const std::string why = ReadSeed(m_seed->text().toStdString(), SeedWidth::kDialog, seed);
        !why.empty()) {
        ShowError(
            tr("最初のシード: %1").arg(QString::fromStdString(ErrorIn(why, InterfaceLanguage()))));
        m_seed->setFocus();
        return;
    }
    BatchRequest request;
    request.seedFrom = static_cast<uint32_t>(seed);
    request.runs = runs;
    request.choices = {static_cast<Model>(m_model->checkedId()),
                       static_cast<Sets>(m_sets->checkedId())};
    request.startThread = m_startThread;
    m_running = request;
    const bool keepCounts = request.runs <= kMaxKeptRunCounts;
    const auto batch = [request, keepCounts](const std::atomic<bool>& cancel,
                                             std::atomic<uint64_t>& runsDone) {
        FinishedBatch finished;
        BatchRecord record;
        if (keepCounts) {
            record.unlikeCounts.resize(request.runs);
        }
        BatchRequest own = request;
        own.cancel = &cancel;
        own.runsDone = &runsDone;
        own.unlikeCounts = keepCounts ? record.unlikeCounts.data() : nullptr;
        own.threadsUsed = &finished.threads;
        if (RunBatch(own, record.result) == BatchStatus::kDone) {
            finished.record = std::move(record);
        }
        return std::optional<FinishedBatch>(std::move(finished));
    };
    if (!m_batch.Start(batch, m_startThread)) {
        ShowError(tr("実行を始められませんでした。システムが新しいスレッドを作れません。"));
        return;
    }
    SetStatus(QString());
    ShowProgress(0, 0);
    m_underway = true;
    ShowRunning(true);
    m_poll->start();
}

void StatsWindow::StopBatch() {
    m_batch.Stop();
    Poll();
}

void StatsWindow::Poll() {
    if (!m_underway) {
        m_poll->stop();
        ShowRunning(false);
        return;
    }
    if (m_batch.Finished()) {  // done, or stopped
        FinishBatch();
        return;
    }
    ShowProgress(m_batch.Progress(), m_batch.Seconds());
}

void StatsWindow::ShowProgress(uint64_t done, double seconds) {
    if (done == 0) {
        m_progress->setValue(0);
        m_progress->setFormat(QString());
        return;
    }
    const uint64_t runs = std::max<uint64_t>(m_running.runs, 1);
    m_progress->setValue(static_cast<int>(done * kProgressSteps / runs));
    const double trialsPerSecond =
        seconds > 0 ? static_cast<double>(done) * kTrialCount / seconds : 0;
    m_progress->setFormat(tr("%1 % ・ 毎秒 %2 試行")
                              .arg(done * 100 / runs)
                              .arg(NumberLocale().toString(ThreeDigits(trialsPerSecond))));
}

void StatsWindow::SetStatus(const QString& text) {
    m_status->setText(text);
    // The name carries the figures, so that a reader says them as they change.
    m_status->setAccessibleName(text.isEmpty() ? tr("実行の状況") : tr("実行の状況: %1").arg(text));
}

void StatsWindow::FinishBatch() {
    m_underway = false;
    m_poll->stop();
    const double seconds = m_batch.Seconds();
    std::optional<FinishedBatch> finished;
    try {
        finished = m_batch.Take();
    } catch (const std::exception&) {  // a batch that failed ends as a stopped one
    }
    const ThreadCounts threads = finished ? finished->threads : ThreadCounts{};
    const QLocale numbers = NumberLocale();
    const Model model = m_running.choices.model;
    QString status;
    if (finished && finished->record) {
        m_kept[static_cast<int>(model)] = std::move(*finished->record);
        m_latestModel = model;
        // Run again continues with the seeds that follow; a seed typed again repeats.
        m_seed->setText(
            QString::number(static_cast<uint32_t>(m_running.seedFrom + m_running.runs)));
        ShowResults();
        ShowProgress(m_running.runs, seconds);  // full: every run was counted
        const double trialsPerSecond =
            seconds > 0 ? static_cast<double>(m_running.runs) * kTrialCount / seconds : 0;
        status = tr("%1 回の実行を %2 秒で、毎秒 %3 試行")
                     .arg(numbers.toString(static_cast<qulonglong>(m_running.runs)),
                          numbers.toString(seconds, 'f', SecondsDecimals(seconds)),
                          numbers.toString(ThreeDigits(trialsPerSecond)));
    } else {
        ShowProgress(0, 0);  // nothing of a stopped batch is kept
        const BatchRecord* kept = Kept(model);
        status = kept != nullptr ? tr("中止しました。表示しているのは最後に完了した結果、%1 です。")
                                       .arg(ResultLabel(kept->result))
                                 : tr("中止しました。このモデルの完了した結果はまだありません。");
    }
    ShowRunning(false);
    if (threads.ran < threads.planned) {
        // The result is exact anyway; said until the next batch.
        status += QLatin1Char(' ') + tr("%1 スレッドのうち %2 だけが始められ、それで実行しました。")
                                         .arg(threads.planned)
                                         .arg(threads.ran);
    }
    SetStatus(status);
}

void StatsWindow::ShowRunning(bool running) {
    m_run->setEnabled(!running);
    m_cancel->setEnabled(running);
    if (running && m_cancel->isEnabled()) {
        m_cancel->setFocus();
    } else if (!running && focusWidget() == m_cancel) {
        m_run->setFocus();
    }
}

void StatsWindow::ShowResults() {
    const std::vector<const BatchRecord*> inputs = KeptInputs();
    m_histogramView->Replace(MakeHistogramChart(inputs, m_font));
    m_convergenceView->Replace(MakeConvergenceChart(inputs, m_font));
    m_pairsView->SetInputs(inputs);
    m_histogramView->setAccessibleDescription(DescribeChart(ChartKind::kHistogram, inputs));
    m_convergenceView->setAccessibleDescription(DescribeChart(ChartKind::kConvergence, inputs));
    m_pairsView->setAccessibleDescription(DescribeChart(ChartKind::kPairs, inputs));
    m_pairsNote->setVisible(Kept(Model::kQuantum) != nullptr);
    ShowNumbers();
    EnableExports();
}

void StatsWindow::EnableExports() {
    m_saveChart->setEnabled(Latest() != nullptr && CurrentChart().has_value());
    m_saveResult->setEnabled(Latest() != nullptr);
}

void StatsWindow::ShowNumbers() {
    while (QLayoutItem* item = m_numbers->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The lab's figures in the lab's words, as the tool and the page show them.
    int column = 1;
    for (const BatchRecord* input : KeptInputs()) {
        auto* title = new QLabel(ResultLabel(input->result));
        QFont bold = m_font;
        bold.setBold(true);
        title->setFont(bold);
        m_numbers->addWidget(title, 0, column);
        int row = 1;
        for (const SummaryRow& figure : SummaryRows(input->result, InterfaceLanguage())) {
            if (column == 1) {
                m_numbers->addWidget(new QLabel(QString::fromStdString(figure.label)), row, 0);
            }
            auto* value = new QLabel(QString::fromStdString(figure.value));
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            m_numbers->addWidget(value, row, column);
            ++row;
        }
        ++column;
    }
    m_numbers->setColumnStretch(column, 1);
}

void StatsWindow::SaveChart() {
    const std::optional<ChartKind> kind = CurrentChart();
    if (!kind) {
        return;
    }
    const QString path = AskChartPath();
    if (path.isEmpty()) {
        return;
    }
    const std::optional<ImageFormat> format =
        ImageFormatFromExtension(FileExtension(path.toStdString()));
    if (!format) {
        return;  // AskChartPath took only .png and .svg
    }
    const QWidget* view = *kind == ChartKind::kHistogram     ? HistogramView()
                          : *kind == ChartKind::kConvergence ? ConvergenceView()
                                                             : PairsView();
    const QSize size = view->size().expandedTo(kLeastChartSize);
    const std::vector<const BatchRecord*> inputs = KeptInputs();
    const QString failure = WriteFile(path, RenderChart(*kind, inputs, m_font, size, *format));
    if (!failure.isEmpty()) {
        ShowError(failure);
    }
}

void StatsWindow::SaveResult() {
    const BatchRecord* latest = Latest();
    if (latest == nullptr) {
        return;
    }
    const QString path =
        AskSavePath(tr("結果を保存"), QStringLiteral("JSON (*.json);;CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    const std::string extension = FileExtension(path.toStdString());
    std::string text;
    if (extension == "json") {
        text = BatchJson(latest->result);
    } else if (extension == "csv") {
        text = BatchCsv(latest->result);
    } else {
        ShowError(tr("結果は .json か .csv のファイルに保存します。"));
        return;
    }
    const QString failure = WriteFile(path, QByteArray::fromStdString(text));
    if (!failure.isEmpty()) {
        ShowError(failure);
    }
}

void StatsWindow::closeEvent(QCloseEvent* event) {
    // Closing hides the window and keeps the results; a batch in progress stops.
    m_batch.Stop();
    Poll();
    event->accept();
}

}  // namespace zavav
