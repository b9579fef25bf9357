#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "explore/explore_view.h"
#include "explore/predict.h"
#include "explore/simulate.h"

namespace zavav {

// What the explorer was asked and what it found, as JSON and CSV: the one form the
// tool prints and the explorer window saves. Settings and instruction sets are
// numbered from 1, as the program shows them; the texts never change with the
// interface language.

// An experiment and the model it was put to; `prediction` gives the settings'
// chances (the dialog's own draws for its model) and the best local rate.
struct ExploreSetup {
    Experiment experiment;
    ExploreModel model = ExploreModel::kQuantum;
    Prediction prediction;
};

// A simulation: the trials and seed as asked (the dialog's model runs whole runs from
// the seed modulo 2^32; the counts say what it ran).
struct SimulationReport {
    ExploreSetup setup;
    uint64_t askedTrials = 0;
    uint64_t askedSeed = 0;
    SimulationCounts counts;
};

// An angle scan; `setup` holds its setting weights and their best local rate.
struct ScanReport {
    ExploreSetup setup;
    double from = 0;
    double to = 0;
    double step = 0;
    std::vector<ScanPoint> points;
};

// Each text ends in a newline.
std::string PredictionJson(const ExploreSetup& setup);
std::string PredictionCsv(const Prediction& prediction);
std::string SimulationJson(const SimulationReport& report);
std::string SimulationCsv(const SimulationCounts& counts);
std::string ScanJson(const ScanReport& report);
std::string ScanCsv(const ScanReport& report);

// The explorer's view (explore/explore_view.h), for the page's panel to show.
std::string ExploreViewJson(const ExploreView& view);

// The set weights normalised to sum 1 (valid weights assumed).
std::array<double, kInstructionSetCount> NormalisedSetWeights(const Experiment& experiment);
// part / whole; NaN when whole is 0.
double Ratio(uint64_t part, uint64_t whole);
// The unlike rate among the counted trials; NaN when none was counted.
double SimulatedUnlikeRate(const SimulationCounts& counts);

}  // namespace zavav
