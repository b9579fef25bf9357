#include "cli/stats_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
#include <sstream>

#include "cli/cli_main.h"
#include "cli/help_texts.h"
#include "cli/human_text.h"
#include "cli/number_option.h"
#include "cli/report.h"
#include "cli/stats_json.h"
#include "cli/stats_summary.h"
#include "lab/batch.h"

namespace zavav {

namespace {

struct BadStatsInput {
    std::string m_message;
};

uint64_t ParseWhole(const std::string& text, const char* option, uint64_t min, uint64_t max) {
    uint64_t value = 0;
    if (std::string why = ParseWholeNumber(text, min, max, &value); !why.empty()) {
        throw BadStatsInput{std::string(option) + ": " + why};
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

// After the bar: the share done, the speed and the time left.
constexpr HumanText kProgress{"%1 %  毎秒 %2 試行  残り %3 秒", "%1 %  %2 trials/s  %3 s left"};

// The one-line progress bar, drawn only on a terminal.
class ProgressLine {
  public:
    ProgressLine(std::ostream& err, UiLanguage language)
        : m_err(err),
          m_enabled(&err == &std::cerr && isatty(STDERR_FILENO) == 1),
          m_language(language) {}

    void Show(uint64_t done, uint64_t runs, double elapsed) {
        // From half a second on, ten times a second.
        if (!m_enabled || elapsed < 0.5 || elapsed < m_lastShown + 0.1 || done == 0) {
            return;
        }
        m_lastShown = elapsed;
        const double fraction = static_cast<double>(done) / static_cast<double>(runs);
        const double rate = static_cast<double>(done) * kTrialCount / elapsed;
        const double left = elapsed * (1 - fraction) / fraction;
        constexpr int kWidth = 30;
        const int filled = static_cast<int>(fraction * kWidth);
        char percent[16];
        char speed[32];
        char seconds[32];
        std::snprintf(percent, sizeof percent, "%5.1f", fraction * 100);
        std::snprintf(speed, sizeof speed, "%.3g", rate);
        std::snprintf(seconds, sizeof seconds, "%.0f", left);
        m_err << "\r[" << PadRight(std::string(filled, '#'), kWidth) << "] "
              << Fill(kProgress.In(m_language), {percent, speed, seconds}) << "\x1b[K"
              << std::flush;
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
    UiLanguage m_language;
    bool m_shown = false;
    double m_lastShown = 0;
};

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

StatsCommand::StatsCommand(CLI::App& app, UiLanguage language) : m_language(language) {
    m_stats = app.add_subcommand("stats", kStatsHelp.In(language));
    m_stats->add_option("--runs", m_runs, kRunsHelp.In(language))->type_name("N");
    m_seedOption =
        m_stats->add_option("--seed-from", m_seedFrom, kSeedFromHelp.In(language))->type_name("S");
    m_stats->add_option("--model", m_model, kModelHelp.In(language))
        ->type_name("hidden|quantum")
        ->check(CLI::IsMember({"hidden", "quantum"}).description(""));
    m_stats->add_option("--sets", m_sets, kSetsHelp.In(language))
        ->type_name("excluded|all")
        ->check(CLI::IsMember({"excluded", "all"}).description(""));
    m_threadsOption =
        m_stats->add_option("--threads", m_threads, kThreadsHelp.In(language))->type_name("T");
    CLI::Option* json = m_stats->add_flag("--json", m_json, kStatsJsonHelp.In(language));
    CLI::Option* csv = m_stats->add_flag("--csv", m_csv, kStatsCsvHelp.In(language));
    json->excludes(csv);
#if ZAVAV_CLI_PLOTS
    AddStatsPlotOptions(*m_stats, m_plot, language);
#endif

    m_merge = m_stats->add_subcommand("merge", kMergeHelp.In(language));
    m_merge->add_option("files", m_files, kMergeFilesHelp.In(language))
        ->type_name("FILE")
        ->required();
    CLI::Option* mergeJson = m_merge->add_flag("--json", m_mergeJson, kMergeJsonHelp.In(language));
    CLI::Option* mergeCsv = m_merge->add_flag("--csv", m_mergeCsv, kMergeCsvHelp.In(language));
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
    request.runs = ParseWhole(m_runs, "--runs", 1, kSeedCount);
    request.seedFrom =
        m_seedOption->count() == 0
            ? CalendarSeconds()
            : static_cast<uint32_t>(ParseWhole(m_seedFrom, "--seed-from", 0, UINT32_MAX));
    if (m_threadsOption->count() != 0) {
        request.threads = static_cast<int>(ParseWhole(m_threads, "--threads", 1, 1024));
    }
    request.choices.model = m_model == "quantum" ? Model::kQuantum : Model::kHidden;
    request.choices.sets = m_sets == "all" ? Sets::kAll : Sets::kExcluded;
#if ZAVAV_CLI_PLOTS
    // A chart that cannot be drawn is refused before the batch, not after it.
    const bool plot = StatsPlotRequested(m_plot);
    std::vector<uint16_t> unlikeCounts;
    if (plot) {
        if (const std::string refused = CheckStatsPlot(m_plot, request.runs); !refused.empty()) {
            throw BadStatsInput{refused};
        }
        if (PlotNeedsRunCounts(m_plot)) {
            unlikeCounts.resize(request.runs);
            request.unlikeCounts = unlikeCounts.data();
        }
    }
#endif

    std::atomic<uint64_t> done{0};
    request.runsDone = &done;
    request.cancel = &g_interrupted;
    BatchThreads threads;
    request.threadsUsed = &threads;
    BatchResult result;
    BatchStatus status = BatchStatus::kCancelled;
    ProgressLine progress(err, m_language);
    double elapsed = 0;
    {
        InterruptCatcher catcher;
        const Clock::time_point start = Clock::now();
        const auto run = [&] { return RunBatch(request, result); };
        std::future<BatchStatus> batch;
        try {
            batch = std::async(std::launch::async, run);
        } catch (const std::system_error&) {
            batch = std::async(std::launch::deferred, run);  // no thread: here, unshown
        }
        while (batch.wait_for(std::chrono::milliseconds(20)) == std::future_status::timeout) {
            progress.Show(done.load(std::memory_order_relaxed), request.runs,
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
    if (threads.ran < threads.planned) {
        err << "zavav-cli: only " << threads.ran << " of " << threads.planned
            << " threads could start; the batch ran on those\n";
    }
#if ZAVAV_CLI_PLOTS
    if (plot) {
        if (const std::string failed = WriteStatsPlot(m_plot, result, std::move(unlikeCounts));
            !failed.empty()) {
            throw BadStatsInput{failed};
        }
    }
#endif
    if (m_json) {
        WriteBatchJson(out, result);
    } else if (m_csv) {
        WriteBatchCsv(out, result);
    } else {
        const double trials = static_cast<double>(request.runs) * kTrialCount;
        WriteSummaryText(out, result, elapsed > 0 ? std::optional(trials / elapsed) : std::nullopt,
                         m_language);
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
        if (merged.runs == 0) {
            merged = shard;
            continue;
        }
        switch (MergeBatchResults(merged, shard)) {
            case MergeError::kNone:
                break;
            case MergeError::kOtherChoices:
                throw BadStatsInput{path + ": model " + ModelName(shard.choices.model) + ", sets " +
                                    SetsName(shard.choices.sets) +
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
        WriteSummaryText(out, merged, std::nullopt, m_language);
    }
    return Finish(out, err);
}

}  // namespace zavav
