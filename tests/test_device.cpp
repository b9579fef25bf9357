/*
 * Runs the simulation for a few fixed seeds, draws its trials as frames on an in-memory surface
 * and checks the frames against the run's own trial table. A fixture performs one run, with a
 * recorder noting which pairs were moved, and then draws any trial at any phase. The returned
 * frame says what was counted and placed, while the surface keeps the pixels for reading back.
 * Further tests turn frames into descriptions and check their parts, some from real runs and some
 * from frames filled in by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/description.h"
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
    // Does the whole run at construction, so a test can draw at once. The recorder is a local that
    // writes into the moves member, which keeps the record after the recorder is gone.
    explicit DeviceFixture(uint32_t seed, RunChoices runChoices) : choices(runChoices) {
        MoveRecorder recorder(state.table, moves);
        RunWithPicture(state, seed, choices, Picture(), &recorder);
    }
    DeviceRun Run() const { return {state.table, choices, moves}; }

    // Draws the frame on a fresh surface of the frame's size.
    DeviceFrame Draw(int trial, double phase) {
        // The device context is taken and given back around each draw. The pixels stay in the view
        // afterwards, so a test can inspect them next to the returned frame.
        CDC* dc = view.GetDC();
        const DeviceFrame frame = DrawDeviceFrame(*dc, Run(), trial, phase);
        view.ReleaseDC(dc);
        return frame;
    }
    // Reads what the latest Draw left on the surface, so a colour needed for later comparison has
    // to be saved before the next Draw.
    uint32_t Pixel(CPoint p) const { return view.Pixels().At(p.x, p.y); }

    RunChoices choices;
    // Holds 1 in moved[i] when trial i was moved. It has to come from the same run as the table,
    // because Run() hands both to the drawing code together.
    RightSettingMoves moves;
    CSurfaceWnd view{kDeviceWidth, kDeviceHeight};
};

struct ModelCase {
    const char* name;
    uint32_t seed;
    RunChoices choices;
};

// The pins below refer to these entries by index, so inserting or reordering entries would pair
// the pinned hashes with the wrong runs. Appending is harmless to them.
const ModelCase kModels[] = {
    {"hidden_excluded", 1, {Model::kHidden, Sets::kExcluded}},
    {"hidden_all", 12345, {Model::kHidden, Sets::kAll}},
    {"quantum", 7, {Model::kQuantum, Sets::kExcluded}},
};

// Each pin gets a fixture of its own, so its hash depends on one run and one draw, not on frames
// drawn earlier. A deliberate change to the drawing, or to the run behind it, means new hashes
// here.
TEST(DeviceFrames, PinnedPixels) {
    struct Pin {
        int model;  // into kModels
        int trial;
        double phase;
        uint64_t pixels;
    };
    // Trials count from 0 and phases go up to 1. For example {1, 499, 0.8} is the hidden_all run
    // with seed 12345, its 500th trial, at phase 0.8.
    const Pin pins[] = {
        {0, 0, 0.0, 11613837503422042121ull},  {0, 0, 0.35, 8239600682641751659ull},
        {0, 16, 1.0, 1112758073963235613ull},  {0, 999, 1.0, 4017496163838132725ull},
        {1, 1, 0.6, 15362928389351030715ull},  {1, 499, 0.8, 161886981012342255ull},
        {2, 0, 0.05, 8403818277667430779ull},  {2, 2, 1.0, 8546881069481172393ull},
        {2, 39, 0.5, 11434125260903670812ull}, {2, 999, 1.0, 891511586685128458ull},
    };
    for (const Pin& pin : pins) {
        const ModelCase& m = kModels[pin.model];
        DeviceFixture f(m.seed, m.choices);
        f.Draw(pin.trial, pin.phase);
        EXPECT_EQ(PixelHash(f.view.Pixels()), pin.pixels)
            << m.name << " trial " << pin.trial << " phase " << pin.phase;
    }
}

// Recounts the unlike trials from the table for several prefixes of the run and compares them with
// the frame's tallies on both sides of the moment the lamps light.
TEST(DeviceFrames, TalliesCountTheTrialsSoFar) {
    for (const ModelCase& m : kModels) {
        DeviceFixture f(m.seed, m.choices);
        for (int n : {1, 2, 17, 333, 999, 1000}) {
            int unlike = 0;
            for (int i = 0; i < n; ++i) {
                unlike += f.state.table.unlike[i];
            }
            // The count without the n-th trial. For n = 1 this is 0, and the frame in flight must
            // then report zero trials.
            const int before = unlike - f.state.table.unlike[n - 1];
            // Trial n - 1 is the n-th: once measured, n trials are counted.
            const DeviceFrame measured = f.Draw(n - 1, 1.0);
            EXPECT_EQ(measured.tallies.trials, n) << m.name << " " << n;
            EXPECT_EQ(measured.tallies.unlike, unlike) << m.name << " " << n;
            // Integer division cuts the rate down to whole hundredths: 9 unlike in 17 trials would
            // give 900 / 17 = 52, not 53.
            EXPECT_EQ(measured.tallies.rateHundredths, unlike * 100 / n) << m.name << " " << n;
            // Before the lamps light, the trial is not counted yet.
            const DeviceFrame flying = f.Draw(n - 1, kArrivePhase - 0.01);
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
        // The last trial's finished frame covers the entire run, so its tallies must agree with
        // the results the run itself reported, both the count as text and the rate.
        const Tallies last = f.Draw(kTrialCount - 1, 1.0).tallies;
        EXPECT_EQ(std::to_string(last.unlike), f.state.results.unlikeCount.View()) << m.name;
        EXPECT_EQ(last.Rate(), f.state.results.unlikeRate) << m.name;
    }
}

// Numerator and denominator are compared separately, so the fraction must come in lowest terms:
// 10/18 would fail where 5/9 passes. The quantum rate is the same for both choices of sets.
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
        // The reference colours are sampled from the picture itself, so a new palette needs no
        // change here. Phase 0 comes before arrival, when no lamp is lit. One lamp stands for all
        // four, which therefore must share one unlit colour.
        f.Draw(0, 0.0);
        const uint32_t lampOff = f.Pixel(LampFace(kLeftSide, 0));
        const uint32_t ink = f.Pixel(Pivot(kLeftSide));
        for (int trial = 0; trial < 60; ++trial) {
            const int i = trial;
            for (double phase : {0.3, 1.0}) {
                const DeviceFrame frame = f.Draw(trial, phase);
                const std::string where = std::string(m.name) + " trial " + std::to_string(trial) +
                                          " phase " + std::to_string(phase);
                // Both arrays are indexed by Side, which relies on the left side being 0 and the
                // right side 1.
                const int settings[2] = {t.measureL[i], t.measureR[i]};
                const int spins[2] = {t.spinL[i], t.spinR[i]};
                for (Side side : {kLeftSide, kRightSide}) {
                    for (int position = 0; position < kSettingCount; ++position) {
                        // Comparing two truth values checks both directions: the lever tip at the
                        // chosen setting must be ink and the other two must not. With setting 1,
                        // only position 1 may show ink.
                        EXPECT_EQ(f.Pixel(LeverTip(side, position)) == ink,
                                  position == settings[side])
                            << where << " side " << side << " position " << position;
                    }
                    for (int spin = 0; spin < 2; ++spin) {
                        // Before arrival both lamps of a side must be dark; from arrival on,
                        // exactly the one for the measured spin is lit.
                        const bool lit = phase >= kArrivePhase && spin == spins[side];
                        EXPECT_EQ(f.Pixel(LampFace(side, spin)) != lampOff, lit)
                            << where << " side " << side << " spin " << spin;
                    }
                    for (int k = 0; k < kSettingCount; ++k) {
                        // The squares ride with the particle, so their place is worked out from
                        // the position in this very frame, not from a fixed coordinate.
                        const CPoint square = SetSquareCenter(frame.particleX[side], k);
                        // A square is filled where the set's entry for that setting is 0. The
                        // model is tested first, so the set table is not indexed at all for a
                        // quantum run.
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
    // Both particles start from the source, and each frame is compared with the one before, so
    // neither may ever step back towards it.
    int previous[2] = {kSourceX, kSourceX};
    // Repeated addition of 0.05 need not land exactly on 1.0, so the resting position is compared
    // separately after the loop.
    for (double phase = 0; phase <= 1.0; phase += 0.05) {
        const DeviceFrame frame = f.Draw(5, phase);
        EXPECT_LE(frame.particleX[kLeftSide], previous[kLeftSide]) << phase;
        EXPECT_GE(frame.particleX[kRightSide], previous[kRightSide]) << phase;
        // The comparison is strict: a particle stops short of the detector's port even at the end
        // of its flight.
        EXPECT_GT(frame.particleX[kLeftSide], DetectorPort(kLeftSide)) << phase;
        EXPECT_LT(frame.particleX[kRightSide], DetectorPort(kRightSide)) << phase;
        previous[kLeftSide] = frame.particleX[kLeftSide];
        previous[kRightSide] = frame.particleX[kRightSide];
    }
    EXPECT_LT(f.Draw(5, 0.0).particleX[kLeftSide], kSourceX);
    // After arrival the particles stay where they are, so the frame at arrival and the final one
    // agree on the position.
    EXPECT_EQ(f.Draw(5, kArrivePhase).particleX[kLeftSide], f.Draw(5, 1.0).particleX[kLeftSide]);
}

// The recorded moves are exactly the pairs the model drew with equal settings and
// like spins, which the stored table alone cannot tell from pairs drawn at the
// moved-to settings.
TEST(DeviceRuns, RecordedMovesAreThePairsTheModelMoved) {
    for (uint32_t seed : {7u, 8u, 99u}) {
        DeviceFixture f(seed, {Model::kQuantum, Sets::kExcluded});
        // Replays the draws from the same seed but stops before pairs are moved. The three picks
        // must follow the order the run uses, since they share one random stream and another order
        // would yield other pairs.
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
            EXPECT_EQ(f.moves.moved[i] == 1, move) << seed << " trial " << i;
            moved += move;
            const TrialTable& t = f.state.table;
            // A moved pair ends with like spins and the right setting one past the left, wrapping
            // from 2 to 0. Pairs drawn that way from the start look identical in the table.
            lookAlike += !move && t.unlike[i] == 0 && t.measureR[i] == (t.measureL[i] + 1) % 3;
            const DeviceFrame frame = f.Draw(i, 1.0);
            // The frame names the right setting the pair had before the move, or -1 when it was
            // not moved.
            EXPECT_EQ(frame.movedFrom, move ? d.measureR[i] : -1) << seed << " trial " << i;
        }
        // Without enough pairs of both kinds the comparisons above could pass while proving
        // little, so each seed must supply more than a hundred of each.
        EXPECT_GT(moved, 100) << seed;
        EXPECT_GT(lookAlike, 100) << seed;
    }
}

// The second run records into the same moves object, which still holds marks from the first, so
// the recorder has to clear them. The fixture's choices still describe the quantum run, so no
// frame is drawn here.
TEST(DeviceRuns, AHiddenRunAfterAQuantumOneMovesNothing) {
    DeviceFixture f(7, {Model::kQuantum, Sets::kExcluded});
    MoveRecorder recorder(f.state.table, f.moves);
    RunWithPicture(f.state, 1, {Model::kHidden, Sets::kAll}, f.Picture(), &recorder);
    for (int i = 0; i < kTrialCount; ++i) {
        ASSERT_EQ(f.moves.moved[i], 0) << i;
    }
}

// What the host is to write, and only when the frame shows it, inside the frame.
TEST(DeviceFrames, TextsNameWhatTheFrameShows) {
    for (const ModelCase& m : kModels) {
        DeviceFixture f(m.seed, m.choices);
        for (int trial : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 999}) {
            for (double phase : {0.0, 0.5, 1.0}) {
                const DeviceFrame frame = f.Draw(trial, phase);
                // Sized by kChartLast, which must therefore stay the highest enumerator; a text
                // numbered after it would be counted outside the array.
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
                // Counting, rather than just looking for a text, also catches one that is placed
                // twice.
                auto shown = [&](DeviceText text) { return count[static_cast<int>(text)]; };
                EXPECT_EQ(shown(DeviceText::kTrial), 1);
                EXPECT_EQ(shown(DeviceText::kNoPlan), m.choices.model == Model::kHidden ? 0 : 2);
                EXPECT_EQ(shown(DeviceText::kMoved), frame.movedFrom >= 0 ? 1 : 0);
                EXPECT_EQ(shown(DeviceText::kUnlike),
                          phase >= kArrivePhase && f.state.table.unlike[trial] == 1 ? 1 : 0)
                    << m.name << " " << trial << " " << phase;
                EXPECT_EQ(shown(DeviceText::kLongRun), 1);
            }
        }
    }
}

// Out-of-range input is moved to the nearest end, so trial 1000 becomes 999 and phase 2.0 becomes
// 1.0, while values inside the range come back unchanged. Trial and phase are limited
// independently, as {-5, 0.5} shows.
TEST(DeviceFrames, TrialAndPhaseAreKeptInRange) {
    DeviceFixture f(1, {Model::kHidden, Sets::kExcluded});
    const struct {
        int trial;
        double phase;
        int expectTrial;
        double expectPhase;
    } cases[] = {
        {-1, -1.0, 0, 0.0},
        {-5, 0.5, 0, 0.5},
        {1000, 2.0, 999, 1.0},
        {500, 0.25, 500, 0.25},
    };
    for (const auto& c : cases) {
        const DeviceFrame frame = f.Draw(c.trial, c.phase);
        EXPECT_EQ(frame.trial, c.expectTrial);
        EXPECT_EQ(frame.phase, c.expectPhase);
    }
}

// The line's parts at the picture's trial N are trial N of the run's table, as the
// picture draws it: the set and settings counted from 1, the spins as drawn.
TEST(DeviceDescriptions, SayThePicturesTrial) {
    for (const ModelCase& m : kModels) {
        DeviceFixture f(m.seed, m.choices);
        const TrialTable& t = f.state.table;
        for (int trial = 0; trial < kTrialCount; ++trial) {
            // Phase 1.0 is past arrival, so the spins and their comparison belong in the
            // description.
            const DeviceDescription d = Describe(f.Draw(trial, 1.0));
            const std::string where = std::string(m.name) + " trial " + std::to_string(trial);
            // The trial number itself stays counted from 0, unlike the set and settings below.
            ASSERT_EQ(d.trial, trial) << where;
            for (int k = 0; k < d.partCount; ++k) {
                const DescriptionItem& item = d.parts[k];
                switch (item.part) {
                    case DescriptionPart::kSet:
                        EXPECT_EQ(item.value, t.common[trial] + 1) << where;
                        break;
                    case DescriptionPart::kSettings:
                        EXPECT_EQ(item.value, t.measureL[trial] + 1) << where;
                        EXPECT_EQ(item.value2, t.measureR[trial] + 1) << where;
                        break;
                    case DescriptionPart::kSpins:
                        EXPECT_EQ(item.value, t.spinL[trial]) << where;
                        EXPECT_EQ(item.value2, t.spinR[trial]) << where;
                        break;
                    // Either part is accepted here, but it must be the one that matches the table.
                    case DescriptionPart::kUnlike:
                    case DescriptionPart::kLike:
                        EXPECT_EQ(item.part == DescriptionPart::kUnlike, t.unlike[trial] == 1)
                            << where;
                        break;
                    default:
                        break;
                }
            }
        }
    }
}

// Which parts the line says, in its order.
TEST(DeviceDescriptions, PartsFollowTheFrame) {
    using P = DescriptionPart;
    // The case in flight with a set has unlike true while measured is false: a result already
    // present in the frame must not be told before the measurement.
    const struct {
        const char* name;
        bool hasSets;
        int movedFrom;
        bool measured;
        bool unlike;
        std::vector<P> parts;
    } cases[] = {
        {"set, measured, unlike",
         true,
         -1,
         true,
         true,
         {P::kSet, P::kSettings, P::kSpins, P::kUnlike}},
        {"set, measured, like",
         true,
         -1,
         true,
         false,
         {P::kSet, P::kSettings, P::kSpins, P::kLike}},
        {"set, in flight", true, -1, false, true, {P::kSet, P::kSettings, P::kInFlight}},
        {"no set", false, -1, true, true, {P::kSettings, P::kSpins, P::kUnlike}},
        {"moved", false, 1, true, false, {P::kSettings, P::kMoved, P::kSpins, P::kLike}},
        {"moved, in flight", false, 2, false, false, {P::kSettings, P::kMoved, P::kInFlight}},
    };
    for (const auto& c : cases) {
        // The frame is filled by hand, so combinations can be tested without finding a trial that
        // has them. The right spin is left at its default, which the check on the spins below
        // expects to be 0.
        DeviceFrame frame;
        frame.trial = 417;
        frame.hasSets = c.hasSets;
        frame.instructionSet = 6;
        frame.setting[kLeftSide] = 0;
        frame.setting[kRightSide] = 2;
        frame.movedFrom = c.movedFrom;
        frame.measured = c.measured;
        frame.spin[kLeftSide] = 1;
        frame.unlike = c.unlike;
        const DeviceDescription d = Describe(frame);
        EXPECT_EQ(d.trial, 417) << c.name;
        std::vector<P> parts;
        for (int k = 0; k < d.partCount; ++k) {
            parts.push_back(d.parts[k].part);
            const DescriptionItem& item = d.parts[k];
            if (item.part == P::kSet) {
                // Set 6 is told as 7, just as settings 0 and 2 are told as 1 and 3; only the spins
                // keep their stored values.
                EXPECT_EQ(item.value, 7) << c.name;
            } else if (item.part == P::kSettings) {
                EXPECT_EQ(item.value, 1) << c.name;
                EXPECT_EQ(item.value2, 3) << c.name;
            } else if (item.part == P::kMoved) {
                EXPECT_EQ(item.value, c.movedFrom + 1) << c.name;
            } else if (item.part == P::kSpins) {
                EXPECT_EQ(item.value, 1) << c.name;
                EXPECT_EQ(item.value2, 0) << c.name;
            }
        }
        // Comparing whole vectors checks the order and also that no part is missing or extra.
        EXPECT_EQ(parts, c.parts) << c.name;
    }
}

}  // namespace
}  // namespace zavav
