#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "cli/plot_command.h"
#include "cli/progress.h"
#include "language/ui_language.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace zavav {

// `zavav-cli stats`: many seeded runs summarised, and `stats merge` of their shards.
class StatsCommand {
  public:
    // Adds the command (and its `merge`) to the tool's parser; its help and its
    // summary speak `language`.
    StatsCommand(CLI::App& app, UiLanguage language);

    bool Parsed() const;
    // Performs the parsed command. Returns the exit status; bad input gets one line
    // on err and status 2, an interrupt (SIGINT) nothing on out and status 130.
    int Run(std::ostream& out, std::ostream& err);

  private:
    int RunBatchCommand(std::ostream& out, std::ostream& err);
    int RunMerge(std::ostream& out);

    UiLanguage m_language;
    CLI::App* m_stats = nullptr;
    CLI::App* m_merge = nullptr;
    CLI::Option* m_seedOption = nullptr;
    CLI::Option* m_threadsOption = nullptr;
    std::string m_runs = "10000";
    std::string m_seedFrom;
    ChoiceOptions m_choices;
    std::string m_threads;
    bool m_json = false;
    bool m_csv = false;
    std::vector<std::string> m_files;
    bool m_mergeJson = false;
    bool m_mergeCsv = false;
    PlotOptions m_plot;  // --plot, --out, --size: a chart file of the batch
};

}  // namespace zavav
