#include "cli/stats_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
#include <sstream>

#include "cli/cli_main.h"
#include "cli/report.h"
#include "cli/stats_json.h"
#include "lab/batch.h"

namespace zavav {

namespace {

struct BadStatsInput {
    std::string m_message;
};

// Plain decimal digits only: no sign, blank, base prefix or exponent.
uint64_t ParseWhole(const std::string& text, const char* option, uint64_t min, uint64_t max) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
        throw BadStatsInput{std::string(option) + ": '" + text + "' is not a whole number from " +
                            std::to_string(min) + " to " + std::to_string(max)};
    }
    return value;
}

// Set by SIGINT while a batch runs; the batch polls it between pieces of work.
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) {
    g_interrupted.store(true, std::memory_order_relaxed);
}

// Catches SIGINT for its lifetime.
class InterruptCatcher {
  public:
    InterruptCatcher() {
        g_interrupted.store(false);
        struct sigaction action = {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_previous);
    }
    ~InterruptCatcher() { sigaction(SIGINT, &m_previous, nullptr); }
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

  private:
    struct sigaction m_previous = {};
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The one-line progress bar, drawn only on a terminal.
class ProgressLine {
  public:
    explicit ProgressLine(std::ostream& err)
        : m_err(err), m_enabled(&err == &std::cerr && isatty(STDERR_FILENO) == 1) {}

    void Show(uint64_t done, uint64_t runs, double elapsed) {
        if (!m_enabled || elapsed < 0.5 || done == 0) {
            return;
        }
        const double fraction = static_cast<double>(done) / static_cast<double>(runs);
        const double rate = static_cast<double>(done) * kTrialCount / elapsed;
        const double left = elapsed * (1 - fraction) / fraction;
        constexpr int kWidth = 30;
        const int filled = static_cast<int>(fraction * kWidth);
        char line[160];
        std::snprintf(line, sizeof line, "\r[%-*s] %5.1f %%  %.3g trials/s  %.0f s left\x1b[K",
                      kWidth, std::string(filled, '#').c_str(), fraction * 100, rate, left);
        m_err << line << std::flush;
        m_shown = true;
    }

    void Clear() {
        if (m_shown) {
            m_err << "\r\x1b[K" << std::flush;
            m_shown = false;
        }
    }

  private:
    std::ostream& m_err;
    bool m_enabled;
    bool m_shown = false;
};

std::string SeedsText(const BatchResult& r) {
    std::string text;
    for (const SeedRange& s : r.m_seedRanges) {
        const uint32_t last = s.m_first + static_cast<uint32_t>(s.m_count - 1);
        text +=
            (text.empty() ? "" : ", ") + std::to_string(s.m_first) + " to " + std::to_string(last);
    }
    return text;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void WriteSummaryText(std::ostream& out, const BatchResult& r,
                      std::optional<double> trialsPerSecond) {
    const RateSummary rates = SummarizeRates(r);
    const double runs = static_cast<double>(r.m_runs);
    out << "runs            " << r.m_runs << " (seeds " << SeedsText(r) << ")\n"
        << "model           " << ModelName(r.m_choices.m_modelChoice) << '\n'
        << "sets            " << SetsName(r.m_choices.m_setChoice) << '\n'
        << "mean rate       " << Fixed(rates.m_mean, 6);
    if (rates.m_ci95Low) {
        out << " (95 % interval " << Fixed(*rates.m_ci95Low, 6) << " to "
            << Fixed(*rates.m_ci95High, 6) << ")\n"
            << "std deviation   " << Fixed(*rates.m_stddev, 6) << '\n';
    } else {
        out << " (one run: no deviation or interval)\n";
    }
    out << "lowest          " << Fixed(r.m_min.m_unlikeCount / 1000.0, 3) << " (seed "
        << r.m_min.m_seed << ")\n"
        << "highest         " << Fixed(r.m_max.m_unlikeCount / 1000.0, 3) << " (seed "
        << r.m_max.m_seed << ")\n"
        << "below 5/9       " << rates.m_belowFiveNinths << " runs ("
        << Fixed(100.0 * static_cast<double>(rates.m_belowFiveNinths) / runs, 2) << " %)\n"
        << "unlike rate by settings (left in rows, right in columns; unlike/trials):\n";
    char cell[80];
    out << "        ";
    for (int c = 0; c < kSettingCount; ++c) {
        std::snprintf(cell, sizeof cell, "  %-26s", ("right " + std::to_string(c + 1)).c_str());
        out << cell;
    }
    out << '\n';
    for (int l = 0; l < kSettingCount; ++l) {
        out << "left " << l + 1 << "  ";
        for (int c = 0; c < kSettingCount; ++c) {
            const uint64_t trials = r.m_pairTrials[l][c];
            const uint64_t unlike = r.m_pairUnlike[l][c];
            const std::string rate =
                trials == 0 ? "-"
                            : Fixed(static_cast<double>(unlike) / static_cast<double>(trials), 4);
            const std::string counts = std::to_string(unlike) + "/" + std::to_string(trials);
            std::snprintf(cell, sizeof cell, "  %-6s %-19s", rate.c_str(), counts.c_str());
            out << cell;
        }
        out << '\n';
    }
    if (trialsPerSecond) {
        char speed[32];
        std::snprintf(speed, sizeof speed, "%.3g", *trialsPerSecond);
        out << "speed           " << speed << " trials/s\n";
    }
}

int Finish(std::ostream& out, std::ostream& err) {
    out.flush();
    if (!out) {
        err << "zavav-cli: the output could not be written\n";
        return 1;
    }
    return 0;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        throw BadStatsInput{path + ": cannot be read"};
    }
    return text.str();
}

}  // namespace

StatsCommand::StatsCommand(CLI::App& app) {
    m_stats = app.add_subcommand(
        "stats", "Many runs of consecutive seeds, summarised exactly (see also: stats merge)");
    m_stats->add_option("--runs", m_runs, "Number of runs, 1..4294967296 (default 10000)");
    m_seedOption = m_stats->add_option(
        "--seed-from", m_seedFrom,
        "Seed of the first run, 0..4294967295; the next runs take the next seeds, wrapping to 0 "
        "(default: the current time in seconds)");
    m_stats
        ->add_option("--model", m_model,
                     "hidden: instruction sets (hidden variables); quantum: no hidden variables")
        ->check(CLI::IsMember({"hidden", "quantum"}));
    m_stats
        ->add_option("--sets", m_sets,
                     "excluded: instruction sets 1 and 5 are not drawn; all: all eight are")
        ->check(CLI::IsMember({"excluded", "all"}));
    m_threadsOption =
        m_stats->add_option("--threads", m_threads, "Threads, 1..1024 (default: one per core)");
    CLI::Option* json = m_stats->add_flag("--json", m_json, "Print everything as one JSON object");
    CLI::Option* csv = m_stats->add_flag("--csv", m_csv, "Print the histogram of unlike counts");
    json->excludes(csv);

    m_merge = m_stats->add_subcommand(
        "merge", "Combine `stats --json` outputs of disjoint seeds into the result of their union");
    m_merge->add_option("files", m_files, "The --json outputs to combine")->required();
    CLI::Option* mergeJson = m_merge->add_flag("--json", m_mergeJson, "Print one JSON object");
    CLI::Option* mergeCsv = m_merge->add_flag("--csv", m_mergeCsv, "Print the histogram");
    mergeJson->excludes(mergeCsv);
}

bool StatsCommand::Parsed() const {
    return m_stats->parsed();
}

int StatsCommand::Run(std::ostream& out, std::ostream& err) {
    try {
        return m_merge->parsed() ? RunMerge(out, err) : RunBatchCommand(out, err);
    } catch (const BadStatsInput& e) {
        err << "zavav-cli: " << e.m_message << '\n';
        return kExitBadInput;
    }
}

int StatsCommand::RunBatchCommand(std::ostream& out, std::ostream& err) {
    BatchRequest request;
    request.m_runs = ParseWhole(m_runs, "--runs", 1, kSeedCount);
    request.m_seedFrom =
        m_seedOption->count() == 0
            ? CalendarSeconds()
            : static_cast<uint32_t>(ParseWhole(m_seedFrom, "--seed-from", 0, UINT32_MAX));
    if (m_threadsOption->count() != 0) {
        request.m_threads = static_cast<int>(ParseWhole(m_threads, "--threads", 1, 1024));
    }
    request.m_choices.m_modelChoice = m_model == "quantum" ? kModelQuantum : kModelHidden;
    request.m_choices.m_setChoice = m_sets == "all" ? 1 : 0;

    std::atomic<uint64_t> done{0};
    request.m_runsDone = &done;
    request.m_cancel = &g_interrupted;
    BatchResult result;
    BatchStatus status = BatchStatus::kCancelled;
    ProgressLine progress(err);
    double elapsed = 0;
    {
        InterruptCatcher catcher;
        const Clock::time_point start = Clock::now();
        std::future<BatchStatus> batch =
            std::async(std::launch::async, [&] { return RunBatch(request, result); });
        while (batch.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
            progress.Show(done.load(std::memory_order_relaxed), request.m_runs,
                          Seconds(Clock::now() - start));
        }
        status = batch.get();
        elapsed = Seconds(Clock::now() - start);
        progress.Clear();
        if (g_interrupted.load()) {
            status = BatchStatus::kCancelled;
        }
    }
    if (status == BatchStatus::kCancelled) {
        return kExitInterrupted;
    }
    if (m_json) {
        WriteBatchJson(out, result);
    } else if (m_csv) {
        WriteBatchCsv(out, result);
    } else {
        const double trials = static_cast<double>(request.m_runs) * kTrialCount;
        WriteSummaryText(out, result, elapsed > 0 ? std::optional(trials / elapsed) : std::nullopt);
    }
    return Finish(out, err);
}

int StatsCommand::RunMerge(std::ostream& out, std::ostream& err) {
    BatchResult merged;
    for (const std::string& path : m_files) {
        BatchResult shard;
        const std::string why = ReadBatchJson(ReadFile(path), shard);
        if (!why.empty()) {
            throw BadStatsInput{path + ": not a `stats --json` output: " + why};
        }
        if (merged.m_runs == 0) {
            merged = shard;
            continue;
        }
        switch (MergeBatchResults(merged, shard)) {
            case MergeError::kNone:
                break;
            case MergeError::kOtherChoices:
                throw BadStatsInput{path + ": model " + ModelName(shard.m_choices.m_modelChoice) +
                                    ", sets " + SetsName(shard.m_choices.m_setChoice) +
                                    " differs from the files before it"};
            case MergeError::kOverlap:
                throw BadStatsInput{path + ": its seeds overlap those of the files before it"};
        }
    }
    if (m_mergeJson || m_json) {
        WriteBatchJson(out, merged);
    } else if (m_mergeCsv || m_csv) {
        WriteBatchCsv(out, merged);
    } else {
        WriteSummaryText(out, merged, std::nullopt);
    }
    return Finish(out, err);
}

}  // namespace zavav
