#pragma once

#include <iosfwd>
#include <optional>

#include "lab/batch.h"
#include "language/ui_language.h"

namespace zavav {

// The human summary of `stats` and `stats merge` in the interface language: one
// label and value a line, the values in one column, then the rates of the pairs
// of settings as a table, and the speed when the batch was run here.
void WriteSummaryText(std::ostream& out, const BatchResult& result,
                      std::optional<double> trialsPerSecond, UiLanguage language);

}  // namespace zavav
