#pragma once

namespace zavav {

// The model a run simulates. kNone: no model is chosen, and a run then only seeds
// its source; it draws nothing and computes nothing.
enum class Model { kHidden, kQuantum, kNone };

// The instruction sets the hidden-variable model draws from: all eight, or all
// but the two uniform ones (sets 0 and 4).
enum class Sets { kExcluded, kAll };

// The two options of a run.
struct RunChoices {
    Model model = Model::kHidden;
    Sets sets = Sets::kExcluded;
};

}  // namespace zavav
