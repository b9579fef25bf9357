// Experiments and tolerances the explorer's tests share.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "explore/predict.h"

namespace zavav {

// For values that exact arithmetic gives, up to rounding.
inline constexpr double kExact = 1e-12;

// An experiment off the defaults: uneven weights, odd angles, lost particles.
inline Experiment Skewed() {
    Experiment e;
    e.angles = {10, 75.5, 200};
    e.leftWeights = {0.5, 0.2, 0.3};
    e.rightWeights = {1, 3, 2};
    e.efficiency = 0.8;
    e.setWeights = {0.3, 1, 0, 2, 0, 0.5, 1, 0.1};
    return e;
}

// A state of the one table of states (tests/explore_view_states.json): the model and
// the experiment it names.
struct TableState {
    ExploreModel model = ExploreModel::kSets;
    Experiment experiment;
};
inline TableState StateOf(const nlohmann::json& state) {
    TableState s;
    s.model = *ExploreModelFromName(state["model"].get<std::string>());
    s.experiment.setWeights = state["weights"].get<std::array<double, kInstructionSetCount>>();
    s.experiment.angles = state["angles"].get<std::array<double, kSettingCount>>();
    s.experiment.efficiency = state["efficiency"].get<double>();
    s.experiment.leftWeights = state.value("leftWeights", s.experiment.leftWeights);
    return s;
}

}  // namespace zavav
