#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "explore/chsh.h"
#include "language/human_words.h"

namespace zavav {

// The loophole-free tests of 2015 and 2017 as their papers published them: what each
// measured, the figures of its abstract and, where someone published them, its counts
// for each pair of settings. Only what a source says is recorded; a figure no source
// gives is left out (nullopt), never estimated.

struct Citation {
    const char* authors;  // "B. Hensen et al."
    const char* title;
    const char* journal;
    const char* volume;
    const char* pages;  // or the article's number
    int year;
    const char* doi;  // without "doi:"
};

// "B. Hensen et al., “Title”, Nature 526, 682–686 (2015), doi:10.1038/nature15759".
std::string CitationText(const Citation& citation);

enum class Inequality { kChsh, kEberhard };
// "CHSH", "Eberhard": the same in every language.
std::string_view InequalityName(Inequality inequality);

// Which p-value a paper gives, as it says it: each is a bound on the chance that a local
// model gives a violation at least as large, but they allow for different things.
enum class PKind {
    kAtMostAllowingForMemory,     // at most, even allowing for memory in the devices
    kSignificanceLevel,           // the significance level at which the test refutes it
    kStatisticalAtMost,           // at most, the purely statistical probability
    kSmallestAdjustedForSettings  // the smallest of the runs, adjusted for how well a
                                  // local model could predict the settings
};
// The name in JSON: "at-most-allowing-for-memory", ...
std::string_view PKindName(PKind kind);
// What it says, for people: "at most, allowing for memory in the devices".
HumanText PKindText(PKind kind);

struct PublishedFigures {
    std::optional<double> s;
    std::optional<double> sError;
    double p = 0;
    PKind pKind = PKind::kAtMostAllowingForMemory;
};

// How often each pair of outcomes came up at a pair of settings: ++, +−, −+, −−, left's
// outcome first.
using OutcomeCounts = std::array<uint64_t, 4>;

struct PublishedCounts {
    ChshTable<OutcomeCounts> outcomes;  // by left setting, then right, from 0
    const char* source;                 // who published them, where
};

struct ExperimentRecord {
    const char* name;  // "Delft": the name in JSON
    HumanText place;
    int year;
    Citation citation;
    int settingCount;                      // each side's
    std::optional<Inequality> inequality;  // none where no source read says which
    PublishedFigures published;
    std::optional<PublishedCounts> counts;  // only where published
};

// A paper's S with its error, each to as many decimals as the paper gives S: "2.42 ±
// 0.20", not "± 0.2". Empty without S.
std::string PublishedSText(const PublishedFigures& published);

// Delft (2015), Munich (2017), Vienna (2015) and Boulder (2015), in that order.
std::span<const ExperimentRecord> Experiments();

// What counts show: E, S and its error, the games won (explore/chsh.h's estimate), and
// the most a local model's chance of as many wins can be (ChshLocalTail).
struct CountsFindings {
    ChshEstimate estimate;
    double localTail = 0;
};
CountsFindings FindingsOf(const ChshTable<OutcomeCounts>& outcomes);
// None for a record without counts.
std::optional<CountsFindings> FindingsOf(const ExperimentRecord& record);

}  // namespace zavav
