#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "device/device_layout.h"
#include "device/playback.h"

namespace zavav {
namespace {

constexpr int kOnePerSecond = 0;  // speed indices, as Playback::kSpeeds orders them
constexpr int kTen = 1;
constexpr int kHundred = 2;
constexpr int kThousand = 3;
constexpr int kInstant = 4;

// Plays from where the player stands at speed `index`.
void PlayAt(Playback& p, int index) {
    p.SetSpeedIndex(index);
    p.Play();
}

struct PlaybackCase {
    const char* name;
    std::function<void(Playback&)> act;
    int trial;  // what the frame shows
    double phase;
    bool playing;
};

const PlaybackCase kPlaybackCases[] = {
    {"StartsAtTheFirstTrialMeasured", [](Playback&) {}, 0, 1, false},
    {"GoToKeepsToTheRun", [](Playback& p) { p.GoTo(-5); }, 0, 1, false},
    {"GoToPastTheEnd", [](Playback& p) { p.GoTo(1000); }, 999, 1, false},
    {"StepForward",
     [](Playback& p) {
         p.GoTo(10);
         p.StepBy(1);
     },
     11, 1, false},
    {"StepBack",
     [](Playback& p) {
         p.GoTo(10);
         p.StepBy(-1);
     },
     9, 1, false},
    {"StepBackFromTheFirst", [](Playback& p) { p.StepBy(-1); }, 0, 1, false},
    {"StepOnFromTheLast",
     [](Playback& p) {
         p.GoTo(999);
         p.StepBy(1);
     },
     999, 1, false},
    // Standing at trial 10 measured, play goes on with trial 11's pair.
    {"OneASecondDrawsTheFlight",
     [](Playback& p) {
         p.GoTo(10);
         PlayAt(p, kOnePerSecond);
         p.Advance(0.25);
     },
     11, 0.25, true},
    {"TenASecondDrawsTheFlight",
     [](Playback& p) {
         p.GoTo(10);
         PlayAt(p, kTen);
         p.Advance(0.135);
     },
     12, 0.35, true},
    // Trials 11..13 are reached, 14 is in flight: the frame shows 13, measured.
    {"AHundredASecondShowsTheLastTrialMeasured",
     [](Playback& p) {
         p.GoTo(10);
         PlayAt(p, kHundred);
         p.Advance(0.0335);
     },
     13, 1, true},
    {"AThousandASecondShowsTheLastTrialMeasured",
     [](Playback& p) {
         PlayAt(p, kThousand);
         p.Advance(0.1);
     },
     100, 1, true},
    // A pair past its lamps is measured: that trial is the last reached.
    {"AThousandASecondCountsAPairThatArrived",
     [](Playback& p) {
         PlayAt(p, kThousand);
         p.Advance(0.1008);
     },
     101, 1, true},
    {"PlayStopsAtTheLastTrialMeasured",
     [](Playback& p) {
         p.GoTo(990);
         PlayAt(p, kThousand);
         p.Advance(1);
     },
     999, 1, false},
    // From the end, play starts over and shows the first pair leave the source.
    {"PlayFromTheEndStartsAtTheFirstTrial",
     [](Playback& p) {
         p.GoTo(999);
         PlayAt(p, kOnePerSecond);
     },
     0, 0, true},
    {"PlayFromTheEndAnimatesTheFirstTrial",
     [](Playback& p) {
         p.GoTo(999);
         PlayAt(p, kOnePerSecond);
         p.Advance(0.3);
     },
     0, 0.3, true},
    {"PlayFromTheEndAtAThousandShowsTheFirstPairAtTheSource",
     [](Playback& p) {
         p.GoTo(999);
         PlayAt(p, kThousand);
         p.Advance(0.0002);
     },
     0, 0, true},
    {"InstantGoesToTheEnd", [](Playback& p) { PlayAt(p, kInstant); }, 999, 1, false},
    {"InstantWhilePlayingGoesToTheEnd",
     [](Playback& p) {
         PlayAt(p, kOnePerSecond);
         p.Advance(0.5);
         p.SetSpeedIndex(kInstant);
     },
     999, 1, false},
    {"ASpeedChangeCarriesOnFromThePair",
     [](Playback& p) {
         PlayAt(p, kOnePerSecond);
         p.Advance(0.5);  // trial 1 at 0.5
         p.SetSpeedIndex(kTen);
         p.Advance(0.02);
     },
     1, 0.7, true},
    {"PauseKeepsThePairInFlight",
     [](Playback& p) {
         PlayAt(p, kOnePerSecond);
         p.Advance(0.5);
         p.TogglePlay();
         p.Advance(0.25);
     },
     1, 0.5, false},
    {"PauseKeepsTheFrameShownAtSpeed",
     [](Playback& p) {
         PlayAt(p, kHundred);
         p.Advance(0.0335);
         p.Pause();
         p.SetSpeedIndex(kOnePerSecond);
     },
     3, 1, false},
    // Forward measures a pair caught in flight first; back leaves it.
    {"StepForwardFromAPairInFlightMeasuresIt",
     [](Playback& p) {
         PlayAt(p, kOnePerSecond);
         p.Advance(0.5);
         p.StepBy(1);
     },
     1, 1, false},
    {"StepBackFromAPairInFlight",
     [](Playback& p) {
         p.GoTo(5);
         PlayAt(p, kOnePerSecond);
         p.Advance(0.5);
         p.StepBy(-1);
     },
     5, 1, false},
    {"AClockThatGoesBackMovesNothing",
     [](Playback& p) {
         p.GoTo(5);
         PlayAt(p, kOnePerSecond);
         p.Advance(-3);
         p.Advance(std::numeric_limits<double>::quiet_NaN());
     },
     5, 1, true},
    {"AdvanceWhileStoppedMovesNothing",
     [](Playback& p) {
         p.GoTo(5);
         p.Advance(3);
     },
     5, 1, false},
};

class PlaybackCommands : public testing::TestWithParam<PlaybackCase> {};

TEST_P(PlaybackCommands, LeaveTheFrameAt) {
    const PlaybackCase& c = GetParam();
    Playback p;
    c.act(p);
    const PlaybackFrame shown = p.Shown();
    EXPECT_EQ(shown.trial, c.trial);
    EXPECT_NEAR(shown.phase, c.phase, 1e-9);
    EXPECT_EQ(p.Playing(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackCommands, testing::ValuesIn(kPlaybackCases),
                         [](const testing::TestParamInfo<PlaybackCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Playback, FirstAndLastAreWhereNoStepGoes) {
    Playback p;
    EXPECT_TRUE(p.AtFirst());
    EXPECT_FALSE(p.AtLast());
    p.GoTo(999);
    EXPECT_FALSE(p.AtFirst());
    EXPECT_TRUE(p.AtLast());
    // Playing, or caught in flight, a step still has somewhere to go.
    p.SetSpeedIndex(kOnePerSecond);
    p.Play();
    EXPECT_FALSE(p.AtFirst());
    p.Pause();
    EXPECT_FALSE(p.AtFirst());
    EXPECT_FALSE(p.AtLast());
}

// Play at each speed from the first trial to the last: the trials shown never go
// back and the last frame is the last trial, measured. Frames come at 60 a second.
TEST(Playback, EverySpeedPlaysThroughInOrder) {
    for (int index = 0; index < kInstant; ++index) {
        Playback p;
        PlayAt(p, index);
        int previous = 0;
        int frames = 0;
        while (p.Playing() && frames < 70000) {
            p.Advance(1.0 / 60);
            ++frames;
            ASSERT_GE(p.Shown().trial, previous) << index;
            previous = p.Shown().trial;
        }
        EXPECT_FALSE(p.Playing()) << index;
        EXPECT_EQ(p.Shown().trial, Playback::kLastTrial) << index;
        EXPECT_EQ(p.Shown().phase, 1) << index;
        // From trial 0 measured, 999 more trials.
        const double seconds = 999.0 / Playback::kSpeeds[index];
        EXPECT_NEAR(frames, seconds * 60, 2) << index;
    }
}

// The rule of when to draw the flight: a pair in flight at a drawn speed stays on
// the beam for at least a frame of a 60 Hz display; at a faster one it would not.
TEST(Playback, TheFlightIsDrawnWhereAFrameCanShowIt) {
    const double flight = kArrivePhase - kLeavePhase;  // of a trial
    for (int speed : Playback::kSpeeds) {
        if (speed == 0) {
            continue;
        }
        const bool drawn = speed <= Playback::kAnimatedUpTo;
        EXPECT_EQ(flight / speed >= 1.0 / 60, drawn) << speed;
    }
    EXPECT_NEAR(flight / Playback::kAnimatedUpTo, 1.0 / 60, 1e-12);
}

}  // namespace
}  // namespace zavav
