/*
 * Plays a run back trial by trial in a window with a picture, a line of description and a row of
 * controls. ShowRun() computes the whole run again from its seed and choices; after that playback
 * only reads it. Buttons, keys, the number box and the timer all move the player first, then call
 * PlayChanged() to bring the timer and play button into line, then ShowPlayback() to build and
 * draw one frame. That frame, m_frame, is shared by the picture, the texts and the words for a
 * screen reader, so they agree on the trial shown.
 */
#include "devicewindow/device_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "device/description.h"
#include "device/device_layout.h"
#include "evidence/evidence_view.h"
#include "lab/local_tail.h"
#include "numbers/read_number.h"
#include "platform/data_exchange.h"
#include "platform/dialog_accessible.h"

namespace zavav {

namespace {

// A frame at the display's pace while playing.
constexpr int kFrameMs = 16;
// While playing, a screen reader hears where the player stands at most this often.
constexpr qint64 kPlayAnnounceMs = 1000;
// The lines the frame leaves for its texts.
constexpr int kTextLineHeight = 14;

QString Arrow(int spin) {
    return spin == 0 ? QStringLiteral("↑") : QStringLiteral("↓");
}

// A rate in hundredths written as the dialog's rate field writes it.
QString Rate(int hundredths) {
    return QString::fromStdString(FormatRealNumber(hundredths / 100.0));
}

}  // namespace

// The picture: the module's pixels as they are, then its texts in the window's font.
class DeviceView : public QWidget {
  public:
    explicit DeviceView(DeviceWindow* window) : QWidget(window), m_window(window) {
        setFixedSize(kDeviceWidth, kDeviceHeight);
        // Qt does not clear the background of an opaque widget, so PaintFrame() must cover the
        // whole area. It does so either with a fill or with an image of the same fixed size.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_window->PaintFrame(painter);
        ++m_window->m_framesShown;
    }

  private:
    DeviceWindow* m_window;
};

DeviceWindow::DeviceWindow(QWidget* owner, const QFont& font)
    : ToolWindow(owner, font, tr("装置")), m_surface(kDeviceWidth, kDeviceHeight) {
    // The controls come first because ShowNoRun() at the end writes to the labels, the buttons and
    // the view.
    BuildControls();
    NameWithoutMnemonics(*this);
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(kFrameMs);
    QObject::connect(m_timer, &QTimer::timeout, this, [this] { Tick(); });
    ShowNoRun();
}

QWidget* DeviceWindow::View() const {
    return m_view;
}

// Turns the tallies into the line under the description. Before the first measured trial the text
// is empty; otherwise the value is either an upper bound on the chance or, when no tail can be
// given, a note saying so.
QString DeviceWindow::SurpriseText(Model model, const Tallies& tallies) {
    if (tallies.trials == 0) {
        return {};
    }
    const Surprise surprise = SurpriseOf(model, static_cast<uint64_t>(tallies.trials),
                                         static_cast<uint64_t>(tallies.unlike));
    const QString value =
        surprise.kind == SurpriseKind::kTail
            ? tr("多くて %1").arg(QString::fromStdString(ChanceText(surprise.tail)))
            : tr("出せない（観測方法が自由でない）");
    return tr("%1：%2").arg(tr("局所モデルでの確率"), value);
}

void DeviceWindow::BuildControls() {
    m_seedLabel = new QLabel;
    m_view = new DeviceView(this);
    // A picture to a screen reader; the line under it reads out the trial shown.
    ReadAsPicture(*m_view, tr("装置"));
    m_description = new QLabel;
    m_description->setWordWrap(true);  // two lines at most, at the picture's width
    m_description->setMinimumHeight(2 * QFontMetrics(font()).lineSpacing() + 4);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // How rare the unlike spins so far would be from instruction sets: the same figure
    // as the statistics window's, for the trials shown.
    m_surprise = new QLabel;
    m_surprise->setWordWrap(true);
    m_surprise->setToolTip(
        tr("観測方法が自由に等しい確率で選ばれるとき、同じ観測方法でいつも異スピンになる指示セ"
           "ットのモデルが、この試行回数でこれほど少ない異スピンを出す確率の上限 P(X ≤ 異スピ"
           "ン | 試行回数, 5/9)。0 から遠いままなのは長い目で見た割合が 5/9 より大きいモデル"
           "だけで、ちょうど 5/9 のモデルでは 0 から 1 のあいだに散らばり、100 回に 1 回ほどは "
           "0.01 以下になる。隠れた変数のないモデルは右の観測方法を動かすので当てはまらない"));
    m_surprise->setAccessibleDescription(m_surprise->toolTip());

    auto button = [this](const QString& text, const QString& name, auto action) {
        auto* b = new QPushButton(text);
        b->setAccessibleName(name);
        // An auto-default button in a dialog would be pressed by Enter while the focus is on
        // another control.
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    m_first = button(tr("最初(&H)"), tr("最初の試行"), [this] { GoToTrial(0); });
    m_back = button(tr("前へ(&B)"), tr("前の試行"), [this] { StepBy(-1); });
    m_play = button(tr("再生(&P)"), tr("再生"), [this] { TogglePlay(); });
    m_forward = button(tr("次へ(&N)"), tr("次の試行"), [this] { StepBy(1); });
    // Wide enough for both of its texts, so that the row stays put while playing.
    m_play->setText(tr("一時停止(&P)"));
    const int pauseWidth = m_play->sizeHint().width();
    m_play->setText(tr("再生(&P)"));
    m_play->setMinimumWidth(std::max(pauseWidth, m_play->sizeHint().width()));

    m_speed = new QComboBox;
    // The player's speeds, in its order.
    static_assert(Playback::kSpeeds.size() == 5 && Playback::kSpeeds[4] == 0);
    m_speed->addItems(
        {tr("1 試行/秒"), tr("10 試行/秒"), tr("100 試行/秒"), tr("1000 試行/秒"), tr("一瞬")});
    // Set before the signal is connected, so that choosing the initial entry does not run
    // SpeedChanged(). The entry's index is used directly as the index into kSpeeds, so a label and
    // its speed must keep the same place.
    m_speed->setCurrentIndex(m_playback.SpeedIndex());
    ReadByItsName(*m_speed, tr("速さ"));
    QObject::connect(m_speed, &QComboBox::currentIndexChanged, this,
                     [this](int index) { SpeedChanged(index); });
    auto* speedLabel = new QLabel(tr("速さ(&S):"));
    speedLabel->setBuddy(m_speed);

    m_trialField = new QSpinBox;
    m_trialField->setRange(0, Playback::kLastTrial);
    m_trialField->setKeyboardTracking(false);  // a number is taken when it is complete
    m_trialField->setAccessibleName(tr("試行番号"));
    QObject::connect(m_trialField, &QSpinBox::valueChanged, this,
                     [this](int trial) { GoToTrial(trial); });
    auto* trialLabel = new QLabel(tr("試行(&T):"));
    trialLabel->setBuddy(m_trialField);
    // A pixel for the letters whose ink starts left of their origin ("T").
    speedLabel->setContentsMargins(1, 0, 0, 0);
    trialLabel->setContentsMargins(1, 0, 0, 0);

    m_close = new QPushButton(tr("閉じる(&C)"));
    m_close->setAutoDefault(false);
    QObject::connect(m_close, &QPushButton::clicked, this, [this] { close(); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_first);
    controls->addWidget(m_back);
    controls->addWidget(m_play);
    controls->addWidget(m_forward);
    controls->addSpacing(12);
    controls->addWidget(speedLabel);
    controls->addWidget(m_speed);
    controls->addSpacing(12);
    controls->addWidget(trialLabel);
    controls->addWidget(m_trialField);
    controls->addStretch(1);
    controls->addSpacing(12);
    controls->addWidget(m_close);

    // The labels, buttons and boxes were created without a parent; adding them to the window's
    // layout makes the window their parent, and it deletes them with itself.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_seedLabel);
    layout->addWidget(m_view);
    layout->addWidget(m_description);
    layout->addWidget(m_surprise);
    layout->addLayout(controls);
    // The window follows the layout's size hint and cannot be resized by hand, which suits the
    // fixed size of the picture.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The keys work wherever the focus is, except in the number box, which keeps
    // its own editing keys; a focused button would take Space for itself.
    for (QWidget* control : std::initializer_list<QWidget*>{m_first, m_back, m_play, m_forward,
                                                            m_speed, m_close, m_view}) {
        control->installEventFilter(this);
    }
}

// The same recorder hears the reset and the trials: the reset clears the old moves, the trials
// fill in the new ones. It can live on the stack because both calls finish here, while m_state and
// m_moves stay in the window for the frames that follow.
void DeviceWindow::ShowRun(uint32_t seed, RunChoices choices, int trial) {
    m_seed = seed;
    m_choices = choices;
    m_hasRun = true;
    MoveRecorder recorder(m_state.table, m_moves);
    ResetRun(m_state, seed, &recorder);
    RunTrials(m_state, choices, &recorder);
    m_seedLabel->setText(tr("シード: %1").arg(seed));
    EnableControls();
    m_playback.GoTo(trial);
    PlayChanged();
    ShowPlayback(true);
}

void DeviceWindow::ShowNoRun() {
    // Play has to end before the run is dropped, otherwise the timer would go on showing frames of
    // it.
    StopPlay();
    m_hasRun = false;
    m_seedLabel->setText(tr("シード: なし"));
    m_surprise->clear();
    m_description->setText(
        tr("まだ表示するものがありません。メイン画面で「実行」を押すと、その実行を 1 "
           "試行ずつ見られます。"));
    // Must come after the description is set and the surprise line is cleared, since Announce()
    // copies both texts into the accessible names.
    Announce(tr("まだ実行していません"));
    EnableControls();
    m_view->update();
}

bool DeviceWindow::Playing() const {
    return m_playback.Playing();
}

void DeviceWindow::EnableControls() {
    for (QWidget* control : std::initializer_list<QWidget*>{m_first, m_back, m_play, m_forward,
                                                            m_speed, m_trialField}) {
        control->setEnabled(m_hasRun);
    }
}

void DeviceWindow::GoToTrial(int trial) {
    // Disabled buttons alone do not keep calls out: the keys reach this method and the other
    // commands through StepKey() even when there is no run.
    if (!m_hasRun) {
        return;
    }
    m_playback.GoTo(trial);
    PlayChanged();
    ShowPlayback(true);
}

void DeviceWindow::StepBy(int trials) {
    if (!m_hasRun) {
        return;
    }
    m_playback.StepBy(trials);
    PlayChanged();
    ShowPlayback(true);
}

void DeviceWindow::TogglePlay() {
    if (!m_hasRun) {
        return;
    }
    m_playback.TogglePlay();
    PlayChanged();
    // Announces when the toggle leaves the player stopped, that is after a pause or after the
    // instant speed has jumped to the last trial. When play starts, the ticks take over the
    // announcements.
    ShowPlayback(!Playing());
}

// Needs no new drawing: Pause() stands at the frame the player was showing, and the time since the
// last tick is not added, so the picture on screen stays right.
void DeviceWindow::StopPlay() {
    if (Playing()) {
        m_playback.Pause();
    }
    PlayChanged();
}

// While stopped, a new speed changes nothing in the picture. While playing, the open interval is
// settled first: 16 ms after the last frame, a change from 10 to 1000 trials a second adds 0.16 of
// a trial for that time, not 16 trials.
void DeviceWindow::SpeedChanged(int index) {
    if (!Playing()) {
        m_playback.SetSpeedIndex(index);
        return;
    }
    // The time since the last frame went at the old pace.
    m_playback.Advance(TakePlayedSeconds());
    m_playback.SetSpeedIndex(index);
    // The instant speed has just ended play at the last trial, or the old pace reached the end;
    // either way the timer must stop here.
    PlayChanged();
    ShowPlayback(!Playing());
}

// The timer, the clock and the play button follow the player.
void DeviceWindow::PlayChanged() {
    if (m_timer == nullptr) {
        return;
    }
    if (!Playing()) {
        m_timer->stop();
        m_play->setText(tr("再生(&P)"));
        m_play->setAccessibleName(tr("再生"));
        return;
    }
    // This method also runs at each tick, so the start time is taken only when the timer starts.
    // Resetting it during play would lose the time since the last frame.
    if (!m_timer->isActive()) {
        m_movedAt = m_clock();
        m_timer->start();
    }
    m_play->setText(tr("一時停止(&P)"));
    m_play->setAccessibleName(tr("一時停止"));
}

// Hands out the time since the previous call and opens the next interval at the same clock
// reading, so no time is lost or counted twice. Each result must therefore go to the player; a
// call that dropped it would make play lag.
double DeviceWindow::TakePlayedSeconds() {
    const std::chrono::nanoseconds now = m_clock();
    const double seconds = std::chrono::duration<double>(now - m_movedAt).count();
    m_movedAt = now;
    return seconds;
}

// Moves by the time measured, not by the number of ticks, so late or skipped timer events do not
// slow play: 50 ms at 10 trials a second is half a trial. Reaching the last trial stops the player
// inside Advance(), and that final frame is announced whatever the time since the last
// announcement.
void DeviceWindow::Tick() {
    m_playback.Advance(TakePlayedSeconds());
    const bool ended = !Playing();
    PlayChanged();
    ShowPlayback(ended || m_announceClock.hasExpired(kPlayAnnounceMs));
}

void DeviceWindow::ShowPlayback(bool announce) {
    const PlaybackFrame shown = m_playback.Shown();
    const DeviceRun run{m_state.table, m_choices, m_moves};
    // Filled before anything else because the drawing, the number box, both text lines and the
    // later paint event read from it.
    m_frame = DescribeFrame(run, shown.trial, shown.phase);
    CDC* dc = m_surface.GetDC();
    DrawFrame(*dc, run, m_frame);
    m_surface.ReleaseDC(dc);
    {
        // Without the blocker, setValue() would emit valueChanged and call GoToTrial(), which
        // stops play at the first frame that shows a new trial.
        const QSignalBlocker quiet(m_trialField);
        m_trialField->setValue(m_frame.trial);
    }
    m_description->setText(Description());
    m_surprise->setText(SurpriseText(m_choices.model, m_frame.tallies));
    if (announce) {
        Announce(PictureDescription());
    }
    m_view->update();
}

void DeviceWindow::PaintFrame(QPainter& painter) {
    if (!m_hasRun) {
        painter.fillRect(QRect(0, 0, kDeviceWidth, kDeviceHeight), QColor(250, 250, 247));
        painter.setPen(Qt::black);
        painter.setFont(font());
        painter.drawText(QRect(0, 0, kDeviceWidth, kDeviceHeight), Qt::AlignCenter,
                         tr("まだ実行していません"));
        return;
    }
    const PixelSurface& pixels = m_surface.Pixels();
    // The image wraps the surface's memory without copying it, so the pixels must stay in place
    // until drawImage() is done. A row takes four bytes per pixel with no padding.
    const QImage image(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(),
                       pixels.Height(), pixels.Width() * 4, QImage::Format_RGB32);
    painter.drawImage(0, 0, image);
    painter.setPen(Qt::black);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // A font taller than the planned line grows evenly around the same centre instead of being cut
    // off at the bottom.
    const int height = std::max(kTextLineHeight, metrics.height());
    for (int i = 0; i < m_frame.textCount; ++i) {
        const TextPlace& place = m_frame.texts[i];
        const QString text = PlaceText(place);
        const int width = metrics.horizontalAdvance(text);
        // x is the left edge, the centre or the right edge of the text, depending on its
        // alignment. With x = 320 and a width of 60, centred text starts at 290 and right-aligned
        // text at 260.
        const int left = place.align == TextAlign::kLeft     ? place.x
                         : place.align == TextAlign::kCenter ? place.x - width / 2
                                                             : place.x - width;
        painter.drawText(QRect(left, place.y - height / 2, width, height),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// Supplies the words for a place in the frame, which itself carries only a kind and numbers. Rates
// arrive in hundredths, so 55 is formatted as 0.55, while the long-run rate is written as a
// fraction from both values.
QString DeviceWindow::PlaceText(const TextPlace& place) const {
    switch (place.text) {
        case DeviceText::kTrial:
            return tr("試行 %1").arg(place.value);
        case DeviceText::kSource:
            return tr("発生源");
        case DeviceText::kLeftDetector:
            return tr("左の検出器");
        case DeviceText::kRightDetector:
            return tr("右の検出器");
        case DeviceText::kMoved:
            return tr("右の観測方法 %1 → %2").arg(place.value).arg(place.value2);
        case DeviceText::kNoPlan:
            return tr("指示なし");
        case DeviceText::kUnlike:
            return tr("異スピン");
        case DeviceText::kTrials:
            return tr("試行数: %1").arg(place.value);
        case DeviceText::kUnlikeTrials:
            return tr("異スピンの出現回数: %1").arg(place.value);
        case DeviceText::kRate:
            return tr("異スピンの出現確率: %1").arg(Rate(place.value));
        case DeviceText::kLongRun:
            return QStringLiteral("%1/%2").arg(place.value).arg(place.value2);
        case DeviceText::kChartHigh:
        case DeviceText::kChartLow:
            return Rate(place.value);
        case DeviceText::kChartFirst:
        case DeviceText::kChartLast:
            return QString::number(place.value);
    }
    return {};
}

void DeviceWindow::Announce(const QString& picture) {
    // Read out at each step; not at every frame of play, which would drown it: the
    // line's name is set here rather than following its text.
    m_description->setAccessibleName(m_description->text());
    m_surprise->setAccessibleName(m_surprise->text());
    m_view->setAccessibleDescription(picture);
    // Restarts the wait that Tick() checks, so an announcement made by a command also delays the
    // next one during play.
    m_announceClock.start();
}

QString DeviceWindow::PictureDescription() const {
    // The line's words, then the tallies as the picture writes them.
    QStringList said = {Description()};
    // Picks out the three tallies by kind; labels such as the detectors' names would only lengthen
    // what is read out.
    for (int i = 0; i < m_frame.textCount; ++i) {
        const DeviceText text = m_frame.texts[i].text;
        if (text == DeviceText::kTrials || text == DeviceText::kUnlikeTrials ||
            text == DeviceText::kRate) {
            said << PlaceText(m_frame.texts[i]);
        }
    }
    return said.join(tr("、"));
}

// Words one part of the description. For the spins, value is the left one and value2 the right
// one, so 0 and 1 read as up on the left and down on the right.
QString DeviceWindow::PartText(const DescriptionItem& item) {
    switch (item.part) {
        case DescriptionPart::kSet:
            return tr("指示セット %1").arg(item.value);
        case DescriptionPart::kSettings:
            return tr("観測方法 左 %1・右 %2").arg(item.value).arg(item.value2);
        case DescriptionPart::kMoved:
            return tr("右の観測方法は %1 から移動").arg(item.value);
        case DescriptionPart::kSpins:
            return tr("スピン 左 %1・右 %2").arg(Arrow(item.value), Arrow(item.value2));
        case DescriptionPart::kUnlike:
            return tr("異スピン");
        case DescriptionPart::kLike:
            return tr("同じスピン");
        case DescriptionPart::kInFlight:
            return tr("検出前");
    }
    return {};
}

QString DeviceWindow::Description() const {
    if (!m_hasRun) {
        // Without a run m_frame describes nothing current, so the text already on the line is
        // kept.
        return m_description->text();
    }
    const DeviceDescription d = Describe(m_frame);
    QStringList parts;
    for (int i = 0; i < d.partCount; ++i) {
        parts << PartText(d.parts[i]);
    }
    return tr("試行 %1:").arg(d.trial) + QLatin1Char(' ') + parts.join(tr("、"));
}

bool DeviceWindow::StepKey(QKeyEvent* event) {
    // The keypad flag is ignored so that the keypad's arrows work too. With any other modifier the
    // key is left alone, which keeps combinations such as Alt with a button's letter for Qt.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    switch (event->key()) {
        // True means the key is used up, and that holds without a run as well, when the commands
        // themselves do nothing.
        case Qt::Key_Space:
            TogglePlay();
            return true;
        case Qt::Key_Left:
            StepBy(-1);
            return true;
        case Qt::Key_Right:
            StepBy(1);
            return true;
        case Qt::Key_Home:
            GoToTrial(0);
            return true;
        default:
            return false;
    }
}

bool DeviceWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && StepKey(static_cast<QKeyEvent*>(event))) {
        // Stops the key before the control sees it: otherwise the arrows would change the speed
        // box and Space would press the focused button.
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

// Gets the keys that the focused child has not accepted, or those typed while the window itself
// has the focus. Keys taken by the event filter do not arrive here, so a step is not made twice.
void DeviceWindow::keyPressEvent(QKeyEvent* event) {
    if (!StepKey(event)) {
        ToolWindow::keyPressEvent(event);
    }
}

void DeviceWindow::closeEvent(QCloseEvent* event) {
    // Stops the timer, which would otherwise go on drawing frames for a closed window.
    StopPlay();
    event->accept();
}

}  // namespace zavav
