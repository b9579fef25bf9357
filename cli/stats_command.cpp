#include "cli/stats_command.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <optional>

#include "cli/cli_main.h"
#include "cli/command_options.h"
#include "cli/error_text.h"
#include "cli/help_texts.h"
#include "cli/human_text.h"
#include "cli/progress.h"
#include "cli/stats_summary.h"
#include "lab/batch.h"
#include "lab/batch_json.h"
#include "language/user_text.h"

namespace zavav {

StatsCommand::StatsCommand(CLI::App& app, UiLanguage language) : m_language(language) {
    m_stats = app.add_subcommand("stats", kStatsHelp.In(language));
    m_stats->add_option("--runs", m_runs, kRunsHelp.In(language))->type_name("N");
    m_seedOption =
        m_stats->add_option("--seed-from", m_seedFrom, kSeedFromHelp.In(language))->type_name("S");
    AddChoiceOptions(*m_stats, m_choices, language);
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
        return m_merge->parsed() ? RunMerge(out) : RunBatchCommand(out, err);
    } catch (const BadInput& e) {
        WriteError(err, e.message, m_language);
        return kExitBadInput;
    }
}

int StatsCommand::RunBatchCommand(std::ostream& out, std::ostream& err) {
    BatchRequest request;
    if (const std::string why = ReadBatchRuns(m_runs, request.runs); !why.empty()) {
        throw BadInput{"--runs: " + why};
    }
    request.seedFrom =
        m_seedOption->count() == 0
            ? CalendarSeconds()
            : static_cast<uint32_t>(SeedOption("--seed-from", m_seedFrom, SeedWidth::kDialog));
    if (m_threadsOption->count() != 0) {
        request.threads = static_cast<int>(WholeNumberOption("--threads", m_threads, 1, 1024));
    }
    request.choices = m_choices.Choices();
#if ZAVAV_CLI_PLOTS
    // A chart that cannot be drawn is refused before the batch, not after it.
    const bool plot = StatsPlotRequested(m_plot);
    std::vector<uint16_t> unlikeCounts;
    if (plot) {
        if (const std::string refused = CheckStatsPlot(m_plot, request.runs); !refused.empty()) {
            throw BadInput{refused};
        }
        if (PlotNeedsRunCounts(m_plot)) {
            unlikeCounts.resize(request.runs);
            request.unlikeCounts = unlikeCounts.data();
        }
    }
#endif

    std::atomic<uint64_t> done{0};
    request.runsDone = &done;
    request.cancel = &InterruptFlag();
    ThreadCounts threads;
    request.threadsUsed = &threads;
    BatchResult result;
    BatchStatus status = BatchStatus::kCancelled;
    const std::optional<double> elapsed =
        RunInterruptibly([&] { status = RunBatch(request, result); },
                         [&] { return done.load(std::memory_order_relaxed) * kTrialCount; },
                         request.runs * kTrialCount, err, m_language);
    if (!elapsed || status == BatchStatus::kCancelled) {
        return kExitInterrupted;
    }
    ReportThreadsThatCouldNotStart(threads, "batch", err, m_language);
#if ZAVAV_CLI_PLOTS
    if (plot) {
        if (const std::string failed = WriteStatsPlot(m_plot, result, std::move(unlikeCounts));
            !failed.empty()) {
            throw BadInput{failed};
        }
    }
#endif
    if (m_json) {
        out << BatchJson(result);
    } else if (m_csv) {
        out << BatchCsv(result);
    } else {
        const double trials = static_cast<double>(request.runs) * kTrialCount;
        WriteSummaryText(out, result,
                         *elapsed > 0 ? std::optional(trials / *elapsed) : std::nullopt,
                         m_language);
    }
    return 0;  // the tool reports output that could not be written
}

int StatsCommand::RunMerge(std::ostream& out) {
    BatchResult merged;
    for (const std::string& path : m_files) {
        const BatchResult shard = ReadResultFile(path);
        if (merged.runs == 0) {
            merged = shard;
            continue;
        }
        switch (MergeBatchResults(merged, shard)) {
            case MergeError::kNone:
                break;
            case MergeError::kOtherChoices:
                throw BadInput{"'" + ShownUserText(path) + "': model " +
                               std::string(ModelName(shard.choices.model)) + ", sets " +
                               std::string(SetsName(shard.choices.sets)) +
                               " differs from the files before it"};
            case MergeError::kOverlap:
                throw BadInput{"'" + ShownUserText(path) +
                               "': its seeds overlap those of the files before it"};
        }
    }
    if (m_mergeJson || m_json) {
        out << BatchJson(merged);
    } else if (m_mergeCsv || m_csv) {
        out << BatchCsv(merged);
    } else {
        WriteSummaryText(out, merged, std::nullopt, m_language);
    }
    return 0;
}

}  // namespace zavav
