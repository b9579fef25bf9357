#pragma once

#include <QString>

#include "sim/choices.h"
#include "sim/trial_table.h"

namespace zavav {

// The table picture's page in words, for a screen reader: which trials it shows
// and which of them have unlike spins, on the first line; then one line per
// trial with what the picture shows of it in the model (settings and instruction
// sets counted from 1 as drawn, spins as arrows), labelled by the picture's row
// captions. In the interface language.
QString PageText(const TrialTable& table, int page, Model model);

// What the picture says before the first run.
QString NoRunText();

}  // namespace zavav
