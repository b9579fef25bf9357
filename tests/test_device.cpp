#include <gtest/gtest.h>

#include <string>

#include "device/device_frame.h"
#include "device/device_layout.h"
#include "sim/draws.h"
#include "sim/instruction_sets.h"
#include "sim/spin_models.h"
#include "tests/picture_fixture.h"

namespace zavav {
namespace {

// A run as the dialog performs it, with the view's recorder chained in as the host.
struct DeviceFixture : PictureFixture {
    explicit DeviceFixture(uint32_t seed, RunChoices runChoices) : choices(runChoices) {
        MoveRecorder recorder(state.table, moves);
        RunWithPicture(state, seed, choices, Picture(), &recorder);
    }
    DeviceRun Run() const { return {state.table, choices, moves}; }

    // Draws the frame on a fresh surface of the frame's size.
    DeviceFrame Draw(int trial, double phase) {
        CDC* dc = view.GetDC();
        const DeviceFrame frame = DrawDeviceFrame(*dc, Run(), trial, phase);
        view.ReleaseDC(dc);
        return frame;
    }
    uint32_t Pixel(CPoint p) const { return view.Pixels().At(p.x, p.y); }

    RunChoices choices;
    RightSettingMoves moves;
    CSurfaceWnd view{kDeviceWidth, kDeviceHeight};
};

struct ModelCase {
    const char* name;
    uint32_t seed;
    RunChoices choices;
};

const ModelCase kModels[] = {
    {"hidden_excluded", 1, {Model::kHidden, Sets::kExcluded}},
    {"hidden_all", 12345, {Model::kHidden, Sets::kAll}},
    {"quantum", 7, {Model::kQuantum, Sets::kExcluded}},
};

TEST(DeviceFrames, PinnedPixels) {
    struct Pin {
        int model;  // into kModels
        int trial;
        double phase;
        uint64_t pixels;
    };
    const Pin pins[] = {
        {0, 1, 0.0, 11613837503422042121ull},  {0, 1, 0.35, 8239600682641751659ull},
        {0, 17, 1.0, 1112758073963235613ull},  {0, 1000, 1.0, 4017496163838132725ull},
        {1, 2, 0.6, 15362928389351030715ull},  {1, 500, 0.8, 161886981012342255ull},
        {2, 1, 0.05, 8403818277667430779ull},  {2, 3, 1.0, 8546881069481172393ull},
        {2, 40, 0.5, 11434125260903670812ull}, {2, 1000, 1.0, 891511586685128458ull},
    };
    for (const Pin& pin : pins) {
        const ModelCase& m = kModels[pin.model];
        DeviceFixture f(m.seed, m.choices);
        f.Draw(pin.trial, pin.phase);
        EXPECT_EQ(PixelHash(f.view.Pixels()), pin.pixels)
            << m.name << " trial " << pin.trial << " phase " << pin.phase;
    }
}

TEST(DeviceFrames, TalliesCountTheTrialsSoFar) {
    for (const ModelCase& m : kModels) {
        DeviceFixture f(m.seed, m.choices);
        for (int n : {1, 2, 17, 333, 999, 1000}) {
            int unlike = 0;
            for (int i = 0; i < n; ++i) {
                unlike += f.state.table.unlike[i];
            }
            const int before = unlike - f.state.table.unlike[n - 1];
            const DeviceFrame measured = f.Draw(n, 1.0);
            EXPECT_EQ(measured.tallies.trials, n) << m.name << " " << n;
            EXPECT_EQ(measured.tallies.unlike, unlike) << m.name << " " << n;
            EXPECT_EQ(measured.tallies.rateHundredths, unlike * 100 / n) << m.name << " " << n;
            // Before the lamps light, the trial is not counted yet.
            const DeviceFrame flying = f.Draw(n, kArrivePhase - 0.01);
            EXPECT_EQ(flying.tallies.trials, n - 1) << m.name << " " << n;
            EXPECT_EQ(flying.tallies.unlike, before) << m.name << " " << n;
            // The host writes what the frame counted.
            for (int k = 0; k < measured.textCount; ++k) {
                const TextPlace& t = measured.texts[k];
                if (t.text == DeviceText::kTrials) {
                    EXPECT_EQ(t.value, n);
                } else if (t.text == DeviceText::kUnlikeTrials) {
                    EXPECT_EQ(t.value, unlike);
                } else if (t.text == DeviceText::kRate) {
                    EXPECT_EQ(t.value, measured.tallies.rateHundredths);
                }
            }
        }
        const Tallies last = f.Draw(kTrialCount, 1.0).tallies;
        EXPECT_EQ(std::to_string(last.unlike), f.state.results.unlikeCount.View()) << m.name;
        EXPECT_EQ(last.Rate(), f.state.results.unlikeRate) << m.name;
    }
}

TEST(DeviceFrames, LongRunLineIsTheModelsRate) {
    const struct {
        RunChoices choices;
        int numerator;
        int denominator;
    } cases[] = {
        {{Model::kHidden, Sets::kExcluded}, 5, 9},
        {{Model::kHidden, Sets::kAll}, 2, 3},
        {{Model::kQuantum, Sets::kExcluded}, 1, 2},
        {{Model::kQuantum, Sets::kAll}, 1, 2},
    };
    for (const auto& c : cases) {
        const Fraction rate = LongRunRate(c.choices);
        EXPECT_EQ(rate.numerator, c.numerator);
        EXPECT_EQ(rate.denominator, c.denominator);
    }
}

// The switches, lamps and the riding set of every frame read back from its pixels
// at the module's own places agree with the trial table.
TEST(DeviceFrames, PixelsAgreeWithTheTable) {
    for (const ModelCase& m : kModels) {
        DeviceFixture f(m.seed, m.choices);
        const TrialTable& t = f.state.table;
        f.Draw(1, 0.0);
        const uint32_t lampOff = f.Pixel(LampFace(kLeftSide, 0));
        const uint32_t ink = f.Pixel(Pivot(kLeftSide));
        for (int trial = 1; trial <= 60; ++trial) {
            const int i = trial - 1;
            for (double phase : {0.3, 1.0}) {
                const DeviceFrame frame = f.Draw(trial, phase);
                const std::string where = std::string(m.name) + " trial " + std::to_string(trial) +
                                          " phase " + std::to_string(phase);
                const int settings[2] = {t.measureL[i], t.measureR[i]};
                const int spins[2] = {t.spinL[i], t.spinR[i]};
                for (Side side : {kLeftSide, kRightSide}) {
                    for (int position = 0; position < kSettingCount; ++position) {
                        EXPECT_EQ(f.Pixel(LeverTip(side, position)) == ink,
                                  position == settings[side])
                            << where << " side " << side << " position " << position;
                    }
                    for (int spin = 0; spin < 2; ++spin) {
                        const bool lit = phase >= kArrivePhase && spin == spins[side];
                        EXPECT_EQ(f.Pixel(LampFace(side, spin)) != lampOff, lit)
                            << where << " side " << side << " spin " << spin;
                    }
                    for (int k = 0; k < kSettingCount; ++k) {
                        const CPoint square = SetSquareCenter(frame.particleX[side], k);
                        const bool filled = m.choices.model == Model::kHidden &&
                                            InstructionSetTable[t.common[i]][k] == 0;
                        EXPECT_EQ(f.Pixel(square) == ink, filled)
                            << where << " side " << side << " square " << k;
                    }
                }
            }
        }
    }
}

TEST(DeviceFrames, ParticlesFlyFromTheSourceToTheDetectors) {
    DeviceFixture f(1, {Model::kHidden, Sets::kExcluded});
    int previous[2] = {kSourceX, kSourceX};
    for (double phase = 0; phase <= 1.0; phase += 0.05) {
        const DeviceFrame frame = f.Draw(5, phase);
        EXPECT_LE(frame.particleX[kLeftSide], previous[kLeftSide]) << phase;
        EXPECT_GE(frame.particleX[kRightSide], previous[kRightSide]) << phase;
        EXPECT_GT(frame.particleX[kLeftSide], DetectorPort(kLeftSide)) << phase;
        EXPECT_LT(frame.particleX[kRightSide], DetectorPort(kRightSide)) << phase;
        previous[kLeftSide] = frame.particleX[kLeftSide];
        previous[kRightSide] = frame.particleX[kRightSide];
    }
    EXPECT_LT(f.Draw(5, 0.0).particleX[kLeftSide], kSourceX);
    EXPECT_EQ(f.Draw(5, kArrivePhase).particleX[kLeftSide], f.Draw(5, 1.0).particleX[kLeftSide]);
}

// The recorded moves are exactly the pairs the model drew with equal settings and
// like spins, which the stored table alone cannot tell from pairs drawn at the
// moved-to settings.
TEST(DeviceRuns, RecordedMovesAreThePairsTheModelMoved) {
    for (uint32_t seed : {7u, 8u, 99u}) {
        DeviceFixture f(seed, {Model::kQuantum, Sets::kExcluded});
        RunState drawn;
        ResetRun(drawn, seed);
        PickMeasureL(drawn.table, drawn.rand);
        PickMeasureR(drawn.table, drawn.rand);
        PickQuantumSpins(drawn.table, drawn.rand);
        int moved = 0;
        int lookAlike = 0;  // not moved, but stored as a moved pair would be
        for (int i = 0; i < kTrialCount; ++i) {
            const TrialTable& d = drawn.table;
            const bool move = d.measureL[i] == d.measureR[i] && d.spinL[i] == d.spinR[i];
            EXPECT_EQ(f.moves.moved[i] == 1, move) << seed << " trial " << i + 1;
            moved += move;
            const TrialTable& t = f.state.table;
            lookAlike += !move && t.unlike[i] == 0 && t.measureR[i] == (t.measureL[i] + 1) % 3;
            const DeviceFrame frame = f.Draw(i + 1, 1.0);
            EXPECT_EQ(frame.movedFrom, move ? d.measureR[i] : -1) << seed << " trial " << i + 1;
        }
        EXPECT_GT(moved, 100) << seed;
        EXPECT_GT(lookAlike, 100) << seed;
    }
}

TEST(DeviceRuns, AHiddenRunAfterAQuantumOneMovesNothing) {
    DeviceFixture f(7, {Model::kQuantum, Sets::kExcluded});
    MoveRecorder recorder(f.state.table, f.moves);
    RunWithPicture(f.state, 1, {Model::kHidden, Sets::kAll}, f.Picture(), &recorder);
    for (int i = 0; i < kTrialCount; ++i) {
        ASSERT_EQ(f.moves.moved[i], 0) << i + 1;
    }
}

// What the host is to write, and only when the frame shows it, inside the frame.
TEST(DeviceFrames, TextsNameWhatTheFrameShows) {
    for (const ModelCase& m : kModels) {
        DeviceFixture f(m.seed, m.choices);
        for (int trial : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1000}) {
            for (double phase : {0.0, 0.5, 1.0}) {
                const DeviceFrame frame = f.Draw(trial, phase);
                int count[static_cast<int>(DeviceText::kChartLast) + 1] = {};
                for (int k = 0; k < frame.textCount; ++k) {
                    const TextPlace& t = frame.texts[k];
                    ++count[static_cast<int>(t.text)];
                    EXPECT_TRUE(t.x >= 0 && t.x <= kDeviceWidth && t.y >= 7 &&
                                t.y <= kDeviceHeight - 7)
                        << m.name << " text " << static_cast<int>(t.text);
                    if (t.text == DeviceText::kTrial) {
                        EXPECT_EQ(t.value, trial);
                    }
                }
                auto shown = [&](DeviceText text) { return count[static_cast<int>(text)]; };
                EXPECT_EQ(shown(DeviceText::kTrial), 1);
                EXPECT_EQ(shown(DeviceText::kNoPlan), m.choices.model == Model::kHidden ? 0 : 2);
                EXPECT_EQ(shown(DeviceText::kMoved), frame.movedFrom >= 0 ? 1 : 0);
                EXPECT_EQ(shown(DeviceText::kUnlike),
                          phase >= kArrivePhase && f.state.table.unlike[trial - 1] == 1 ? 1 : 0)
                    << m.name << " " << trial << " " << phase;
                EXPECT_EQ(shown(DeviceText::kLongRun), 1);
            }
        }
    }
}

TEST(DeviceFrames, TrialAndPhaseAreKeptInRange) {
    DeviceFixture f(1, {Model::kHidden, Sets::kExcluded});
    const struct {
        int trial;
        double phase;
        int expectTrial;
        double expectPhase;
    } cases[] = {
        {0, -1.0, 1, 0.0},
        {-5, 0.5, 1, 0.5},
        {1001, 2.0, 1000, 1.0},
        {500, 0.25, 500, 0.25},
    };
    for (const auto& c : cases) {
        const DeviceFrame frame = f.Draw(c.trial, c.phase);
        EXPECT_EQ(frame.trial, c.expectTrial);
        EXPECT_EQ(frame.phase, c.expectPhase);
    }
}

}  // namespace
}  // namespace zavav
