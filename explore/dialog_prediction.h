#pragma once

#include "explore/predict.h"
#include "sim/choices.h"

namespace zavav {

// Internal to explore/: the prediction of the dialog's model (see Predict). Computed
// once per choice and kept.
Prediction PredictDialog(RunChoices choices);

}  // namespace zavav
