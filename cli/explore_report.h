#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "explore/predict.h"
#include "explore/simulate.h"
#include "language/ui_language.h"

namespace zavav {

// What `explore` was asked and what it found, as its outputs print it. The human
// forms follow the interface language; JSON and CSV never change. Settings and
// instruction sets are numbered from 1 in every form, as the program shows them.

// An experiment and the model it was put to; `prediction` gives the settings'
// chances (the dialog's own draws for its model) and the best local rate.
struct ExploreSetup {
    Experiment experiment;
    ExploreModel model = ExploreModel::kQuantum;
    Prediction prediction;
};

void WritePredictionText(std::ostream& out, const ExploreSetup& setup, UiLanguage language);
void WritePredictionJson(std::ostream& out, const ExploreSetup& setup);
void WritePredictionCsv(std::ostream& out, const Prediction& prediction);

// A simulation: the trials and seed as asked (the dialog's model runs whole runs from
// the seed modulo 2^32; the counts say what it ran).
struct SimulationReport {
    ExploreSetup setup;
    uint64_t askedTrials = 0;
    uint64_t askedSeed = 0;
    SimulationCounts counts;
};

void WriteSimulationText(std::ostream& out, const SimulationReport& report, UiLanguage language);
void WriteSimulationJson(std::ostream& out, const SimulationReport& report);
void WriteSimulationCsv(std::ostream& out, const SimulationCounts& counts);

// An angle scan; `setup` holds its setting weights and their best local rate.
struct ScanReport {
    ExploreSetup setup;
    double from = 0;
    double to = 0;
    double step = 0;
    std::vector<ScanPoint> points;
};

void WriteScanText(std::ostream& out, const ScanReport& report, UiLanguage language);
void WriteScanJson(std::ostream& out, const ScanReport& report);
void WriteScanCsv(std::ostream& out, const ScanReport& report);

}  // namespace zavav
