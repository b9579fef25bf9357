/*
 * Keeps a trial number and a phase from 0 to 1, and moves them by commands or, while playing, by
 * the seconds handed in. Shown() turns that position into the frame to draw; StepBy() and Pause()
 * start from that frame, not from the running position. Play makes progress only when the host
 * calls Advance().
 */
#include "device/playback.h"

#include <algorithm>
#include <cmath>

#include "device/device_layout.h"

namespace zavav {

void Playback::GoTo(int trial) {
    m_playing = false;
    m_trial = std::clamp(trial, 0, kLastTrial);
    m_phase = 1;
}

// Caught in flight at trial 5, a step of +1 goes to 4 + 1 = 5 and so measures it; a step of -1
// goes to 4.
void Playback::StepBy(int trials) {
    const PlaybackFrame shown = Shown();
    const bool measured = shown.phase >= kArrivePhase;
    GoTo((measured || trials <= 0 ? shown.trial : shown.trial - 1) + trials);
}

void Playback::Play() {
    if (Speed() == 0) {
        GoTo(kLastTrial);
        return;
    }
    if (AtLast()) {
        m_trial = 0;
        m_phase = 0;
    }
    m_playing = true;
}

void Playback::Pause() {
    const PlaybackFrame shown = Shown();
    m_trial = shown.trial;
    m_phase = shown.phase;
    m_playing = false;
}

void Playback::TogglePlay() {
    if (m_playing) {
        Pause();
    } else {
        Play();
    }
}

void Playback::SetSpeedIndex(int index) {
    m_speedIndex = std::clamp(index, 0, static_cast<int>(kSpeeds.size()) - 1);
    if (m_playing && Speed() == 0) {
        GoTo(kLastTrial);
    }
}

void Playback::Advance(double seconds) {
    // A clock that stood still or went back (or is no number) moves nothing.
    if (!m_playing || !(seconds > 0)) {
        return;
    }
    // Phase 1 of a trial is phase 0 of the next, so the sum is one running position: trial 3 at
    // 0.5 plus 0.016 s at speed 10 gives 3.66.
    const double position = m_trial + m_phase + seconds * Speed();
    if (position >= kTrialCount) {
        GoTo(kLastTrial);
        return;
    }
    const double whole = std::floor(position);
    m_trial = static_cast<int>(whole);
    m_phase = position - whole;
}

PlaybackFrame Playback::Shown() const {
    if (!m_playing || Animated()) {
        return {m_trial, m_phase};
    }
    // Too fast to follow: the last trial measured, at rest.
    if (m_phase >= kArrivePhase) {
        return {m_trial, 1};
    }
    if (m_trial == 0) {
        return {0, 0};  // none measured yet: the first pair still at the source
    }
    return {m_trial - 1, 1};
}

bool Playback::AtFirst() const {
    return !m_playing && m_trial == 0 && m_phase >= kArrivePhase;
}

bool Playback::AtLast() const {
    return !m_playing && m_trial == kLastTrial && m_phase >= kArrivePhase;
}

}  // namespace zavav
