#include "cli/explore_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cfloat>
#include <optional>
#include <stdexcept>

#include "cli/cli_main.h"
#include "cli/command_options.h"
#include "cli/error_text.h"
#include "cli/explore_report.h"
#include "cli/help_texts.h"
#include "cli/progress.h"
#include "explore/explore_view.h"
#include "numbers/read_number.h"
#include "sim/choices.h"
#include "sim/run.h"

namespace zavav {

namespace {

void AddSettingWeightOptions(CLI::App& command, std::string& left, std::string& right,
                             CLI::Option*& leftOption, CLI::Option*& rightOption,
                             UiLanguage language) {
    leftOption = command.add_option("--left-weights", left, kLeftWeightsHelp.In(language))
                     ->type_name("P1,P2,P3");
    rightOption = command.add_option("--right-weights", right, kRightWeightsHelp.In(language))
                      ->type_name("P1,P2,P3");
}

void AddExperimentOptions(CLI::App& command, ExperimentOptions& o, UiLanguage language) {
    AddChoiceOption(command, "--model", o.model, kExploreModelHelp.In(language),
                    kExploreModelNames);
    o.anglesOption =
        command.add_option("--angles", o.angles, kAnglesHelp.In(language))->type_name("A,B,C");
    AddSettingWeightOptions(command, o.leftWeights, o.rightWeights, o.leftWeightsOption,
                            o.rightWeightsOption, language);
    o.weightsOption = command.add_option("--weights", o.weights, kSetWeightsHelp.In(language))
                          ->type_name("W1,...,W8");
    o.dialogModelOption = AddChoiceOption(command, "--dialog-model", o.dialogModel,
                                          kDialogModelHelp.In(language), kModelNames);
    o.setsOption =
        AddChoiceOption(command, "--sets", o.sets, kDialogSetsHelp.In(language), kSetsNames);
    o.efficiencyOption =
        command.add_option("--efficiency", o.efficiency, kEfficiencyHelp.In(language))
            ->type_name("E");
}

void AddOutputOptions(CLI::App& command, bool& json, bool& csv, const HumanText& csvHelp,
                      UiLanguage language) {
    CLI::Option* jsonOption = command.add_flag("--json", json, kExploreJsonHelp.In(language));
    CLI::Option* csvOption = command.add_flag("--csv", csv, csvHelp.In(language));
    jsonOption->excludes(csvOption);
}

bool Given(const CLI::Option* option) {
    return option->count() != 0;
}

// A list of exactly N decimal numbers separated by commas; what they must be beyond
// finite the engine's checks say.
template <size_t N>
std::array<double, N> NumberList(const char* name, const std::string& text) {
    std::array<double, N> values;
    if (const std::string why = ReadDecimalList(text, -DBL_MAX, DBL_MAX, values); !why.empty()) {
        throw BadInput{std::string(name) + ": " + why};
    }
    return values;
}

double DecimalOption(const char* name, const std::string& text) {
    double value = 0;
    if (const std::string why = ReadDecimalNumber(text, -DBL_MAX, DBL_MAX, value); !why.empty()) {
        throw BadInput{std::string(name) + ": " + why};
    }
    return value;
}

// An option given to a model that does not read it is refused rather than ignored:
// the user believes it changed something.
void RefuseUnless(bool applies, const CLI::Option* option, const std::string& why) {
    if (!applies && Given(option)) {
        throw BadInput{option->get_name() + " " + why};
    }
}

struct ModelAndExperiment {
    ExploreModel model = ExploreModel::kQuantum;
    Experiment experiment;
};

ModelAndExperiment ReadExperiment(const ExperimentOptions& o) {
    ModelAndExperiment m;
    // The parser only lets the listed names through.
    m.model = ExploreModelFromName(o.model).value_or(ExploreModel::kQuantum);
    const ModelReads reads = ReadsOf(m.model);
    const std::string model = "does not apply to --model " + o.model;
    const std::string ownSettings = model + ", which draws its own settings";
    RefuseUnless(reads.angles, o.anglesOption, ownSettings + " and knows no angles");
    RefuseUnless(reads.angles, o.leftWeightsOption, ownSettings);
    RefuseUnless(reads.angles, o.rightWeightsOption, ownSettings);
    RefuseUnless(reads.setWeights, o.weightsOption, model + " (only to sets)");
    RefuseUnless(reads.dialogChoices, o.dialogModelOption, model + " (only to dialog)");
    RefuseUnless(reads.dialogChoices, o.setsOption, model + " (only to dialog)");
    RefuseUnless(reads.efficiency, o.efficiencyOption, model + " (only to detection)");

    Experiment& e = m.experiment;
    if (Given(o.anglesOption)) {
        e.angles = NumberList<kSettingCount>("--angles", o.angles);
    }
    if (Given(o.leftWeightsOption)) {
        e.leftWeights = NumberList<kSettingCount>("--left-weights", o.leftWeights);
    }
    if (Given(o.rightWeightsOption)) {
        e.rightWeights = NumberList<kSettingCount>("--right-weights", o.rightWeights);
    }
    if (Given(o.weightsOption)) {
        e.setWeights = NumberList<kInstructionSetCount>("--weights", o.weights);
    }
    e.dialog = {ModelFromName(o.dialogModel).value_or(Model::kHidden),
                SetsFromName(o.sets).value_or(Sets::kExcluded)};
    RefuseUnless(e.dialog.model == Model::kHidden, o.setsOption,
                 "does not apply to --dialog-model quantum, which draws no instruction sets");
    if (Given(o.efficiencyOption)) {
        e.efficiency = DecimalOption("--efficiency", o.efficiency);
    }
    if (auto problem = CheckExperiment(e, m.model)) {
        throw BadInput{*problem};
    }
    return m;
}

// The engine refuses what its checks refuse; those ran first, so this only keeps a
// missed case from ending the tool with an uncaught exception.
template <typename F>
auto Engine(F&& compute) {
    try {
        return compute();
    } catch (const std::invalid_argument& e) {
        throw BadInput{e.what()};
    }
}

}  // namespace

ExploreCommand::ExploreCommand(CLI::App& app, UiLanguage language) : m_language(language) {
    m_explore = app.add_subcommand("explore", kExploreHelp.In(language));
    m_explore->require_subcommand(1);

    m_predict = m_explore->add_subcommand("predict", kPredictHelp.In(language));
    AddExperimentOptions(*m_predict, m_predictOptions, language);
    AddOutputOptions(*m_predict, m_json, m_csv, kPairsCsvHelp, language);

    m_simulate = m_explore->add_subcommand("simulate", kSimulateHelp.In(language));
    AddExperimentOptions(*m_simulate, m_simulateOptions, language);
    m_simulate->add_option("--trials", m_trials, kTrialsHelp.In(language))->type_name("N");
    m_seedOption =
        m_simulate->add_option("--seed", m_seed, kExploreSeedHelp.In(language))->type_name("S");
    m_threadsOption =
        m_simulate->add_option("--threads", m_threads, kThreadsHelp.In(language))->type_name("T");
    AddOutputOptions(*m_simulate, m_json, m_csv, kPairsCsvHelp, language);

    m_scan = m_explore->add_subcommand("scan", kScanHelp.In(language));
    AddSettingWeightOptions(*m_scan, m_scanLeftWeights, m_scanRightWeights, m_scanLeftOption,
                            m_scanRightOption, language);
    m_scan->add_option("--from", m_from, kFromHelp.In(language))->type_name("A");
    m_scan->add_option("--to", m_to, kToHelp.In(language))->type_name("B");
    m_scan->add_option("--step", m_step, kStepHelp.In(language))->type_name("D");
    AddOutputOptions(*m_scan, m_json, m_csv, kScanCsvHelp, language);
#if ZAVAV_CLI_PLOTS
    m_plotOptions.language = language;
    CLI::Option* plot = m_scan->add_flag("--plot", m_plot, kScanPlotHelp.In(language));
    CLI::Option* out = m_scan->add_option("--out", m_plotOptions.out, kChartOutHelp.In(language))
                           ->type_name("FILE");
    CLI::Option* size =
        m_scan->add_option("--size", m_plotOptions.size, kChartSizeHelp.In(language))
            ->type_name("WxH");
    plot->needs(out);
    out->needs(plot);
    size->needs(plot);
#endif
}

bool ExploreCommand::Parsed() const {
    return m_explore->parsed();
}

int ExploreCommand::Run(std::ostream& out, std::ostream& err) {
    try {
        if (m_predict->parsed()) {
            return Predict(out);
        }
        if (m_simulate->parsed()) {
            return Simulate(out, err);
        }
        return Scan(out);
    } catch (const BadInput& e) {
        WriteError(err, e.message, m_language);
        return kExitBadInput;
    }
}

int ExploreCommand::Predict(std::ostream& out) {
    const ModelAndExperiment m = ReadExperiment(m_predictOptions);
    ExploreSetup setup{m.experiment, m.model,
                       Engine([&] { return zavav::Predict(m.experiment, m.model); })};
    if (m_json) {
        out << PredictionJson(setup);
    } else if (m_csv) {
        out << PredictionCsv(setup.prediction);
    } else {
        WritePredictionText(out, setup, m_language);
    }
    return 0;
}

int ExploreCommand::Simulate(std::ostream& out, std::ostream& err) {
    const ModelAndExperiment m = ReadExperiment(m_simulateOptions);
    SimulationRequest request;
    request.experiment = m.experiment;
    request.model = m.model;
    request.trials = WholeNumberOption("--trials", m_trials, 1, kMaxExploreTrials);
    request.seed = Given(m_seedOption) ? WholeNumberOption("--seed", m_seed, 0, UINT64_MAX)
                                       : CalendarSeconds();
    if (Given(m_threadsOption)) {
        request.threads = static_cast<int>(WholeNumberOption("--threads", m_threads, 1, 1024));
    }
    SimulationReport report{
        {m.experiment, m.model, Engine([&] { return zavav::Predict(m.experiment, m.model); })},
        request.trials,
        request.seed,
        {}};

    std::atomic<uint64_t> done{0};
    request.trialsDone = &done;
    request.cancel = &InterruptFlag();
    ThreadCounts threads;
    request.threadsUsed = &threads;
    const uint64_t trials = m.model == ExploreModel::kDialog
                                ? DialogRuns(request.trials) * kTrialCount
                                : request.trials;
    SimulationStatus status = SimulationStatus::kCancelled;
    const std::optional<double> elapsed = RunInterruptibly(
        [&] { status = Engine([&] { return zavav::Simulate(request, report.counts); }); },
        [&] { return done.load(std::memory_order_relaxed); }, trials, err, m_language);
    if (!elapsed || status == SimulationStatus::kCancelled) {
        return kExitInterrupted;
    }
    ReportThreadsThatCouldNotStart(threads, "simulation", err, m_language);
    if (m_json) {
        out << SimulationJson(report);
    } else if (m_csv) {
        out << SimulationCsv(report.counts);
    } else {
        WriteSimulationText(out, report, m_language);
    }
    return 0;
}

int ExploreCommand::Scan(std::ostream& out) {
    ScanReport report;
    Experiment& e = report.setup.experiment;
    if (Given(m_scanLeftOption)) {
        e.leftWeights = NumberList<kSettingCount>("--left-weights", m_scanLeftWeights);
    }
    if (Given(m_scanRightOption)) {
        e.rightWeights = NumberList<kSettingCount>("--right-weights", m_scanRightWeights);
    }
    report.from = DecimalOption("--from", m_from);
    report.to = DecimalOption("--to", m_to);
    report.step = DecimalOption("--step", m_step);
    if (auto problem = CheckScan(e, report.from, report.to, report.step)) {
        throw BadInput{*problem};
    }
#if ZAVAV_CLI_PLOTS
    // A chart that cannot be written is refused before anything is printed.
    if (m_plot) {
        if (const std::string refused = CheckScanPlot(m_plotOptions); !refused.empty()) {
            throw BadInput{refused};
        }
    }
#endif
    // The angles keep the decimals typed: --from 0 --step 0.1 gives 0.3, not
    // 0.30000000000000004.
    const int decimals = std::max(DecimalPlaces(m_from), DecimalPlaces(m_step));
    report.points =
        Engine([&] { return zavav::Scan(e, report.from, report.to, report.step, decimals); });
    // The best local rate and its sets depend on the setting weights only.
    report.setup.prediction = Engine([&] { return zavav::Predict(e, ExploreModel::kQuantum); });
#if ZAVAV_CLI_PLOTS
    if (m_plot) {
        if (const std::string failed = WriteScanPlot(m_plotOptions, report.points);
            !failed.empty()) {
            throw BadInput{failed};
        }
    }
#endif
    if (m_json) {
        out << ScanJson(report);
    } else if (m_csv) {
        out << ScanCsv(report);
    } else {
        WriteScanText(out, report, m_language);
    }
    return 0;
}

}  // namespace zavav
