#pragma once

#include <iosfwd>
#include <string>

#include "cli/plot_command.h"
#include "language/ui_language.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace zavav {

// The experiment and model options of `explore predict` and `explore simulate`, as
// given on the command line.
struct ExperimentOptions {
    std::string model{"quantum"};
    std::string angles;
    std::string leftWeights;
    std::string rightWeights;
    std::string weights;
    std::string dialogModel{"hidden"};
    std::string sets{"excluded"};
    std::string efficiency;
    CLI::Option* anglesOption = nullptr;
    CLI::Option* leftWeightsOption = nullptr;
    CLI::Option* rightWeightsOption = nullptr;
    CLI::Option* weightsOption = nullptr;
    CLI::Option* dialogModelOption = nullptr;
    CLI::Option* setsOption = nullptr;
    CLI::Option* efficiencyOption = nullptr;
};

// `zavav-cli explore predict | simulate | scan`: the Bell explorer's exact
// predictions, its simulations and its angle scan.
class ExploreCommand {
  public:
    // Adds the command and its three to the tool's parser, described in `language`,
    // in which their human output speaks too.
    ExploreCommand(CLI::App& app, UiLanguage language);

    bool Parsed() const;
    // Performs the parsed command. Returns the exit status: bad input gets one line on
    // err and status 2, an interrupted simulation nothing on out and status 130.
    int Run(std::ostream& out, std::ostream& err);

  private:
    int Predict(std::ostream& out);
    int Simulate(std::ostream& out, std::ostream& err);
    int Scan(std::ostream& out);

    UiLanguage m_language;
    CLI::App* m_explore = nullptr;
    CLI::App* m_predict = nullptr;
    CLI::App* m_simulate = nullptr;
    CLI::App* m_scan = nullptr;
    ExperimentOptions m_predictOptions;
    ExperimentOptions m_simulateOptions;
    bool m_json = false;
    bool m_csv = false;
    std::string m_trials = "1000000";
    std::string m_seed;
    CLI::Option* m_seedOption = nullptr;
    std::string m_threads;
    CLI::Option* m_threadsOption = nullptr;
    std::string m_scanLeftWeights;
    std::string m_scanRightWeights;
    CLI::Option* m_scanLeftOption = nullptr;
    CLI::Option* m_scanRightOption = nullptr;
    std::string m_from = "0";
    std::string m_to = "180";
    std::string m_step = "1";
    bool m_plot = false;
    PlotOptions m_plotOptions;  // --out and --size of `scan --plot`
};

}  // namespace zavav
