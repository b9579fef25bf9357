#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "language/ui_language.h"
#include "sim/run.h"

namespace zavav {

// How a run was asked for; printed beside its results so that it can be repeated.
struct RunRequest {
    uint32_t seed = 0;
    RunChoices choices;
};

// The rate as the dialog's field shows it ("%.*g" at precision 15).
void FormatRate(double rate, char* text, int size);

// The human forms follow the interface language; JSON and CSV never change.
void WriteResultsText(std::ostream& out, const RunRequest& request, const RunResults& results,
                      UiLanguage language);
void WriteResultsJson(std::ostream& out, const RunRequest& request, const RunResults& results);
void WriteTableText(std::ostream& out, const RunRequest& request, const TrialTable& table,
                    UiLanguage language);
// "seed 1, model hidden, sets all": how the run was asked for, for one line of text.
std::string DescribeRequest(const RunRequest& request, UiLanguage language);
void WriteTableCsv(std::ostream& out, const RunRequest& request, const TrialTable& table);

}  // namespace zavav
