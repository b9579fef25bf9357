#pragma once

#include "sim/choices.h"

namespace zavav {

// The run's choices from the indices of the dialog's two radio groups, as data
// exchange reads them (-1: no button checked). The first button of each group is
// hidden variables used, and sets 1 and 5 left out. No model checked runs no
// model; any set index but 0, -1 included, admits all eight sets.
constexpr RunChoices ChoicesFromRadios(int modelIndex, int setIndex) {
    const Model model = modelIndex == 0   ? Model::kHidden
                        : modelIndex == 1 ? Model::kQuantum
                                          : Model::kNone;
    return {model, setIndex == 0 ? Sets::kExcluded : Sets::kAll};
}

}  // namespace zavav
