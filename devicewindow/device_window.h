#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "device/description.h"
#include "device/device_frame.h"
#include "device/playback.h"
#include "device/run_view.h"
#include "draw/surface_wnd.h"
#include "platform/tool_window.h"
#include "sim/run.h"

class QComboBox;
class QPainter;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace zavav {

class DeviceView;

// The apparatus, trial by trial: the run the main dialog made last, drawn one
// frame at a time, stepped through or played at a chosen speed. One per main
// dialog, modeless.
class DeviceWindow : public ToolWindow {
    Q_DECLARE_TR_FUNCTIONS(DeviceWindow)

  public:
    // A top-level window of its own, owned (and deleted) by `owner`.
    DeviceWindow(QWidget* owner, const QFont& font);

    // Shows the run of `seed` with `choices` at `trial` (0..999), measured. The
    // run is made again here, exactly as the dialog made it, to record which right
    // settings the model without hidden variables moved on.
    void ShowRun(uint32_t seed, RunChoices choices, int trial);
    // Nothing to show yet: no run has been made.
    void ShowNoRun();
    // The commands, as the buttons and keys give them.
    void GoToTrial(int trial);  // 0..999, measured
    void StepBy(int trials);
    void TogglePlay();

    // The clock that moves play on: the steady clock, or a test's own, which then
    // decides alone how far each frame goes.
    using PlayClock = std::function<std::chrono::nanoseconds()>;
    void SetPlayClock(PlayClock clock) { m_clock = std::move(clock); }

    // Views for the host, the tests and the benchmark.
    bool HasRun() const { return m_hasRun; }
    bool Playing() const;
    uint32_t Seed() const { return m_seed; }
    const TrialTable& Table() const { return m_state.table; }
    const DeviceFrame& Frame() const { return m_frame; }
    // The text the frame shows at a place, in the interface language.
    QString PlaceText(const TextPlace& place) const;
    QString Description() const;
    // What the picture shows, as its description gives it to a screen reader: the
    // line under it and the tallies.
    QString PictureDescription() const;
    int FramesShown() const { return m_framesShown; }
    QPushButton* FirstButton() const { return m_first; }
    QPushButton* BackButton() const { return m_back; }
    QPushButton* PlayButton() const { return m_play; }
    QPushButton* ForwardButton() const { return m_forward; }
    QComboBox* SpeedField() const { return m_speed; }
    QSpinBox* TrialField() const { return m_trialField; }
    QPushButton* CloseButton() const { return m_close; }
    QLabel* DescriptionLabel() const { return m_description; }
    QLabel* SurpriseLabel() const { return m_surprise; }
    QLabel* SeedLabel() const { return m_seedLabel; }
    QWidget* View() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    friend class DeviceView;

    void BuildControls();
    // Space, Left, Right and Home; false for any other key.
    bool StepKey(QKeyEvent* event);
    // Draws what the player shows; `announce` reads it out.
    void ShowPlayback(bool announce);
    // Gives a screen reader the line under the picture and `picture`, the picture's
    // description, and so reads them out.
    void Announce(const QString& picture);
    void Tick();
    // The seconds since play was last moved on, from which it is moved on now.
    double TakePlayedSeconds();
    void StopPlay();
    void SpeedChanged(int index);
    void PlayChanged();
    static QString PartText(const DescriptionItem& item);
    static QString SurpriseText(Model model, const Tallies& tallies);
    void EnableControls();
    // The frame as the view paints it: the module's pixels and then its texts.
    void PaintFrame(QPainter& painter);

    DeviceView* m_view = nullptr;
    QLabel* m_seedLabel = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_surprise = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_play = nullptr;
    QPushButton* m_forward = nullptr;
    QComboBox* m_speed = nullptr;
    QSpinBox* m_trialField = nullptr;
    QPushButton* m_close = nullptr;
    QTimer* m_timer = nullptr;

    RunState m_state;
    RightSettingMoves m_moves;
    RunChoices m_choices;
    uint32_t m_seed = 0;
    bool m_hasRun = false;
    DeviceFrame m_frame;
    CSurfaceWnd m_surface;

    Playback m_playback;
    PlayClock m_clock = [] { return std::chrono::steady_clock::now().time_since_epoch(); };
    std::chrono::nanoseconds m_movedAt{};  // when the player was last moved on
    QElapsedTimer m_announceClock;  // since a reader last heard where the player stands
    int m_framesShown = 0;
};

}  // namespace zavav
