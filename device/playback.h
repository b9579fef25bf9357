#pragma once

#include <array>

#include "sim/trial_table.h"

namespace zavav {

// The trial a frame stands at, as the table picture numbers it (0..999), and how far
// the pair has got in it (0..1: waiting at the source, in flight, measured).
struct PlaybackFrame {
    int trial = 0;
    double phase = 1;
};

// The player of the apparatus: where it stands, the speed it plays at, and what a
// frame shows while it plays. Both hosts drive it with their own clock and draw
// what Shown() names; it keeps no time itself.
class Playback {
  public:
    // Trials per second of each speed; 0 is "instant": straight to the last trial.
    static constexpr std::array<int, 5> kSpeeds = {1, 10, 100, 1000, 0};
    static constexpr int kDefaultSpeedIndex = 1;
    static constexpr int kLastTrial = kTrialCount - 1;

    // The fastest play that still draws the pair in flight. A trial's flight is half
    // of it (kLeavePhase to kArrivePhase): above 30 trials a second it lasts less
    // than one frame of a 60 Hz display, so the eye would see particles jump at
    // random along the beam. Faster, each frame shows the last trial measured.
    static constexpr int kAnimatedUpTo = 30;

    // Stands at trial 0, measured, at the default speed.
    Playback() = default;

    // Every command stops play and stands at a trial, measured, kept to 0..999.
    void GoTo(int trial);
    // A trial caught in flight counts as reached: forward measures it first.
    void StepBy(int trials);
    // From the last trial, measured, play starts over at the first trial and shows
    // its pair leave the source. At the instant speed it goes to the last trial.
    void Play();
    // Stops with the frame shown.
    void Pause();
    void TogglePlay();
    // A changed speed carries on from where the pair is; instant ends play.
    void SetSpeedIndex(int index);
    // Moves play on by `seconds` of the host's clock. Reaching the end stops play at
    // the last trial, measured. Nothing while stopped.
    void Advance(double seconds);

    bool Playing() const { return m_playing; }
    int SpeedIndex() const { return m_speedIndex; }
    int Speed() const { return kSpeeds[m_speedIndex]; }
    // What a frame shows now.
    PlaybackFrame Shown() const;
    // Standing at the first trial or at the last one, measured: nothing to step to.
    bool AtFirst() const;
    bool AtLast() const;

  private:
    bool Animated() const { return Speed() <= kAnimatedUpTo; }

    // Where the pair is: trial m_trial at m_phase; while playing it runs on
    // whether or not the frames show the flight.
    int m_trial = 0;
    double m_phase = 1;
    bool m_playing = false;
    int m_speedIndex = kDefaultSpeedIndex;
};

}  // namespace zavav
