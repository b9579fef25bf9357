#include "cli/explore_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>

#include "cli/help_texts.h"
#include "cli/progress.h"
#include "explore/experiment.h"
#include "sim/run.h"

namespace zavav {

void AddSettingWeightOptions(CLI::App& command, SettingWeightOptions& options,
                             const HumanText& leftHelp, const HumanText& rightHelp,
                             const char* typeName, UiLanguage language) {
    options.leftOption = command.add_option("--left-weights", options.left, leftHelp.In(language))
                             ->type_name(typeName);
    options.rightOption =
        command.add_option("--right-weights", options.right, rightHelp.In(language))
            ->type_name(typeName);
}

void AddOutputOptions(CLI::App& command, bool& json, bool& csv, const HumanText& csvHelp,
                      UiLanguage language) {
    CLI::Option* jsonOption = command.add_flag("--json", json, kExploreJsonHelp.In(language));
    CLI::Option* csvOption = command.add_flag("--csv", csv, csvHelp.In(language));
    jsonOption->excludes(csvOption);
}

void AddSimulationOptions(CLI::App& command, SimulationOptions& options, UiLanguage language) {
    command.add_option("--trials", options.trials, kTrialsHelp.In(language))->type_name("N");
    options.seedOption =
        command.add_option("--seed", options.seed, kExploreSeedHelp.In(language))->type_name("S");
    options.threadsOption =
        command.add_option("--threads", options.threads, kThreadsHelp.In(language))->type_name("T");
}

SimulationSize ReadSimulationOptions(const SimulationOptions& options) {
    SimulationSize size;
    size.trials = WholeNumberOption("--trials", options.trials, 1, kMaxExploreTrials);
    size.seed = Given(options.seedOption) ? SeedOption("--seed", options.seed, SeedWidth::kExplorer)
                                          : CalendarSeconds();
    if (Given(options.threadsOption)) {
        size.threads = static_cast<int>(WholeNumberOption("--threads", options.threads, 1, 1024));
    }
    return size;
}

void AddScanRangeOptions(CLI::App& command, ScanRangeOptions& options, UiLanguage language) {
    command.add_option("--from", options.from, kFromHelp.In(language))->type_name("A");
    command.add_option("--to", options.to, kToHelp.In(language))->type_name("B");
    command.add_option("--step", options.step, kStepHelp.In(language))->type_name("D");
}

ScanRange ReadScanRange(const ScanRangeOptions& options) {
    // The angles keep the decimals typed: --from 0 --step 0.1 gives 0.3, not
    // 0.30000000000000004.
    return {DecimalOption("--from", options.from), DecimalOption("--to", options.to),
            DecimalOption("--step", options.step),
            std::max(DecimalPlaces(options.from), DecimalPlaces(options.step))};
}

bool Given(const CLI::Option* option) {
    return option->count() != 0;
}

double DecimalOption(const char* name, const std::string& text) {
    double value = 0;
    if (const std::string why = ReadDecimalNumber(text, -DBL_MAX, DBL_MAX, value); !why.empty()) {
        throw BadInput{std::string(name) + ": " + why};
    }
    return value;
}

void RefuseUnless(bool applies, const CLI::Option* option, const std::string& why) {
    if (!applies && Given(option)) {
        throw BadInput{option->get_name() + " " + why};
    }
}

std::string NotForModel(const std::string& model) {
    return "does not apply to --model " + model;
}

bool SimulateInterruptibly(const std::function<SimulationStatus()>& simulate,
                           const std::atomic<uint64_t>& done, uint64_t trials,
                           const ThreadCounts& threads, std::ostream& err, UiLanguage language) {
    SimulationStatus status = SimulationStatus::kCancelled;
    const std::optional<double> elapsed = RunInterruptibly(
        [&] { status = Engine(simulate); }, [&] { return done.load(std::memory_order_relaxed); },
        trials, err, language);
    if (!elapsed || status == SimulationStatus::kCancelled) {
        return false;
    }
    ReportThreadsThatCouldNotStart(threads, "simulation", err, language);
    return true;
}

}  // namespace zavav
