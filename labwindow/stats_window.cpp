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
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include "files/file_name.h"
#include "files/safe_file.h"
#include "lab/batch_json.h"
#include "lab/summary_rows.h"
#include "numbers/read_number.h"
#include "platform/translation.h"

namespace zavav {

namespace {

constexpr uint64_t kRunChoices[] = {100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};
constexpr int kDefaultRunsIndex = 2;
constexpr int kPollMs = 50;

const QLocale& Japanese() {
    static const QLocale locale(QLocale::Japanese);
    return locale;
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
    m_poll = new QTimer(this);
    m_poll->setInterval(kPollMs);
    QObject::connect(m_poll, &QTimer::timeout, this, [this] { Poll(); });
    ShowRunning(false);
    ShowResults();
    resize(900, 720);
}

StatsWindow::~StatsWindow() {
    m_runner.Stop();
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
    auto* setsLayout = new QVBoxLayout(setsBox);
    setsLayout->addWidget(excluded);
    setsLayout->addWidget(all);

    auto* batchBox = new QGroupBox(tr("実行の設定"));
    m_runs = new QComboBox;
    for (uint64_t runs : kRunChoices) {
        m_runs->addItem(Japanese().toString(static_cast<qulonglong>(runs)),
                        QVariant::fromValue<qulonglong>(runs));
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
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(true);

    m_histogramView = new QChartView;
    m_convergenceView = new QChartView;
    for (QChartView* view : {m_histogramView, m_convergenceView}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->setFocusPolicy(Qt::NoFocus);
        view->setFrameShape(QFrame::NoFrame);
    }
    m_pairsView = new PairTablesView;
    auto* numbersPage = new QWidget;
    m_numbers = new QGridLayout;
    m_numbers->setHorizontalSpacing(24);
    auto* numbersOuter = new QVBoxLayout(numbersPage);
    numbersOuter->addLayout(m_numbers);
    numbersOuter->addStretch();
    m_tabs = new QTabWidget;
    m_tabs->addTab(m_histogramView, tr("ヒストグラム(&H)"));
    m_tabs->addTab(m_convergenceView, tr("収束(&V)"));
    m_tabs->addTab(m_pairsView, tr("組み合わせ表(&P)"));
    m_tabs->addTab(numbersPage, tr("数値(&U)"));
    QObject::connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) { EnableExports(); });

    m_saveChart = new QPushButton(tr("グラフを保存(&G)..."));
    m_saveResult = new QPushButton(tr("結果を保存(&S)..."));
    auto* close = new QPushButton(tr("閉じる(&C)"));
    for (QPushButton* button : {m_saveChart, m_saveResult, close}) {
        button->setAutoDefault(false);
    }
    QObject::connect(m_saveChart, &QPushButton::clicked, this, [this] { SaveChart(); });
    QObject::connect(m_saveResult, &QPushButton::clicked, this, [this] { SaveResult(); });
    QObject::connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_saveChart);
    bottom->addWidget(m_saveResult);
    bottom->addStretch();
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(m_progress);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);

    // Options, the two commands, the results, the exports.
    QWidget::setTabOrder(hidden, excluded);
    QWidget::setTabOrder(excluded, m_runs);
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
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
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
    if (page == m_pairsView) {
        return ChartKind::kPairs;
    }
    return std::nullopt;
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
    if (m_runner.Busy()) {
        return;
    }
    uint64_t seed = 0;
    if (!ReadWholeNumber(m_seed->text().toStdString(), 0, UINT32_MAX, seed).empty()) {
        ShowError(tr("最初のシードには 0 から 4294967295 までの整数を入れてください。"));
        m_seed->setFocus();
        return;
    }
    BatchRequest request;
    request.seedFrom = static_cast<uint32_t>(seed);
    request.runs = m_runs->currentData().toULongLong();
    request.choices = {static_cast<Model>(m_model->checkedId()),
                       static_cast<Sets>(m_sets->checkedId())};
    m_runningModel = request.choices.model;
    if (!m_runner.Start(request, request.runs <= kMaxKeptRunCounts)) {
        ShowError(tr("実行を始められませんでした。システムが新しいスレッドを作れません。"));
        return;
    }
    ShowRunning(true);
    m_poll->start();
}

void StatsWindow::StopBatch() {
    m_runner.Stop();
    Poll();
}

void StatsWindow::Poll() {
    if (!m_runner.Busy()) {
        m_poll->stop();
        ShowRunning(false);
        return;
    }
    const uint64_t done = m_runner.RunsDone();
    const double seconds = m_runner.Seconds();
    m_progress->setValue(static_cast<int>(done * 1000 / std::max<uint64_t>(m_runner.Runs(), 1)));
    const double trialsPerSecond =
        seconds > 0 ? static_cast<double>(done) * kTrialCount / seconds : 0;
    m_progress->setFormat(tr("%1 % ・ 毎秒 %2 試行")
                              .arg(done * 100 / std::max<uint64_t>(m_runner.Runs(), 1))
                              .arg(Japanese().toString(trialsPerSecond, 'f', 0)));
    if (!m_runner.Finished()) {
        return;
    }
    m_poll->stop();
    const BatchThreads threads = m_runner.ThreadsUsed();
    if (std::optional<BatchRecord> result = m_runner.Take()) {
        m_kept[static_cast<int>(m_runningModel)] = std::move(*result);
        m_latestModel = m_runningModel;
        ShowResults();
    }
    ShowRunning(false);
    if (threads.ran < threads.planned) {
        // Said where the progress was, until the next batch: the result is exact anyway.
        m_progress->setFormat(tr("%1 スレッドのうち %2 だけが始められ、それで実行しました。")
                                  .arg(threads.planned)
                                  .arg(threads.ran));
    }
}

void StatsWindow::ShowRunning(bool running) {
    m_run->setEnabled(!running);
    m_cancel->setEnabled(running);
    if (!running) {
        m_progress->setValue(0);
        m_progress->setFormat(QString());
    }
    if (running && m_cancel->isEnabled()) {
        m_cancel->setFocus();
    } else if (!running && focusWidget() == m_cancel) {
        m_run->setFocus();
    }
}

void StatsWindow::ShowResults() {
    const std::vector<const BatchRecord*> inputs = KeptInputs();
    const auto replace = [](QChartView* view, std::unique_ptr<QChart> chart) {
        QChart* previous = view->chart();
        view->setChart(chart.release());
        delete previous;
    };
    replace(m_histogramView, MakeHistogramChart(inputs, m_font));
    replace(m_convergenceView, MakeConvergenceChart(inputs, m_font));
    m_pairsView->SetInputs(inputs);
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
    const QString path = AskSavePath(tr("グラフを保存"), tr("PNG 画像 (*.png);;SVG 画像 (*.svg)"));
    if (path.isEmpty()) {
        return;
    }
    const std::optional<ImageFormat> format =
        ImageFormatFromExtension(FileExtension(path.toStdString()));
    if (!format) {
        ShowError(tr("グラフは .png か .svg のファイルに保存します。"));
        return;
    }
    const QSize size = m_tabs->currentWidget()->size().expandedTo(QSize(200, 150));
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
    m_runner.Stop();
    Poll();
    event->accept();
}

}  // namespace zavav
