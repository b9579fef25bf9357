// The explorer window's controls: the model, the strategy, the angles, the efficiency
// and the simulation, laid out in three columns.
#include "explorewindow/explore_window.h"

#include <QAbstractSpinBox>
#include <QBuffer>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "charts/charts.h"
#include "explorewindow/evidence_page.h"
#include "explorewindow/explore_views.h"
#include "explorewindow/explore_window_parts.h"
#include "files/file_name.h"
#include "files/safe_file.h"
#include "numbers/read_number.h"
#include "platform/dialog_accessible.h"
#include "platform/window_placement.h"
#include "sim/run.h"

namespace zavav {

using namespace explore_window;

namespace {

// The list's order: the student's own strategy first, then the real thing, then the
// ways to fake it.
constexpr ExploreModel kModelOrder[] = {ExploreModel::kSets,        ExploreModel::kQuantum,
                                        ExploreModel::kDialog,      ExploreModel::kSignalling,
                                        ExploreModel::kSourceAware, ExploreModel::kDetection};

QString ModelExplanation(ExploreModel model) {
    switch (model) {
        case ExploreModel::kQuantum:
            return ExploreWindow::tr("スピン一重項: 実験で確かめられた本物の予言");
        case ExploreModel::kSets:
            return ExploreWindow::tr("あなたの戦略: 8 つの指示セットを好きな重みで混ぜる");
        case ExploreModel::kDialog:
            return ExploreWindow::tr("メイン画面の「実行」が動かすモデルそのもの");
        case ExploreModel::kSignalling:
            return ExploreWindow::tr("右の検出器が左の観測方法を知る: 光より速い信号");
        case ExploreModel::kSourceAware:
            return ExploreWindow::tr("発生源が両方の観測方法を前もって知っている");
        case ExploreModel::kDetection:
            return ExploreWindow::tr("検出器が粒子を取り逃がし、両方そろった試行だけを数える");
    }
    return {};
}

// What the best local rate (the floor of the instruction sets' mixes) is the least
// over, in a muted line under each view that names it.
QLabel* ConditionNote() {
    auto* note =
        new QLabel(ExploreWindow::tr("条件：同じ観測方法どうしでは必ず異スピンになる指示セット"));
    note->setWordWrap(true);
    QPalette muted = note->palette();
    muted.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
    note->setPalette(muted);
    return note;
}

// A scroll area that asks for all the room its contents want: it scrolls only when
// the screen gives it less.
class WholeScrollArea : public QScrollArea {
  public:
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() != nullptr ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) +
                                         QSize(frame, frame)
                                   : QScrollArea::sizeHint();
    }
    // As tall as its contents are at a width: wrapped texts take fewer lines on a wide
    // window than the size hint's guess.
    bool hasHeightForWidth() const override {
        return widget() != nullptr && widget()->hasHeightForWidth();
    }
    int heightForWidth(int width) const override {
        const int frame = 2 * frameWidth();
        return widget()->heightForWidth(width - frame) + frame;
    }
};

// The columns within the scroll area: never shorter than their least height. The
// scroll area gives a widget whose height follows its width the height its layout
// reckons for that width, which counts the wrapped texts but may leave the other rows
// less than their least: they would be squeezed rather than scrolled.
class Columns : public QWidget {
  public:
    int heightForWidth(int width) const override {
        return std::max(QWidget::heightForWidth(width), minimumSizeHint().height());
    }
};

}  // namespace

QWidget* ExploreWindow::BuildModels() {
    // Two columns of models and one line about the model chosen: the list of six with a
    // line each would take a small screen's height from the model's own controls.
    auto* box = new QGroupBox(tr("モデル"));
    auto* layout = new QGridLayout(box);
    layout->setVerticalSpacing(2);
    m_models = new QButtonGroup(this);
    int place = 0;
    for (const ExploreModel model : kModelOrder) {
        auto* radio = new QRadioButton(ModelTitle(model));
        radio->setAccessibleDescription(ModelExplanation(model));
        m_models->addButton(radio, static_cast<int>(model));
        layout->addWidget(radio, place / 2, place % 2);
        ++place;
    }
    m_modelNote = new QLabel;
    m_modelNote->setWordWrap(true);
    QPalette muted = m_modelNote->palette();
    muted.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
    m_modelNote->setPalette(muted);
    layout->addWidget(m_modelNote, (place + 1) / 2, 0, 1, 2);
    m_models->button(static_cast<int>(m_model))->setChecked(true);
    QObject::connect(m_models, &QButtonGroup::idClicked, this,
                     [this](int id) { SetModel(static_cast<ExploreModel>(id)); });
    return box;
}

QWidget* ExploreWindow::BuildStrategy() {
    m_strategy = new QGroupBox(tr("あなたの戦略: 指示セットの重み"));
    auto* grid = new QGridLayout(m_strategy);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(tr("セット")), 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("重み")), 0, 2, 1, 2);
    grid->addWidget(new QLabel(tr("セットの割合")), 0, 4);
    for (int s = 0; s < kInstructionSetCount; ++s) {
        auto* number = new QLabel(QString::number(s + 1));
        auto* legend = new SetLegend(s);
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, kWeightSteps);
        slider->setMinimumWidth(120);
        auto* spin = new QDoubleSpinBox;
        spin->setRange(0, kWeightSteps);
        spin->setDecimals(2);
        spin->setKeyboardTracking(true);
        auto* rate = new QLabel;
        const QString name = tr("セット %1 の重み").arg(s + 1);
        slider->setAccessibleName(name);
        spin->setAccessibleName(name);
        ReadAsPicture(*legend, tr("セット %1").arg(s + 1));
        number->setBuddy(slider);
        grid->addWidget(number, s + 1, 0);
        grid->addWidget(legend, s + 1, 1);
        grid->addWidget(slider, s + 1, 2);
        grid->addWidget(spin, s + 1, 3);
        grid->addWidget(rate, s + 1, 4);
        m_setSliders[s] = slider;
        m_setBoxes[s] = spin;
        m_setRates[s] = rate;
        QObject::connect(slider, &QSlider::valueChanged, this, [this, s](int value) {
            if (m_updating) {
                return;
            }
            m_updating = true;
            m_setBoxes[s]->setValue(value);
            m_updating = false;
            ReadControls();
            Update();
        });
        QObject::connect(spin, &QDoubleSpinBox::valueChanged, this, [this, s](double value) {
            if (m_updating) {
                return;
            }
            m_updating = true;
            m_setSliders[s]->setValue(static_cast<int>(std::lround(value)));
            m_updating = false;
            ReadControls();
            Update();
        });
    }
    grid->setColumnStretch(2, 1);

    auto* presets = new QGridLayout;
    auto* dialogPreset = new QPushButton(tr("メイン画面の既定(&F)"));
    auto* allPreset = new QPushButton(tr("8 つすべて(&8)"));
    auto* randomPreset = new QPushButton(tr("ランダム(&R)"));
    auto* alonePreset = new QPushButton(tr("1 つだけ(&O)"));
    m_aloneSet = new QComboBox;
    for (int s = 0; s < kInstructionSetCount; ++s) {
        m_aloneSet->addItem(tr("セット %1").arg(s + 1));
    }
    m_aloneSet->setCurrentIndex(1);
    ReadByItsName(*m_aloneSet, tr("1 つだけ使うセット"));
    QObject::connect(dialogPreset, &QPushButton::clicked, this,
                     [this] { SetWeights(PresetWeights(WeightPreset::kDialog)); });
    QObject::connect(allPreset, &QPushButton::clicked, this,
                     [this] { SetWeights(PresetWeights(WeightPreset::kAll)); });
    QObject::connect(randomPreset, &QPushButton::clicked, this, [this] {
        SetWeights(
            PresetWeights(WeightPreset::kRandom, 0, QRandomGenerator::global()->generate64()));
    });
    QObject::connect(alonePreset, &QPushButton::clicked, this, [this] {
        SetWeights(PresetWeights(WeightPreset::kAlone, m_aloneSet->currentIndex()));
    });
    for (QPushButton* button : {dialogPreset, allPreset, randomPreset, alonePreset}) {
        button->setAutoDefault(false);
    }
    presets->addWidget(dialogPreset, 0, 0);
    presets->addWidget(allPreset, 0, 1);
    presets->addWidget(randomPreset, 0, 2);
    presets->addWidget(alonePreset, 1, 0);
    presets->addWidget(m_aloneSet, 1, 1);
    grid->addLayout(presets, kInstructionSetCount + 1, 0, 1, 5);
    return m_strategy;
}

QWidget* ExploreWindow::BuildAngles() {
    // θ first, the one control a lesson moves, with the preset and "More"; then the
    // three angles it sets, their directions beside them. "More" adds each setting's
    // weights on its own row, as two more columns: a small screen has no height to spare.
    m_angles = new QGroupBox(tr("観測方法の角度"));
    auto* layout = new QGridLayout(m_angles);
    layout->setVerticalSpacing(4);
    auto* thetaLabel = new QLabel(tr("θ(&T):"));
    m_theta = new QSlider(Qt::Horizontal);
    m_theta->setRange(0, 180);
    m_theta->setValue(120);
    m_theta->setAccessibleName(tr("観測方法の間の角度 θ"));
    ReadAsQuantity(*m_theta, 1, [](int theta) { return QStringLiteral("%1°").arg(theta); });
    thetaLabel->setBuddy(m_theta);
    m_thetaText = new QLabel;
    auto* preset = new QPushButton(tr("0°/120°/240°(&A)"));
    preset->setAutoDefault(false);
    m_more = new QPushButton(tr("詳細(&I) >>"));
    m_more->setCheckable(true);
    m_more->setAutoDefault(false);
    m_more->setAccessibleName(NameOfText(m_more->text()));
    ReadAsDisclosure(*m_more);
    auto* thetaRow = new QHBoxLayout;
    thetaRow->setSpacing(6);
    m_thetaText->setMinimumWidth(
        m_thetaText->fontMetrics().horizontalAdvance(QStringLiteral("180° ")));
    thetaRow->addWidget(m_theta, 1);
    thetaRow->addWidget(m_thetaText);
    thetaRow->addWidget(preset);
    thetaRow->addWidget(m_more);
    layout->addWidget(thetaLabel, 0, 0);
    layout->addLayout(thetaRow, 0, 1, 1, 4);
    QObject::connect(m_theta, &QSlider::valueChanged, this, [this](int theta) {
        if (!m_updating) {
            SetAngles(AnglesOfTheta(theta));
        }
    });
    QObject::connect(preset, &QPushButton::clicked, this,
                     [this] { SetAngles(Experiment{}.angles); });

    // The weights' column heads, shown with them.
    m_weightHeads = {new QLabel(tr("角度")), new QLabel(tr("左の重み")),
                     new QLabel(tr("右の重み"))};
    for (int c = 0; c < 3; ++c) {
        layout->addWidget(m_weightHeads[c], 1, c + 1, Qt::AlignCenter);
    }
    for (int k = 0; k < kSettingCount; ++k) {
        auto* label = new QLabel(tr("観測方法 %1:").arg(k + 1));
        auto* spin = new QDoubleSpinBox;
        spin->setRange(-3600, 3600);
        spin->setDecimals(1);
        spin->setSuffix(QStringLiteral("°"));
        spin->setValue(m_experiment.angles[k]);
        spin->setAccessibleName(tr("観測方法 %1 の角度").arg(k + 1));
        label->setBuddy(spin);
        layout->addWidget(label, k + 2, 0);
        layout->addWidget(spin, k + 2, 1);
        m_angleBoxes[k] = spin;
        QObject::connect(spin, &QDoubleSpinBox::valueChanged, this, [this] {
            if (!m_updating) {
                ReadControls();
                Update();
            }
        });
        for (int side = 0; side < 2; ++side) {
            auto* weight = new QDoubleSpinBox;
            weight->setRange(0, 1000);
            weight->setDecimals(2);
            weight->setValue(1);
            weight->setAccessibleName(side == 0 ? tr("左の観測方法 %1 の重み").arg(k + 1)
                                                : tr("右の観測方法 %1 の重み").arg(k + 1));
            layout->addWidget(weight, k + 2, side + 2);
            (side == 0 ? m_leftWeights : m_rightWeights)[k] = weight;
            QObject::connect(weight, &QDoubleSpinBox::valueChanged, this, [this] {
                if (!m_updating) {
                    ReadControls();
                    Update();
                }
            });
        }
    }
    m_directions = new DirectionsView;
    ReadAsPicture(*m_directions, tr("観測方法の向き"));
    m_directions->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(m_directions, 2, 4, kSettingCount, 1);
    layout->setColumnStretch(4, 1);
    ShowSettingWeights(false);
    QObject::connect(m_more, &QPushButton::toggled, this, [this](bool shown) {
        ShowSettingWeights(shown);
        m_more->setText(shown ? tr("詳細(&I) <<") : tr("詳細(&I) >>"));  // its name stays
    });
    return m_angles;
}

void ExploreWindow::ShowSettingWeights(bool shown) {
    for (QLabel* head : m_weightHeads) {
        head->setVisible(shown);
    }
    for (int k = 0; k < kSettingCount; ++k) {
        m_leftWeights[k]->setVisible(shown);
        m_rightWeights[k]->setVisible(shown);
    }
    // The panel is named by what it holds.
    m_angles->setTitle(shown ? tr("観測方法の角度と重み") : tr("観測方法の角度"));
    m_angles->setAccessibleName(m_angles->title());
}

QWidget* ExploreWindow::BuildEfficiency() {
    m_detection = new QGroupBox(tr("検出器の効率 η"));
    auto* layout = new QGridLayout(m_detection);
    auto* label = new QLabel(tr("η(&Y):"));
    m_efficiency = new QSlider(Qt::Horizontal);
    m_efficiency->setRange(1, kEfficiencySteps);
    m_efficiency->setValue(kEfficiencySteps);
    m_efficiency->setTickPosition(QSlider::TicksBelow);
    m_efficiency->setTickInterval(kEfficiencySteps / 10);
    m_efficiency->setPageStep(kEfficiencySteps / 100);
    m_efficiency->setAccessibleName(tr("検出器の効率 η"));
    ReadAsQuantity(*m_efficiency, 1.0 / kEfficiencySteps, [](int step) {
        return QStringLiteral("η = %1").arg(Fixed(Efficiency(step), 3));
    });
    label->setBuddy(m_efficiency);
    // The slider's ends and the threshold at its place, which the angles and the
    // setting weights move.
    m_thresholdMark = new SliderMarks(*m_efficiency, Fixed(Efficiency(1), 3), QStringLiteral("1"));
    m_efficiencyText = new QLabel;
    m_efficiencyText->setWordWrap(true);
    m_cheatText = new QLabel;
    m_cheatText->setWordWrap(true);
    auto* givesUp =
        new QLabel(tr("このモデルが捨てる前提：組を 1 つも失わないこと、"
                      "そして数えた組がすべての組の公平な標本であること"
                      "（公平なサンプリング）"));
    givesUp->setWordWrap(true);
    // The chart has a tab of its own, shown with this model only.
    m_cheatView = new FittingChartView;
    m_cheatView->setRenderHint(QPainter::Antialiasing);
    m_cheatView->setFocusPolicy(Qt::NoFocus);
    m_cheatView->setFrameShape(QFrame::NoFrame);
    m_cheatView->setMinimumSize(340, 220);
    // A chart takes the room its tab has (at least its minimum): its own guess follows
    // its scene, wider than a small screen's column.
    m_cheatView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ReadAsPicture(*m_cheatView, tr("最良のごまかしの異スピンの割合と効率 η"));
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_efficiency, 0, 1);
    layout->addWidget(m_thresholdMark, 1, 1);
    layout->addWidget(m_efficiencyText, 2, 0, 1, 2);
    layout->addWidget(m_cheatText, 3, 0, 1, 2);
    layout->addWidget(givesUp, 4, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    QObject::connect(m_efficiency, &QSlider::valueChanged, this, [this] {
        if (!m_updating) {
            ReadControls();
            Update();
        }
    });
    return m_detection;
}

QWidget* ExploreWindow::BuildSimulation() {
    auto* box = new QGroupBox(tr("シミュレーション"));
    auto* layout = new QGridLayout(box);
    m_trials = new QComboBox;
    for (uint64_t trials = 1000; trials <= 1000000000; trials *= 10) {
        m_trials->addItem(Japanese().toString(static_cast<qulonglong>(trials)),
                          QVariant::fromValue<qulonglong>(trials));
    }
    m_trials->setCurrentIndex(3);  // 10^6
    m_seed = new QLineEdit(QString::number(CalendarSeconds()));
    m_seed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), m_seed));
    m_seed->setMinimumWidth(
        m_seed->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")) + 16);
    auto* trialsLabel = new QLabel(tr("試行回数(&N):"));
    trialsLabel->setBuddy(m_trials);
    auto* seedLabel = new QLabel(tr("シード(&E):"));
    seedLabel->setBuddy(m_seed);
    ReadByItsName(*m_trials, tr("試行回数"));
    m_seed->setAccessibleName(tr("シード"));
    m_run = new QPushButton(tr("実行"));
    m_stop = new QPushButton(tr("中止"));
    for (QPushButton* button : {m_run, m_stop}) {
        button->setAutoDefault(false);
    }
    QObject::connect(m_run, &QPushButton::clicked, this, [this] { StartSimulation(); });
    QObject::connect(m_stop, &QPushButton::clicked, this, [this] { StopSimulation(); });
    m_progress = new QProgressBar;
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(true);
    m_progress->setAccessibleName(tr("シミュレーションの進み具合"));
    // Two rows, the choices over the progress and its buttons: one row would set the
    // column's least width.
    layout->addWidget(trialsLabel, 0, 0);
    layout->addWidget(m_trials, 0, 1);
    layout->addWidget(seedLabel, 0, 2);
    layout->addWidget(m_seed, 0, 3, 1, 3);
    layout->addWidget(m_progress, 1, 0, 1, 4);
    layout->addWidget(m_run, 1, 4);
    layout->addWidget(m_stop, 1, 5);
    layout->setColumnStretch(3, 1);
    return box;
}

void ExploreWindow::BuildControls() {
    // The parts, each in its group; the tab chain is set below, once all are made.
    QWidget* models = m_modelsBox = BuildModels();
    QWidget* strategy = BuildStrategy();

    auto* rateBox = new QGroupBox(tr("結果"));
    auto* rateLayout = new QVBoxLayout(rateBox);
    rateLayout->setSpacing(2);
    m_rateCaption = new QLabel;
    m_rate = new QLabel;
    QFont large = m_font;
    if (m_font.pointSizeF() > 0) {
        large.setPointSizeF(m_font.pointSizeF() * 2.6);
    } else {
        large.setPixelSize(m_font.pixelSize() * 26 / 10);  // the dialog's font is in pixels
    }
    large.setBold(true);
    m_rate->setFont(large);
    m_rate->setTextInteractionFlags(Qt::TextSelectableByMouse);
    std::vector<RateScale::Mark> marks;
    for (const ReferenceRate& mark : kScaleMarks) {
        marks.push_back({mark.rate, ScaleLabel(mark)});
    }
    m_scale = new RateScale(std::move(marks));
    ReadAsPicture(*m_scale, tr("割合の目盛り"));
    m_floor = new QLabel;
    m_floor->setWordWrap(true);
    m_floorCondition = ConditionNote();
    m_simulatedRate = new QLabel;
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(m_rate);
    rateRow->addWidget(m_scale, 1);
    rateLayout->addWidget(m_rateCaption);
    rateLayout->addLayout(rateRow);
    rateLayout->addWidget(m_floor);
    rateLayout->addWidget(m_floorCondition);
    rateLayout->addWidget(m_simulatedRate);

    QWidget* angles = BuildAngles();
    QWidget* efficiency = BuildEfficiency();

    m_pairs = new QTableWidget(kSettingCount, kSettingCount);
    m_leftUp = new QTableWidget(kSettingCount, kSettingCount);
    m_rightUp = new QTableWidget(kSettingCount, kSettingCount);
    for (QTableWidget* table : {m_pairs, m_leftUp, m_rightUp}) {
        QStringList left;
        QStringList right;
        for (int k = 0; k < kSettingCount; ++k) {
            left << tr("左 %1").arg(k + 1);
            right << tr("右 %1").arg(k + 1);
        }
        table->setVerticalHeaderLabels(left);
        table->setHorizontalHeaderLabels(right);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    m_pairs->setAccessibleName(tr("組み合わせごとの異スピンの割合"));
    m_leftUp->setAccessibleName(tr("左の上向きの割合"));
    m_rightUp->setAccessibleName(tr("右の上向きの割合"));
    auto* pairsPage = new QWidget;
    auto* pairsLayout = new QVBoxLayout(pairsPage);
    pairsLayout->addWidget(
        new QLabel(tr("観測方法の組み合わせごとの異スピンの割合（かっこ内はシミュレーション）")));
    pairsLayout->addWidget(m_pairs, 1);
    auto* upPage = new QWidget;
    auto* upLayout = new QVBoxLayout(upPage);
    upLayout->addWidget(new QLabel(tr("左の上向きの割合")));
    upLayout->addWidget(m_leftUp, 1);
    upLayout->addWidget(new QLabel(tr("右の上向きの割合")));
    upLayout->addWidget(m_rightUp, 1);
    upLayout->addWidget(new QLabel(tr("かっこ内はシミュレーション")));

    m_proof = new QTableWidget(kInstructionSetCount + 1, kSettingCount * kSettingCount + 3);
    m_proof->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_proof->setAccessibleName(tr("証明: セットごとの異スピン"));
    QStringList pairHeaders;
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            pairHeaders << QStringLiteral("%1-%2").arg(l + 1).arg(r + 1);
        }
    }
    pairHeaders << tr("異") << tr("重み") << tr("割合");
    m_proof->setHorizontalHeaderLabels(pairHeaders);
    QStringList setHeaders;
    for (int s = 0; s < kInstructionSetCount; ++s) {
        setHeaders << tr("セット %1").arg(s + 1);
    }
    setHeaders << tr("合計");
    m_proof->setVerticalHeaderLabels(setHeaders);
    m_proof->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_proof->horizontalHeader()->setStretchLastSection(true);
    m_proof->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_proof->verticalHeader()->setMinimumSectionSize(m_proof->fontMetrics().height() + 2);
    auto* proofPage = new QWidget;
    auto* proofLayout = new QVBoxLayout(proofPage);
    auto* proofText = new QLabel(tr(
        "左-右の観測方法の組み合わせごとに、各セットが異スピン（異）か同スピン（同）かを示します。"
        "どのセットも 9 通りのうち少なくとも 5 通りで異スピンになるので、どう混ぜても割合は下限を"
        "下回りません。"));
    proofText->setWordWrap(true);
    proofLayout->addWidget(proofText);
    proofLayout->addWidget(m_proof, 1);
    proofLayout->addWidget(ConditionNote());

    m_scanView = new FittingChartView;
    m_scanView->setMinimumSize(340, 220);
    m_scanView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_scanView->setRenderHint(QPainter::Antialiasing);
    m_scanView->setFocusPolicy(Qt::NoFocus);
    m_scanView->setFrameShape(QFrame::NoFrame);
    ReadAsPicture(*m_scanView, tr("角度の走査"));
    m_bars = new RateBars;
    m_bars->setMinimumSize(340, 220);
    ReadAsPicture(*m_bars, tr("割合の比較"));
    // The best local rate and the floor are named on both: under each, what they
    // are the least over.
    m_scanPage = new QWidget;
    auto* scanLayout = new QVBoxLayout(m_scanPage);
    scanLayout->setContentsMargins(0, 0, 0, 4);
    scanLayout->addWidget(m_scanView, 1);
    QLabel* scanNote = ConditionNote();
    scanNote->setContentsMargins(6, 2, 6, 0);  // off the page's edge, as the chart's texts
    scanLayout->addWidget(scanNote);
    auto* comparePage = new QWidget;
    auto* compareLayout = new QVBoxLayout(comparePage);
    compareLayout->setContentsMargins(0, 0, 0, 4);
    compareLayout->addWidget(m_bars, 1);
    QLabel* compareNote = ConditionNote();
    compareNote->setContentsMargins(6, 2, 6, 0);
    compareLayout->addWidget(compareNote);
    m_cheatPage = new QWidget;
    auto* cheatLayout = new QVBoxLayout(m_cheatPage);
    cheatLayout->setContentsMargins(0, 0, 0, 0);
    cheatLayout->addWidget(m_cheatView, 1);

    m_tabs = new QTabWidget;
    m_tabs->addTab(pairsPage, tr("組み合わせ表(&H)"));
    m_tabs->addTab(upPage, tr("上向き(&U)"));
    m_tabs->addTab(proofPage, tr("証明(&V)"));
    m_tabs->addTab(m_scanPage, tr("角度(&W)"));
    m_tabs->addTab(comparePage, tr("比較(&B)"));
    m_tabs->addTab(m_cheatPage, tr("効率(&Z)"));
    // Each page is a panel of its own, read by its tab's name.
    for (int i = 0; i < m_tabs->count(); ++i) {
        m_tabs->widget(i)->setAccessibleName(NameOfText(m_tabs->tabText(i)));
    }

    QWidget* simulation = BuildSimulation();

    const ExportRow bottom = MakeExportRow();
    m_saveChart = bottom.saveChart;
    m_saveResult = bottom.saveResult;
    QObject::connect(m_saveChart, &QPushButton::clicked, this, [this] { SaveChart(); });
    QObject::connect(m_saveResult, &QPushButton::clicked, this, [this] { SaveResult(); });

    // The lesson reads from left to right: the model and what it reads on the left
    // (only the parts the chosen model reads are shown), the result with the 1/2 and
    // 5/9 marks, its tables and the simulation on the right.
    auto* left = new QVBoxLayout;
    m_leftColumn = left;
    left->addWidget(models);
    left->addWidget(strategy);
    left->addWidget(efficiency);
    left->addWidget(angles);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(rateBox);
    right->addWidget(m_tabs, 1);
    right->addWidget(simulation);
    // The columns scroll only when the screen is smaller than they need; the exports
    // and Close stay in view below them.
    auto* content = new Columns;
    content->setAccessibleName(windowTitle());
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* scroll = new WholeScrollArea;
    m_scroll = scroll;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The real experiments are a page of their own, switched by sheet tabs under the
    // pages beside the exports: a bar above them would take a small screen's height
    // from the explorer's columns.
    m_evidence = new EvidencePage(m_font);
    m_evidence->setAccessibleName(tr("実験データ"));
    m_pages = new QStackedWidget;
    m_pages->addWidget(scroll);
    m_pages->addWidget(m_evidence);
    m_pageBar = new QTabBar;
    m_pageBar->setShape(QTabBar::RoundedSouth);
    m_pageBar->setDrawBase(false);
    m_pageBar->setExpanding(false);
    m_pageBar->addTab(tr("探究(&X)"));
    m_pageBar->addTab(tr("実験データ(&P)"));
    m_pageBar->setAccessibleName(tr("ページ"));
    QObject::connect(m_pageBar, &QTabBar::currentChanged, this,
                     [this](int index) { ShowPage(static_cast<Page>(index)); });
    bottom.layout->insertWidget(0, m_pageBar, 0, Qt::AlignTop);
    bottom.layout->insertSpacing(1, 8);
    auto* window = new QVBoxLayout(this);
    window->addWidget(m_pages, 1);
    window->addLayout(bottom.layout);

    // Tab follows the eye: the model, its own controls (the strategy or the
    // efficiency), the angles, then the tab bar and the table of the tab shown (a table is
    // one stop: the arrows move within it), the simulation and the exports. Hidden
    // parts drop out of the chain by themselves.
    QList<QWidget*> chain;
    for (QWidget* part : {models, strategy, efficiency, angles}) {
        for (QWidget* w : part->findChildren<QWidget*>()) {
            QWidget* parent = w->parentWidget();
            // (A combo box's list lives in a popup window of its own.)
            if ((w->focusPolicy() & Qt::TabFocus) && w->window() == this &&
                !qobject_cast<QAbstractSpinBox*>(parent) && !qobject_cast<QComboBox*>(parent)) {
                chain << w;
            }
        }
    }
    chain << m_tabs << m_pairs << m_leftUp << m_rightUp << m_proof << m_trials << m_seed << m_run
          << m_stop << m_evidence->TabChain() << m_pageBar << m_saveChart << m_saveResult
          << bottom.close;
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
    for (QTableWidget* table : {m_pairs, m_leftUp, m_rightUp, m_proof}) {
        table->setTabKeyNavigation(false);
    }

    // Every panel reads by its own title.
    for (QGroupBox* group : findChildren<QGroupBox*>()) {
        group->setAccessibleName(group->title());
    }

    // A wrapped label's own guess at its width is some eighty characters, wider than a
    // small screen's column: it takes the column's width and as many lines as it needs.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->wordWrap()) {
            QSizePolicy policy = label->sizePolicy();
            policy.setHorizontalPolicy(QSizePolicy::Ignored);
            label->setSizePolicy(policy);
        }
    }

    // A pixel around every plain label: some glyphs reach past their advance or
    // below the font's descent (T, η), and a label clips at its edges.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->contentsMargins().isNull()) {
            label->setContentsMargins(1, 1, 1, 1);
        }
    }
}

void ExploreWindow::SizeTables() {
    // Each table asks for its rows and columns at their fullest (a simulation's three
    // lines and a billion trials in a pair's cell) and no more: the toolkit's fixed
    // guess would scroll the small tables and waste room beside the big one.
    const QFontMetrics metrics(m_pairs->font());
    const int padding = 2 * metrics.averageCharWidth();
    const auto fit = [&](QTableWidget* table, int lines, int cellWidth) {
        int width = 0;
        for (int c = 0; c < table->columnCount(); ++c) {
            width += std::max({static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(c),
                               table->horizontalHeader()->sectionSizeHint(c), cellWidth});
        }
        int height = 0;
        for (int r = 0; r < table->rowCount(); ++r) {
            height += std::max({static_cast<const QAbstractItemView*>(table)->sizeHintForRow(r),
                                table->verticalHeader()->sectionSizeHint(r),
                                lines * metrics.lineSpacing() + padding / 2});
        }
        // (padding: a stretched last column that holds its contents shows no scroll bar)
        const int frame = 2 * table->frameWidth();
        table->setMinimumSize(table->verticalHeader()->sizeHint().width() + width + frame + padding,
                              table->horizontalHeader()->sizeHint().height() + height + frame);
        table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    };
    fit(m_pairs, 3,
        metrics.horizontalAdvance(
            tr("%1 試行").arg(Japanese().toString(static_cast<qulonglong>(111111111)))) +
            padding);
    const int upWidth = metrics.horizontalAdvance(QStringLiteral("0.0000 (0.0000)")) + padding;
    fit(m_leftUp, 1, upWidth);
    fit(m_rightUp, 1, upWidth);
    fit(m_proof, 1, 0);
}

QSize ExploreWindow::OpeningSize() {
    // As wide as the widest model's columns ask, with the setting weights shown so that
    // "More" never scrolls, and wider on a screen with room, for the tables and charts;
    // then tall enough for each model at that width.
    const bool weightsShown = m_more->isChecked();
    ShowSettingWeights(true);
    QWidget* content = m_scroll->widget();
    const auto settle = [&](ExploreModel model) {
        ShowReads(ReadsOf(model));
        content->layout()->activate();  // a layout of its own, not the window's
        layout()->activate();
    };
    int width = 0;
    int leftWidth = 0;
    for (int m = 0; m < kExploreModelCount; ++m) {
        settle(static_cast<ExploreModel>(m));
        width = std::max(width, sizeHint().width());
        leftWidth = std::max(leftWidth, m_leftColumn->sizeHint().width());
    }
    // The left column keeps its width from model to model: the result and its tables
    // stay where the eye left them.
    m_modelsBox->setMinimumWidth(leftWidth);
    // Wider where the screen has room, leaving some for a window manager's frame.
    constexpr int kRoomyWidth = 1000;
    constexpr int kFrameRoom = 24;
    if (const QScreen* shown = screen()) {
        width =
            std::max(width, std::min(kRoomyWidth, shown->availableGeometry().width() - kFrameRoom));
    }
    // The columns' least height (their tables and charts whole) at that width, with the
    // row of buttons below them.
    const int around = sizeHint().height() - m_scroll->sizeHint().height();
    const int aroundWidth = sizeHint().width() - m_scroll->sizeHint().width();
    int height = 0;
    for (int m = 0; m < kExploreModelCount; ++m) {
        settle(static_cast<ExploreModel>(m));
        const int columns = std::max(content->minimumSizeHint().height(),
                                     content->heightForWidth(width - aroundWidth));
        height = std::max(height, columns + around);
    }
    ShowReads(m_view.reads);
    ShowSettingWeights(weightsShown);
    content->layout()->activate();
    return {width, std::max(height, minimumSizeHint().height())};
}

void ExploreWindow::ShowReads(const ModelReads& reads) {
    m_strategy->setVisible(reads.setWeights);
    m_detection->setVisible(reads.efficiency);
    m_angles->setVisible(reads.angles);
}

void ExploreWindow::EnableControls() {
    // Only what the model reads is on the screen.
    const ModelReads& reads = m_view.reads;
    m_modelNote->setText(ModelExplanation(m_model));
    ShowReads(reads);
    const int cheat = m_tabs->indexOf(m_cheatPage);
    const bool cheatShown = m_tabs->isTabVisible(cheat);
    m_tabs->setTabVisible(cheat, reads.efficiency);
    if (reads.efficiency && !cheatShown) {
        m_tabs->setCurrentIndex(cheat);  // the model's own chart, as it is chosen
    }
}

}  // namespace zavav
