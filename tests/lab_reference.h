#pragma once

#include <memory>
#include <ostream>

#include "lab/run_summary.h"
#include "sim/run.h"

namespace zavav {

// The oracle of the lab's tests: the dialog's own run with this seed, its table
// counted trial by trial.
inline RunSummary ReferenceSummary(uint32_t seed, RunChoices choices) {
    auto state = std::make_unique<RunState>();
    ResetRun(*state, seed);
    RunTrials(*state, choices);
    const TrialTable& t = state->m_table;
    RunSummary s;
    for (int i = 0; i < kTrialCount; ++i) {
        if (choices.m_modelChoice == kModelHidden) {
            ++s.m_commonCounts[t.m_common[i]];
        }
        ++s.m_measureLCounts[t.m_measureL[i]];
        ++s.m_measureRCounts[t.m_measureR[i]];
        ++s.m_pairTrials[t.m_measureL[i]][t.m_measureR[i]];
        s.m_pairUnlike[t.m_measureL[i]][t.m_measureR[i]] += t.m_unlike[i];
        s.m_unlikeCount += t.m_unlike[i];
    }
    return s;
}

inline void PrintTo(const RunSummary& s, std::ostream* os) {
    auto list = [os](const uint32_t* v, int n) {
        for (int i = 0; i < n; ++i) {
            *os << (i ? " " : "") << v[i];
        }
    };
    *os << "{common ";
    list(s.m_commonCounts, 8);
    *os << ", left ";
    list(s.m_measureLCounts, 3);
    *os << ", right ";
    list(s.m_measureRCounts, 3);
    *os << ", unlike " << s.m_unlikeCount << ", pairs ";
    list(&s.m_pairTrials[0][0], 9);
    *os << ", unlike pairs ";
    list(&s.m_pairUnlike[0][0], 9);
    *os << "}";
}

struct LabChoiceCase {
    const char* m_name;
    RunChoices m_choices;
};

inline constexpr LabChoiceCase kLabChoices[] = {
    {"hidden_excluded", {kModelHidden, 0}},
    {"hidden_all", {kModelHidden, 1}},
    {"quantum", {kModelQuantum, 0}},
};

inline void PrintTo(const LabChoiceCase& c, std::ostream* os) {
    *os << c.m_name;
}

}  // namespace zavav
