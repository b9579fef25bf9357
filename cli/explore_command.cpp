#include "cli/explore_command.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <optional>

#include "cli/cli_main.h"
#include "cli/command_options.h"
#include "cli/error_text.h"
#include "cli/explore_report.h"
#include "cli/help_texts.h"
#include "cli/progress.h"
#include "explore/explore_view.h"
#include "sim/choices.h"
#include "sim/run.h"

namespace zavav {

namespace {

void AddExperimentOptions(CLI::App& command, ExperimentOptions& o, UiLanguage language) {
    AddChoiceOption(command, "--model", o.model, kExploreModelHelp.In(language),
                    kExploreModelNames);
    o.anglesOption =
        command.add_option("--angles", o.angles, kAnglesHelp.In(language))->type_name("A,B,C");
    AddSettingWeightOptions(command, o.settingWeights, kLeftWeightsHelp, kRightWeightsHelp,
                            "P1,P2,P3", language);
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

struct ModelAndExperiment {
    ExploreModel model = ExploreModel::kQuantum;
    Experiment experiment;
};

ModelAndExperiment ReadExperiment(const ExperimentOptions& o) {
    ModelAndExperiment m;
    // The parser only lets the listed names through.
    m.model = ExploreModelFromName(o.model).value_or(ExploreModel::kQuantum);
    const ModelReads reads = ReadsOf(m.model);
    const std::string model = NotForModel(o.model);
    const std::string ownSettings = model + ", which draws its own settings";
    RefuseUnless(reads.angles, o.anglesOption, ownSettings + " and knows no angles");
    RefuseUnless(reads.angles, o.settingWeights.leftOption, ownSettings);
    RefuseUnless(reads.angles, o.settingWeights.rightOption, ownSettings);
    RefuseUnless(reads.setWeights, o.weightsOption, model + " (only to sets)");
    RefuseUnless(reads.dialogChoices, o.dialogModelOption, model + " (only to dialog)");
    RefuseUnless(reads.dialogChoices, o.setsOption, model + " (only to dialog)");
    RefuseUnless(reads.efficiency, o.efficiencyOption, model + " (only to detection)");

    Experiment& e = m.experiment;
    if (Given(o.anglesOption)) {
        e.angles = NumberList<kSettingCount>("--angles", o.angles);
    }
    ReadSettingWeights(o.settingWeights, e.leftWeights, e.rightWeights);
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

}  // namespace

ExploreCommand::ExploreCommand(CLI::App& app, UiLanguage language) : m_language(language) {
    m_explore = app.add_subcommand("explore", kExploreHelp.In(language));
    m_explore->require_subcommand(1);

    m_predict = m_explore->add_subcommand("predict", kExplorePredictHelp.In(language));
    AddExperimentOptions(*m_predict, m_predictOptions, language);
    AddOutputOptions(*m_predict, m_json, m_csv, kPairsCsvHelp, language);

    m_simulate = m_explore->add_subcommand("simulate", kSimulateHelp.In(language));
    AddExperimentOptions(*m_simulate, m_simulateOptions, language);
    AddSimulationOptions(*m_simulate, m_simulation, language);
    AddOutputOptions(*m_simulate, m_json, m_csv, kPairsCsvHelp, language);

    m_scan = m_explore->add_subcommand("scan", kScanHelp.In(language));
    AddSettingWeightOptions(*m_scan, m_scanWeights, kLeftWeightsHelp, kRightWeightsHelp, "P1,P2,P3",
                            language);
    AddScanRangeOptions(*m_scan, m_scanRange, language);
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

    m_chsh.emplace(*m_explore, language);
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
        if (m_chsh->Parsed()) {
            return m_chsh->Run(out, err);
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
    const SimulationSize size = ReadSimulationOptions(m_simulation);
    request.trials = size.trials;
    request.seed = size.seed;
    request.threads = size.threads;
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
    if (!SimulateInterruptibly([&] { return zavav::Simulate(request, report.counts); }, done,
                               trials, threads, err, m_language)) {
        return kExitInterrupted;
    }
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
    ReadSettingWeights(m_scanWeights, e.leftWeights, e.rightWeights);
    const ScanRange range = ReadScanRange(m_scanRange);
    report.from = range.from;
    report.to = range.to;
    report.step = range.step;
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
    report.points =
        Engine([&] { return zavav::Scan(e, report.from, report.to, report.step, range.decimals); });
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
