// The explorer window's page of real experiments: the records on the left, the
// two-setting experiment and luck's charts in tabs on the right.
#include "explorewindow/evidence_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "charts/chart_style.h"
#include "charts/charts.h"
#include "explorewindow/explore_window_parts.h"
#include "language/refusal_words.h"
#include "numbers/read_number.h"
#include "platform/dialog_accessible.h"
#include "platform/tool_window.h"
#include "platform/translation.h"

namespace zavav {

using namespace explore_window;

namespace {

// Interval of the timer that calls PollLuck while a job runs. A finished run can wait up to about
// one interval before its result is shown.
constexpr int kLuckPollMs = 50;

// The two-setting models, as the explorer lists them: the real thing, the local
// strategies, then the ways to fake it.
constexpr ExploreModel kChshModels[] = {ExploreModel::kQuantum, ExploreModel::kSets,
                                        ExploreModel::kSignalling, ExploreModel::kSourceAware,
                                        ExploreModel::kDetection};

// The text serves twice: as the radio button's accessible description, and in the muted label that
// UpdateChsh refills. kDialog is not among kChshModels and leaves the switch for the empty string.
// With no default case, a compiler can warn when a new model has no note.
QString ChshModelNote(ExploreModel model) {
    switch (model) {
        case ExploreModel::kQuantum:
            return EvidencePage::tr("スピン一重項: E(a, b) = −cos(θa − θb)");
        case ExploreModel::kSets:
            return EvidencePage::tr("S = 2 に届く 8 つの局所戦略を同じ重みで混ぜる");
        case ExploreModel::kSignalling:
            return EvidencePage::tr("右の検出器が左の観測方法と結果を知る: 光より速い信号");
        case ExploreModel::kSourceAware:
            return EvidencePage::tr("発生源が両方の観測方法を前もって知っている");
        case ExploreModel::kDetection:
            return EvidencePage::tr("検出器が粒子を取り逃がし、両方そろった試行だけを数える");
        case ExploreModel::kDialog:
            break;
    }
    return {};
}

// Side 0 gives A and the other side B, so side 1 with setting 0 reads "B0". The angle labels,
// their accessible names and the correlation table's headers share these names.
QString SettingName(int side, int setting) {
    return QStringLiteral("%1%2")
        .arg(side == 0 ? QStringLiteral("A") : QStringLiteral("B"))
        .arg(setting);
}

// A line of lesser weight: the sources, and what a model is.
QLabel* MutedLabel(const QString& text, const QFont& font, double scale = 1) {
    // The label has no parent here; the layout it is added to gives it one. Its font is set only
    // when scaled, otherwise it keeps the one it inherits.
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    QPalette muted = label->palette();
    muted.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
    label->setPalette(muted);
    if (scale != 1) {
        QFont smaller = font;
        // A QFont holds its size in points or in pixels, and pointSizeF() is −1 when the size was
        // set in pixels. Pixel sizes are whole, so 12 px at 0.9 becomes 10 px, and the floor of 1
        // is there because setPixelSize does not accept zero.
        if (font.pointSizeF() > 0) {
            smaller.setPointSizeF(font.pointSizeF() * scale);
        } else {
            smaller.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
        }
        label->setFont(smaller);
    }
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Makes the same choice between points and pixels as MutedLabel. A pixel size is cut to a whole
// number: 13 px at 1.8 gives 23 px.
QFont Scaled(const QFont& font, double scale, bool bold) {
    QFont scaled = font;
    if (font.pointSizeF() > 0) {
        scaled.setPointSizeF(font.pointSizeF() * scale);
    } else {
        scaled.setPixelSize(static_cast<int>(font.pixelSize() * scale));
    }
    scaled.setBold(bold);
    return scaled;
}

// The sign is taken off before Fixed sees the value, so −0.7071 with three decimals becomes "−"
// followed by Fixed(0.7071, 3). Positive values get no plus sign. NaN compares false and goes to
// Fixed as it is.
QString Signed(double value, int decimals) {
    // The minus sign of the guide, not a hyphen.
    return value < 0 ? QStringLiteral("−%1").arg(Fixed(-value, decimals)) : Fixed(value, decimals);
}

QString Count(uint64_t count) {
    return Japanese().toString(static_cast<qulonglong>(count));
}

// The item belongs to nobody until setItem hands it to a table, which then deletes it.
QTableWidgetItem* CentredItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// A chart view that takes the room its tab gives it, at least `least`, and no focus.
FittingChartView* ChartView(const QString& name, QSize least) {
    auto* view = new FittingChartView;
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::NoFocus);
    view->setFrameShape(QFrame::NoFrame);
    view->setMinimumSize(least);
    // Ignored makes the layout disregard the chart's own size hint, so that the minimum size and
    // the stretch factors given in BuildLuck decide its room.
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ReadAsPicture(*view, name);
    return view;
}

// A table whose rows and columns take the room their texts need in the font it is
// shown in, and no more: never scrolled.
void FitTable(QTableWidget& table) {
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The size hint now follows the contents, and the Fixed vertical policy holds the table to
    // that hint. Without this pair, rows could be cut off with no way to reach them, since the
    // scroll bars are turned off below.
    table.setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QString Chance(double chance) {
    return QString::fromStdString(ChanceText(chance));
}

// A paper's P as it published it (2.57 × 10⁻⁹), not rounded as the chances worked
// out here are.
QString PublishedChance(double chance) {
    return QString::fromStdString(PublishedChanceText(chance));
}

}  // namespace

QSize ChshGauge::sizeHint() const {
    // One text line for the bounds' labels above the axis and one for the numbers below it. With a
    // line of 16 px the height is 54: paintEvent puts the axis at 30 and the numbers from 34 to
    // 50, which leaves 4 px. A change to the offsets there needs the same change here.
    const int line = fontMetrics().height();
    return {220, 2 * line + 22};
}

// The caller decides whether the value is beyond the local bound; the gauge only picks the bar's
// colour by it. update() schedules a repaint, so several calls in a row may be painted once.
void ChshGauge::SetValue(double gauge, bool beyondLocal) {
    m_value = gauge;
    m_beyond = beyondLocal;
    update();
}

void ChshGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    // The margins on both sides leave room for the numbers centred under the first and last ticks.
    const double left = 10;
    const double right = width() - 14;
    const double axis = metrics.height() + 14;
    // Maps a value on the scale to a horizontal position. With a width of 220 the axis runs from
    // 10 to 206, so on a scale of 0 to 4 the value 2 stands at 108.
    const auto x = [&](double s) { return left + (right - left) * s / kChshGaugeTop; };
    const QColor text = palette().color(QPalette::WindowText);

    // |S| as a bar from 0, in the quantum colour beyond the local bound.
    if (std::isfinite(m_value)) {
        // UpdateChsh passes NaN when there is no S to show; then the bar is left out and the axis
        // and bounds are still drawn. The clamp keeps the bar inside the scale for a value beyond
        // its ends.
        const QRectF bar(QPointF(x(0), axis - 9),
                         QPointF(x(std::clamp(m_value, 0.0, kChshGaugeTop)), axis));
        painter.fillRect(bar, ToQColor(m_beyond ? kQuantumRgb : kLocalRgb, 200));
    }
    painter.setPen(QPen(text, 1));
    painter.drawLine(QPointF(left, axis), QPointF(right, axis));
    for (int s = 0; s <= static_cast<int>(kChshGaugeTop); ++s) {
        painter.drawLine(QPointF(x(s), axis), QPointF(x(s), axis + 4));
        painter.drawText(QRectF(x(s) - 12, axis + 4, 24, metrics.height()), Qt::AlignCenter,
                         QString::number(s));
    }
    // The bounds above the axis: the local one's label to the left of its line,
    // Tsirelson's to the right, so that both show side by side.
    const struct {
        double s;
        QString label;
        Rgb rgb;
        bool toLeft;
    } marks[] = {{kChshLocalBound, EvidencePage::tr("局所 2"), kLocalRgb, true},
                 {kChshQuantumBound, QStringLiteral("2√2"), kQuantumRgb, false}};
    for (const auto& mark : marks) {
        // The marks are drawn after the bar, so their dashed lines stay visible across it. At a
        // width of 220 and a top of 4 they stand at 108 and about 149, too close for both labels
        // to be centred on their lines.
        const double mx = x(mark.s);
        painter.setPen(QPen(ToQColor(mark.rgb), 2, Qt::DashLine));
        painter.drawLine(QPointF(mx, 2), QPointF(mx, axis + 2));
        painter.setPen(text);
        const double labelWidth = metrics.horizontalAdvance(mark.label) + 4;
        const double lx = mark.toLeft ? mx - labelWidth - 2 : mx + 2;
        painter.drawText(QRectF(lx, 0, labelWidth, metrics.height()), Qt::AlignCenter, mark.label);
    }
}

EvidencePage::EvidencePage(const QFont& font, QWidget* parent)
    : QWidget(parent), m_font(font), m_table(MakeEvidenceTable()) {
    // The table of evidence is already made by the initialiser list, which BuildRecords relies on.
    // The three builders only create and connect the widgets; the figures that change are filled
    // in at the end of the constructor.
    QWidget* records = BuildRecords();
    m_tabs = new QTabWidget;
    m_tabs->addTab(BuildChsh(), tr("2 つの観測方法(&T)"));
    m_tabs->addTab(BuildLuck(), tr("運で説明できるか(&U)"));
    // Each page is a panel of its own, read by its tab's words.
    m_tabs->widget(0)->setAccessibleName(tr("2 つの観測方法"));
    m_tabs->widget(1)->setAccessibleName(tr("運で説明できるか"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(records, 6);
    columns->addWidget(m_tabs, 5);

    m_poll = new QTimer(this);
    m_poll->setInterval(kLuckPollMs);
    // The timer is only prepared here. StartLuck starts it, and StopLuck or the last PollLuck
    // stops it.
    QObject::connect(m_poll, &QTimer::timeout, this, [this] { PollLuck(); });

    // This search, and the one for labels below, must come after the columns are laid out: until
    // then the records and the tabs are not children of this page and findChildren would miss what
    // is in them.
    for (QGroupBox* group : findChildren<QGroupBox*>()) {
        group->setAccessibleName(group->title());
    }
    // As the explorer's columns: a wrapped label takes the column's width, and a pixel
    // around every label keeps glyphs that reach past their advance whole.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->wordWrap()) {
            // The label's own policy is altered rather than replaced, which keeps the
            // height-for-width flag that word wrap sets. Without that flag the layout would not
            // give a narrow label the extra lines it needs.
            QSizePolicy policy = label->sizePolicy();
            policy.setHorizontalPolicy(QSizePolicy::Ignored);
            label->setSizePolicy(policy);
        }
        if (label->contentsMargins().isNull()) {
            label->setContentsMargins(1, 1, 1, 1);
        }
    }
    // The first fill comes last because UpdateChsh and ShowLuckChart write to widgets made by the
    // builders. ShowLuckChart also draws the empty histogram of runs, and the last call puts the
    // buttons in their idle state.
    UpdateChsh();
    ShowLuckChart();
    ShowLuckRunning(false);
}

EvidencePage::~EvidencePage() {
    // The run is stopped before any member is destroyed. StopLuck would also redraw the charts and
    // labels, which is of no use to a page that is going away.
    m_job.Stop();
}

QWidget* EvidencePage::BuildRecords() {
    // Precondition: the table's record is set and that record has counts, since both are
    // dereferenced in this method without a check.
    const ExperimentRecord& delft = *m_table.record;
    auto* delftBox = new QGroupBox(tr("%1、%2 年")
                                       .arg(QString::fromUtf8(delft.place.In(InterfaceLanguage())))
                                       .arg(delft.year));
    auto* delftLayout = new QVBoxLayout(delftBox);
    delftLayout->setSpacing(2);

    // One line per pair of settings, then the whole: its counts, the spins alike and
    // unlike, E and the games won.
    m_counts = new QTableWidget(5, 9);
    m_counts->setHorizontalHeaderLabels(
        {QStringLiteral("++"), QStringLiteral("+−"), QStringLiteral("−+"), QStringLiteral("−−"),
         tr("試行回数"), tr("同スピン"), tr("異スピン"), QStringLiteral("E"), tr("勝ち")});
    QStringList pairs;
    // The header takes one label per row of the evidence table and then the total. There must be
    // four rows for the total's label to fall on row 4, where its figures are put below.
    for (const EvidenceRow& row : m_table.rows) {
        pairs << QStringLiteral("(%1, %2)").arg(row.left).arg(row.right);
    }
    pairs << tr("合計");
    m_counts->setVerticalHeaderLabels(pairs);
    m_counts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_counts->setTabKeyNavigation(false);
    m_counts->setAccessibleName(tr("デルフトの数: 観測方法の組み合わせごと"));
    uint64_t alike = 0;
    uint64_t unlike = 0;
    for (int r = 0; r < 4; ++r) {
        const EvidenceRow& row = m_table.rows[r];
        for (int k = 0; k < 4; ++k) {
            m_counts->setItem(r, k, CentredItem(QString::number(row.outcomes[k])));
        }
        m_counts->setItem(r, 4, CentredItem(QString::number(row.trials)));
        m_counts->setItem(r, 5, CentredItem(QString::number(row.alike)));
        m_counts->setItem(r, 6, CentredItem(QString::number(row.unlike)));
        m_counts->setItem(r, 7, CentredItem(Signed(row.correlation, 3)));
        QTableWidgetItem* wins = CentredItem(QString::number(row.wins));
        wins->setToolTip(row.winsAlike ? tr("同スピンで勝ち") : tr("異スピンで勝ち"));
        m_counts->setItem(r, 8, wins);
        // The spins alike and unlike are summed here for the last row, while its trials and wins
        // come from the table itself.
        alike += row.alike;
        unlike += row.unlike;
    }
    // The total row gets no items under the four outcomes or under E, so item(4, 0) to item(4, 3)
    // and item(4, 7) return null.
    m_counts->setItem(4, 4, CentredItem(QString::number(m_table.trials)));
    m_counts->setItem(4, 5, CentredItem(QString::number(alike)));
    m_counts->setItem(4, 6, CentredItem(QString::number(unlike)));
    m_counts->setItem(4, 8, CentredItem(QString::number(m_table.wins)));
    FitTable(*m_counts);

    // S with the minus at (1,1) written out, as the guide works it.
    QString sum;
    // The first term has nothing before it, so its subtracted flag is not looked at: the pair that
    // is subtracted must not come first. Correlations of 0.5, 0.4, 0.6 and −0.5, the last one
    // subtracted, give "0.500 + 0.400 + 0.600 − (−0.500)". The brackets keep the two minus signs
    // apart.
    for (const EvidenceRow& row : m_table.rows) {
        const QString term = Signed(row.correlation, 3);
        sum +=
            sum.isEmpty()
                ? term
                : (row.subtracted ? QStringLiteral(" − (%1)") : QStringLiteral(" + %1")).arg(term);
    }
    const QString s = Fixed(m_table.s, 2);
    const QString sError = Fixed(m_table.sError, 2);
    m_s = new QLabel;
    m_s->setWordWrap(true);
    m_s->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ShowFigure(*m_s, QStringLiteral("S = %1 = %2 ± %3").arg(sum, s, sError),
               QStringLiteral("S = %1 ± %2").arg(s, sError));
    m_wins = new QLabel;
    ShowFigure(*m_wins, tr("勝ち: %1 / %2 (%3 %)")
                            .arg(m_table.wins)
                            .arg(m_table.trials)
                            .arg(Fixed(100 * m_table.winRate, 1)));
    m_tail = new QLabel;
    m_tail->setWordWrap(true);
    ShowFigure(*m_tail, tr("局所モデルが %1 回以上勝つ確率: P ≤ %2（論文: P ≤ %3）")
                            .arg(m_table.wins)
                            .arg(Chance(m_table.localTail), PublishedChance(delft.published.p)));
    delftLayout->addWidget(m_counts);
    delftLayout->addWidget(MutedLabel(tr("(0, 0)、(0, 1)、(1, 0) では同スピンが、(1, 1) "
                                         "では異スピンが勝ち。S は E(1, 1) を引く。"),
                                      m_font));
    delftLayout->addWidget(m_s);
    delftLayout->addWidget(m_wins);
    delftLayout->addWidget(m_tail);
    delftLayout->addWidget(MutedLabel(
        tr("論文: %1").arg(QString::fromStdString(CitationText(delft.citation))), m_font, 0.9));
    delftLayout->addWidget(
        MutedLabel(tr("数の出典: %1").arg(QString::fromUtf8(delft.counts->source)), m_font, 0.9));

    auto* othersBox = new QGroupBox(tr("ほかの実験"));
    auto* othersLayout = new QVBoxLayout(othersBox);
    othersLayout->setSpacing(2);
    int i = 0;
    for (const ExperimentRecord& record : Experiments()) {
        // The experiment already shown above is recognised by its address, so the table's record
        // must point into the same list that Experiments() gives. Once m_others is full, further
        // records are passed over, which keeps the index i within the array.
        if (&record == m_table.record || i == static_cast<int>(m_others.size())) {
            continue;
        }
        QString line = tr("%1、%2 年")
                           .arg(QString::fromUtf8(record.place.In(InterfaceLanguage())))
                           .arg(record.year);
        // The inequality and S are optional and are left out of the line when a record has none. P
        // and its kind are written for each record shown.
        if (record.inequality) {
            line += QStringLiteral(" · ") +
                    QString::fromUtf8(InequalityName(*record.inequality).data());
        }
        const PublishedFigures& p = record.published;
        if (p.s) {
            line += QStringLiteral(" · S = %1").arg(QString::fromStdString(PublishedSText(p)));
        }
        line += QStringLiteral("\n") +
                tr("P：%1 %2")
                    .arg(PublishedChance(p.p),
                         QString::fromUtf8(PKindText(p.pKind).In(InterfaceLanguage())));
        auto* figures = new QLabel;
        figures->setWordWrap(true);
        figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ShowFigure(*figures, line);
        m_others[i++] = figures;
        othersLayout->addWidget(figures);
        othersLayout->addWidget(
            MutedLabel(QString::fromStdString(CitationText(record.citation)), m_font, 0.9));
    }

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(delftBox);
    layout->addWidget(othersBox);
    layout->addStretch();
    return column;
}

QWidget* EvidencePage::BuildChsh() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(4);

    // The four angles: each side's two settings.
    auto* angles = new QGroupBox(tr("観測方法の角度"));
    auto* angleGrid = new QGridLayout(angles);
    angleGrid->setVerticalSpacing(2);
    for (int side = 0; side < 2; ++side) {
        angleGrid->addWidget(new QLabel(side == 0 ? tr("左:") : tr("右:")), side, 0);
        for (int k = 0; k < kChshSettingCount; ++k) {
            // Angles and boxes share one flat order: left 0, left 1, right 0, right 1. The right
            // side's setting 1 is 1 * 2 + 1 = 3. AngleBox(i) and m_experiment.angles use the same
            // index.
            const int i = side * kChshSettingCount + k;
            auto* name = new QLabel(SettingName(side, k) + QStringLiteral(":"));
            auto* box = new QDoubleSpinBox;
            box->setRange(-360, 360);
            box->setDecimals(1);
            box->setSuffix(QStringLiteral("°"));
            // The starting value is set before the signal is connected. The other way round, it
            // could call UpdateChsh while the result widgets it writes to do not exist yet.
            box->setValue(m_experiment.angles[i]);
            box->setKeyboardTracking(true);
            box->setAccessibleName(tr("観測方法 %1 の角度").arg(SettingName(side, k)));
            name->setBuddy(box);
            // Names go to columns 1 and 3 and boxes to 2 and 4, which is why columns 2 and 4 are
            // the ones given stretch below.
            angleGrid->addWidget(name, side, 1 + 2 * k);
            angleGrid->addWidget(box, side, 2 + 2 * k);
            m_angleBoxes[i] = box;
            QObject::connect(box, &QDoubleSpinBox::valueChanged, this, [this, i](double value) {
                m_experiment.angles[i] = value;
                UpdateChsh();
            });
        }
    }
    angleGrid->setColumnStretch(2, 1);
    angleGrid->setColumnStretch(4, 1);

    auto* models = new QGroupBox(tr("モデル"));
    auto* modelGrid = new QGridLayout(models);
    modelGrid->setVerticalSpacing(2);
    m_models = new QButtonGroup(this);
    int place = 0;
    for (const ExploreModel model : kChshModels) {
        auto* radio = new QRadioButton(ModelTitle(model));
        radio->setAccessibleDescription(ChshModelNote(model));
        // The button's id is the model's enum value. The click handler casts it back, and SetModel
        // finds the button by it.
        m_models->addButton(radio, static_cast<int>(model));
        // Two models stand on each row, so the five fill (0, 0) to (2, 0). The note then goes to
        // row (5 + 1) / 2 = 3 and the efficiency to row 4; both follow the count when a model is
        // added to the list.
        modelGrid->addWidget(radio, place / 2, place % 2);
        ++place;
    }
    m_models->button(static_cast<int>(m_model))->setChecked(true);
    OneTabStopPerChoice(*m_models);
    // idClicked comes only from the user's clicks, not from setChecked, so SetModel can check a
    // button without being called again by it.
    QObject::connect(m_models, &QButtonGroup::idClicked, this,
                     [this](int id) { SetModel(static_cast<ExploreModel>(id)); });
    m_modelNote = MutedLabel(QString(), m_font);
    m_modelNote->setTextInteractionFlags(Qt::NoTextInteraction);
    modelGrid->addWidget(m_modelNote, (place + 1) / 2, 0, 1, 2);

    // The detectors' efficiency, for the detection model only.
    m_efficiencyRow = new QWidget;
    auto* efficiencyLayout = new QHBoxLayout(m_efficiencyRow);
    efficiencyLayout->setContentsMargins(0, 0, 0, 0);
    auto* etaLabel = new QLabel(tr("η(&Y):"));
    m_efficiency = new QSlider(Qt::Horizontal);
    // The slider works in whole steps that Efficiency() turns into η. It starts at 1, so step 0
    // cannot be chosen. As with the angles, the value is set before the signal is connected.
    m_efficiency->setRange(1, kEfficiencySteps);
    m_efficiency->setValue(kEfficiencySteps);
    m_efficiency->setPageStep(kEfficiencySteps / 100);
    m_efficiency->setAccessibleName(tr("検出器の効率 η"));
    ReadAsQuantity(*m_efficiency, 1.0 / kEfficiencySteps, [](int step) {
        return QStringLiteral("η = %1").arg(Fixed(Efficiency(step), 3));
    });
    etaLabel->setBuddy(m_efficiency);
    m_efficiencyText = new QLabel;
    efficiencyLayout->addWidget(etaLabel);
    efficiencyLayout->addWidget(m_efficiency, 1);
    efficiencyLayout->addWidget(m_efficiencyText);
    modelGrid->addWidget(m_efficiencyRow, (place + 1) / 2 + 1, 0, 1, 2);
    QObject::connect(m_efficiency, &QSlider::valueChanged, this, [this](int step) {
        m_experiment.efficiency = Efficiency(step);
        UpdateChsh();
    });

    auto* result = new QGroupBox(tr("結果"));
    auto* resultLayout = new QVBoxLayout(result);
    resultLayout->setSpacing(2);
    m_chshS = new QLabel;
    m_chshS->setFont(Scaled(m_font, 1.8, true));
    m_chshS->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_gauge = new ChshGauge;
    auto* sRow = new QHBoxLayout;
    sRow->addWidget(m_chshS);
    sRow->addWidget(m_gauge, 1);
    m_standing = new QLabel;
    m_standing->setWordWrap(true);
    m_winRate = new QLabel;
    m_winRate->setWordWrap(true);
    m_correlations = new QTableWidget(kChshSettingCount, kChshSettingCount);
    m_correlations->setVerticalHeaderLabels({SettingName(0, 0), SettingName(0, 1)});
    m_correlations->setHorizontalHeaderLabels({SettingName(1, 0), SettingName(1, 1)});
    m_correlations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_correlations->setTabKeyNavigation(false);
    m_correlations->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_correlations->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_correlations->setAccessibleName(tr("組み合わせごとの相関 E"));
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            m_correlations->setItem(a, b, CentredItem(QStringLiteral("E = −0.000")));
        }
    }
    m_correlations->resizeRowsToContents();
    // The height is the header, two rows and the frame on both sides: a header of 24, rows of 30
    // and a frame of 1 give 86. Setting it as both minimum and maximum fixes it, so that both rows
    // show without scroll bars.
    const int rows = m_correlations->horizontalHeader()->sizeHint().height() +
                     2 * m_correlations->rowHeight(0) + 2 * m_correlations->frameWidth();
    m_correlations->setMinimumHeight(rows);
    m_correlations->setMaximumHeight(rows);
    m_correlations->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_correlations->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultLayout->addLayout(sRow);
    resultLayout->addWidget(m_standing);
    resultLayout->addWidget(m_winRate);
    resultLayout->addWidget(m_correlations);

    layout->addWidget(angles);
    layout->addWidget(models);
    layout->addWidget(result);
    layout->addStretch();
    return page;
}

QWidget* EvidencePage::BuildLuck() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(2);

    auto* trialsRow = new QHBoxLayout;
    auto* trialsLabel = new QLabel(tr("試行回数(&N):"));
    m_luckTrials = new QComboBox;
    for (const uint64_t n : kLuckTrialChoices) {
        // The number itself is kept as the item's data, because the text is formatted for reading.
        // ShowLuckChart reads the data back, not the text.
        m_luckTrials->addItem(Count(n), QVariant::fromValue<qulonglong>(n));
    }
    ReadByItsName(*m_luckTrials, tr("試行回数"));
    trialsLabel->setBuddy(m_luckTrials);
    trialsRow->addWidget(trialsLabel);
    trialsRow->addWidget(m_luckTrials);
    trialsRow->addStretch();
    QObject::connect(m_luckTrials, &QComboBox::currentIndexChanged, this, [this] {
        // The job is stopped first, or its result for the former trials could arrive after the
        // change. The reset is still needed, because StopLuck does nothing when a run has already
        // finished. ShowLuckChart comes last and draws from the new choice.
        StopLuck();
        m_luck.reset();  // its runs had the trials chosen before
        ShowLuckChart();
    });

    m_winsView = ChartView(tr("局所モデルが勝つ回数の確率"), QSize(300, 150));
    m_luckTail = new QLabel;
    m_luckTail->setWordWrap(true);

    // Which local model's luck the histogram shows: the bound is on the wins, so a model
    // with memory may push S further than the eight strategies do.
    auto* modelLabel = new QLabel(tr("局所モデル:"));
    m_luckModel = new QComboBox;
    m_luckModel->addItem(tr("S = 2 の 8 つの戦略"));
    m_luckModel->addItem(tr("記憶のあるモデル"));
    ReadByItsName(*m_luckModel, tr("局所モデル"));
    modelLabel->setBuddy(m_luckModel);
    QObject::connect(m_luckModel, &QComboBox::currentIndexChanged, this, [this] {
        StopLuck();
        m_luck.reset();  // its runs were the other model's
        // The chart of wins is made from the table and the number of trials alone, so a change of
        // model only needs the runs redrawn.
        ShowLuckRuns();
    });

    auto* runRow = new QHBoxLayout;
    auto* seedLabel = new QLabel(tr("シード(&E):"));
    // The field starts with a random number from 0 to 2^31 − 1, which the user can read and enter
    // again. The validator allows up to 20 digits, the length of the largest 64-bit number,
    // 18446744073709551615. Twenty digits can also exceed it, so ReadSeed has the last word when
    // the run starts.
    m_seed = new QLineEdit(QString::number(QRandomGenerator::global()->bounded(1u << 31)));
    m_seed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), m_seed));
    m_seed->setAccessibleName(tr("シード"));
    m_seed->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 22);
    seedLabel->setBuddy(m_seed);
    m_run = new QPushButton(tr("実行"));
    m_stop = new QPushButton(tr("中止"));
    for (QPushButton* button : {m_run, m_stop}) {
        // In a dialog, a push button with autoDefault takes Enter whenever it has the focus.
        // Turning it off leaves the choice to the window, which can ask DefaultButton().
        button->setAutoDefault(false);
    }
    m_progress = new QProgressBar;
    // The bar counts in thousandths to move smoothly; PollLuck writes the percentage as its own
    // text.
    m_progress->setRange(0, 1000);
    m_progress->setAccessibleName(tr("実行の進み具合"));
    m_progress->setTextVisible(true);
    runRow->addWidget(seedLabel);
    runRow->addWidget(m_seed);
    runRow->addWidget(m_run);
    runRow->addWidget(m_stop);
    runRow->addWidget(m_progress, 1);
    QObject::connect(m_run, &QPushButton::clicked, this, [this] { StartLuck(); });
    QObject::connect(m_stop, &QPushButton::clicked, this, [this] { StopLuck(); });

    m_sView = ChartView(tr("局所戦略の実行ごとの S"), QSize(300, 150));
    m_share = new QLabel;
    m_share->setWordWrap(true);

    // The stretch is already in this row, so the model's label and field end up at its right end.
    trialsRow->addWidget(modelLabel);
    trialsRow->addWidget(m_luckModel);
    layout->addLayout(trialsRow);
    layout->addWidget(m_winsView, 1);
    layout->addWidget(m_luckTail);
    layout->addLayout(runRow);
    layout->addWidget(m_sView, 1);
    layout->addWidget(m_share);
    layout->addWidget(MutedLabel(
        tr("ヒストグラムは 1 つの局所モデルの運で、局所モデルが持ちうる運の上限ではありません。"
           "記憶のあるモデル（それまでの試行が最も多い組み合わせで負ける）は勝ちが二項分布の"
           "まま、245 試行で S の平均が約 2.17、S ≥ 2.42 の実行が約 5 %（8 つの戦略は約 "
           "2.7 %）。論文の P が抑えるのは勝ちの回数で、その上限は二項分布の図です。"),
        m_font));
    return page;
}

// The list is written by hand and has to follow the layout: a new control that takes Tab needs its
// place here. The radio buttons come in the order in which BuildChsh added them.
QList<QWidget*> EvidencePage::TabChain() const {
    QList<QWidget*> chain = {m_counts, m_tabs};
    for (QDoubleSpinBox* box : m_angleBoxes) {
        chain << box;
    }
    for (QAbstractButton* radio : m_models->buttons()) {
        chain << radio;
    }
    chain << m_efficiency << m_correlations << m_luckTrials << m_luckModel << m_seed << m_run
          << m_stop;
    return chain;
}

void EvidencePage::SetModel(ExploreModel model) {
    m_model = model;
    // There is no button for a model outside kChshModels, such as kDialog. The model is then still
    // taken and the view worked out, while the checked button stays as it was and the note is
    // empty.
    if (QAbstractButton* button = m_models->button(static_cast<int>(model))) {
        button->setChecked(true);
    }
    UpdateChsh();
}

void EvidencePage::UpdateChsh() {
    // The whole view is worked out anew from m_experiment and m_model. The angle and efficiency
    // handlers and SetModel change one of these two and then call this method, so no figure is
    // carried over from an earlier state.
    m_view = MakeChshView(m_experiment, m_model);
    m_modelNote->setText(ChshModelNote(m_model));
    m_efficiencyRow->setVisible(m_model == ExploreModel::kDetection);
    const ChshPrediction& p = m_view.prediction;
    // A refused experiment shows no S: NaN leaves the gauge without a bar, and the reason takes
    // the place of the standing. The return comes before the prediction's figures are used.
    if (m_view.refusal) {
        ShowFigure(*m_chshS, QStringLiteral("S = -"));
        m_gauge->SetValue(std::nan(""), false);
        ReadAsPicture(*m_gauge, tr("S の目盛り: 局所の上限 2、Tsirelson の上限 2√2"));
        ShowFigure(*m_standing, QString::fromStdString(m_view.refusal->text));
        ShowFigure(*m_winRate, QString());
        return;
    }
    const QString s = Signed(p.s, 3);
    ShowFigure(*m_chshS, QStringLiteral("S = %1").arg(s));
    // The label shows S with its sign and the gauge its size, so an S of −2.828 fills the bar up
    // to 2.828.
    m_gauge->SetValue(m_view.gauge, m_view.standing == ChshStanding::kBeyondLocal);
    m_gauge->setAccessibleDescription(
        tr("|S| = %1（0 から 4、局所の上限 2、Tsirelson の上限 2√2 ≈ 2.828）")
            .arg(Fixed(m_view.gauge, 3)));
    ReadAsPicture(*m_gauge, tr("S の目盛り: |S| = %1").arg(Fixed(m_view.gauge, 3)));
    const UiLanguage language = InterfaceLanguage();
    QString standing = QString::fromUtf8(ChshStandingText(m_view.standing).In(language));
    // Only the detection model drops trials, so the share that was counted is added for it alone.
    if (m_model == ExploreModel::kDetection) {
        standing += tr("（数えた試行 %1 %）").arg(Fixed(100 * p.counted, 1));
    }
    ShowFigure(*m_standing, standing);
    ShowFigure(*m_winRate, QString::fromUtf8(ChshWinRateText().In(language))
                               .arg(Fixed(p.winRate, 3), Fixed(p.localWinBound, 3)));
    if (m_model == ExploreModel::kDetection) {
        ShowFigure(*m_efficiencyText,
                   tr("η = %1、しきい値 %2")
                       .arg(Fixed(m_experiment.efficiency, 3), Fixed(p.threshold, 3)));
    }
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            QTableWidgetItem* item = m_correlations->item(a, b);
            item->setText(QStringLiteral("E = %1").arg(Signed(p.correlations[a][b], 3)));
            const Rgb shade = m_view.correlationShades[a][b];
            item->setBackground(QColor(shade.red, shade.green, shade.blue));
            // The view decides with each shade whether its text is light or dark, so the two must
            // be applied together to stay readable.
            item->setForeground(m_view.correlationTextLight[a][b] ? Qt::white : Qt::black);
        }
    }
}

void EvidencePage::ShowLuckChart() {
    const uint64_t n = m_luckTrials->currentData().toULongLong();
    // m_luckChart must be renewed before the rest: the chart of wins, the tail text and
    // ShowLuckRuns read the trials from it, and StartLuck later does too.
    m_luckChart = MakeLuckChart(m_table, n);
    m_winsView->Replace(MakeLuckWinsChart(m_luckChart, m_font));
    m_winsView->setAccessibleDescription(DescribeLuckWinsChart(m_luckChart));
    ShowFigure(*m_luckTail, tr("局所モデルが %1 試行で %2 回以上勝つ確率: P ≤ %3")
                                .arg(Count(m_luckChart.trials), Count(m_luckChart.mark),
                                     Chance(m_luckChart.tail)));
    ShowLuckRuns();
}

void EvidencePage::ShowLuckRuns() {
    const uint64_t n = m_luckChart.trials;
    const bool memory = MemoryChosen();
    // With no finished run, the histogram is drawn from a result that has no runs but does carry
    // the trials and the model chosen, so the same drawing code serves both cases.
    ChshLuck empty;
    empty.trialsPerRun = n;
    empty.memory = memory;
    const ChshLuck& luck = m_luck ? *m_luck : empty;
    const LuckHistogramView view = MakeLuckHistogram(luck, m_table.s);
    m_sView->Replace(MakeLuckSChart(view, m_font));
    m_sView->setAccessibleDescription(DescribeLuckSChart(view));
    if (!m_luck) {
        // This request is made only to learn how many runs the button would start. It is not run,
        // so its seed of 0 has no effect. StartLuck makes its own with the same budget, trials and
        // model.
        const ChshLuckRequest request = MakeLuckRequest(m_table, n, kDesktopLuckBudget, 0, memory);
        ShowFigure(*m_share,
                   (memory ? tr("「実行」で、記憶のあるモデルを %1 試行ずつ %2 回実行します。")
                           : tr("「実行」で、S = 2 の局所戦略を %1 試行ずつ %2 回実行します。"))
                       .arg(Count(n), Count(request.runs)));
        return;
    }
    ShowFigure(*m_share, tr("S ≥ %1 の実行: %2 / %3（%4）")
                             .arg(Fixed(m_table.s, 2), Count(view.atLeastMark), Count(view.runs),
                                  Chance(view.shareAtLeastMark)));
}

bool EvidencePage::MemoryChosen() const {
    // Index 1 is the second entry that BuildLuck adds to the field. Changing the order of the
    // entries there changes the meaning here.
    return m_luckModel->currentIndex() == 1;
}

void EvidencePage::StartLuck() {
    // One job at a time: m_luckRuns, the progress bar and the timer describe a single run.
    if (m_job.Busy()) {
        return;
    }
    uint64_t seed = 0;
    // An empty text from ReadSeed means that the seed was read. Otherwise the reason is shown and
    // the focus goes to the field. This check comes before the reset below, so a mistyped seed
    // does not lose the runs already drawn.
    if (const std::string why = ReadSeed(m_seed->text().toStdString(), SeedWidth::kExplorer, seed);
        !why.empty()) {
        ShowFigure(*m_share,
                   tr("シード: %1").arg(QString::fromStdString(ErrorIn(why, InterfaceLanguage()))));
        m_seed->setFocus();
        return;
    }
    m_luck.reset();
    ShowLuckRuns();
    ChshLuckRequest request =
        MakeLuckRequest(m_table, m_luckChart.trials, kDesktopLuckBudget, seed, MemoryChosen());
    // Kept for PollLuck, which divides the runs done by it to get the progress.
    m_luckRuns = request.runs;
    request.startThread = m_startThread;
    // The request is captured by value because the work goes on after this method has returned. A
    // lambda's captures are const, so it fills in its own copy with the cancel flag and the
    // counter that the job hands over. Any status other than kDone gives back an empty result, so
    // that partial runs are not shown as whole ones.
    const auto work = [request](const std::atomic<bool>& cancel, std::atomic<uint64_t>& done) {
        ChshLuckRequest own = request;
        own.cancel = &cancel;
        own.runsDone = &done;
        std::optional<ChshLuck> luck(std::in_place);
        if (SimulateChshLuck(own, *luck) != SimulationStatus::kDone) {
            luck.reset();
        }
        return luck;
    };
    // When no thread could be started, the message replaces the share and the method returns
    // before the buttons change or the timer starts, so the page stays idle and another try is
    // possible.
    if (!m_job.Start(work, m_startThread)) {
        ShowFigure(
            *m_share,
            tr("シミュレーションを始められませんでした。システムが新しいスレッドを作れません。"));
        return;
    }
    ShowLuckRunning(true);
    m_poll->start();
}

void EvidencePage::StopLuck() {
    // With no job under way nothing changes and finished runs stay on show. The handlers of the
    // two fields can therefore call this at any time.
    if (!m_job.Busy()) {
        return;
    }
    m_job.Stop();
    (void)m_job.Take();  // a stopped run leaves nothing to show
    // The result has just been taken, so the timer must not lead PollLuck to take it again.
    m_poll->stop();
    m_luck.reset();
    ShowLuckRunning(false);
    ShowLuckRuns();
}

void EvidencePage::PollLuck() {
    // The floor of 1 avoids a division by zero, and the minimum below keeps the bar from passing
    // its end. With 250 of 2000 runs done the bar stands at 125 of 1000 and the text says "12 %",
    // cut down from 12.5.
    const uint64_t all = std::max<uint64_t>(m_luckRuns, 1);
    const uint64_t done = std::min(m_job.Progress(), all);
    m_progress->setValue(static_cast<int>(static_cast<double>(done) / all * 1000));
    m_progress->setFormat(QStringLiteral("%1 %").arg(static_cast<int>(done * 100.0 / all)));
    if (!m_job.Finished()) {
        return;
    }
    m_poll->stop();
    try {
        // Take() gives an empty result when the simulation did not end with kDone, and an
        // exception is turned into the same. ShowLuckRuns then goes back to the empty histogram
        // and the line on what the button will do.
        m_luck = m_job.Take();
    } catch (const std::exception&) {  // a run that failed shows nothing, as a stopped one
        m_luck.reset();
    }
    ShowLuckRunning(false);
    ShowLuckRuns();
}

void EvidencePage::ShowLuckRunning(bool running) {
    m_run->setEnabled(!running);
    m_stop->setEnabled(running);
    if (!running) {
        // An idle bar shows neither a length nor a percentage; the empty format removes the text.
        m_progress->setValue(0);
        m_progress->setFormat(QString());
    }
    if (running) {
        // The run button has just been disabled and cannot keep the focus, so it moves to the
        // button that can end the run. That one must be enabled first, as above, since a disabled
        // button does not take the focus.
        m_stop->setFocus();
    } else if (m_stop->hasFocus()) {
        m_run->setFocus();
    }
}

}  // namespace zavav
