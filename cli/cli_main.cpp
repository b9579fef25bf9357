#include "cli/cli_main.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "cli/fd_output.h"
#include "cli/human_text.h"
#include "cli/number_option.h"
#include "cli/png_writer.h"
#if ZAVAV_CLI_PLOTS
#include "cli/plot_command.h"
#endif
#include "cli/report.h"
#include "cli/stats_command.h"
#include "picture/layout.h"
#include "picture/page.h"
#include "version.h"

namespace zavav {

namespace {

// Bad input is reported by throwing this; main turns it into one line and status 2.
struct BadInput {
    std::string message;
};

struct RunOptions {
    CLI::Option* seedOption = nullptr;  // not given: the current calendar time in seconds
    std::string seed;
    std::string model = "hidden";
    std::string sets = "excluded";
};

void AddRunOptions(CLI::App& command, RunOptions& options) {
    options.seedOption =
        command.add_option("--seed", options.seed,
                           "Seed of the random source, 0..4294967295 (default: the current time "
                           "in seconds)");
    command
        .add_option("--model", options.model,
                    "hidden: instruction sets (hidden variables); quantum: no hidden variables")
        ->check(CLI::IsMember({"hidden", "quantum"}));
    command
        .add_option("--sets", options.sets,
                    "excluded: instruction sets 1 and 5 are not drawn; all: all eight are")
        ->check(CLI::IsMember({"excluded", "all"}));
}

// Every number option is read by one rule (cli/number_option.h).
uint64_t NumberOption(const char* name, const std::string& text, uint64_t min, uint64_t max) {
    uint64_t value = 0;
    const std::string problem = ParseWholeNumber(text, min, max, &value);
    if (!problem.empty()) {
        throw BadInput{std::string(name) + ": " + problem};
    }
    return value;
}

RunRequest MakeRequest(const RunOptions& options) {
    RunRequest request;
    request.seed = options.seedOption->count() == 0
                       ? CalendarSeconds()
                       : static_cast<uint32_t>(NumberOption("--seed", options.seed, 0, 0xFFFFFFFF));
    request.choices.model = options.model == "quantum" ? Model::kQuantum : Model::kHidden;
    request.choices.sets = options.sets == "all" ? Sets::kAll : Sets::kExcluded;
    return request;
}

// One run exactly as the dialog's run command performs it.
void Run(const RunRequest& request, RunState& state) {
    ResetRun(state, request.seed);
    RunTrials(state, request.choices);
}

struct PictureOptions {
    std::string pageText = "0";
    std::string scaleText = "1";
    int page = 0;
    int scale = 1;
    std::string out;
};

// The drawing of the run button on a fresh picture, then `page` presses of ">".
int DrawPicture(const RunRequest& request, const PictureOptions& options, RunState& state,
                std::ostream& out, UiLanguage language) {
    static SegmentList segments;
    static GlyphTable glyphs;
    InitGlyphs(glyphs);
    CSurfaceWnd picture(kPictureWidth, kPictureHeight);
    const TablePicture tablePicture{picture, segments, glyphs, state.table};
    int page = 0;
    RunWithPicture(state, request.seed, request.choices, tablePicture);
    for (int p = 0; p < options.page; ++p) {
        StepPageForward(page);
        ShowPage(tablePicture, page, request.choices.model);
    }
    const std::string failure = WritePng(picture.Pixels(), options.scale, options.out);
    if (!failure.empty()) {
        throw BadInput{failure};
    }
    out << DescribeRequest(request, language) << kListSeparator.In(language)
        << kPageLabel.In(language) << ' ' << options.page << ": " << options.out << '\n';
    return 0;
}

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace

namespace {

int Dispatch(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
             UiLanguage language) {
    CLI::App app{"Zavav: the three-setting Bell experiment, without a window.", "zavav-cli"};
    app.set_version_flag("--version", kVersion);
    app.require_subcommand(1);

    RunOptions runOptions;
    bool json = false;
    CLI::App* run = app.add_subcommand("run", "One run of 1000 trials; prints the five results");
    AddRunOptions(*run, runOptions);
    run->add_flag("--json", json, "Print the results as one JSON object");

    RunOptions tableOptions;
    bool csv = false;
    CLI::App* table = app.add_subcommand("table", "One run; prints every trial of the table");
    AddRunOptions(*table, tableOptions);
    table->add_flag("--csv", csv, "Comma-separated values with a header line");

    RunOptions pictureRunOptions;
    PictureOptions pictureOptions;
    CLI::App* picture =
        app.add_subcommand("picture", "One run; writes a page of its table picture as PNG");
    AddRunOptions(*picture, pictureRunOptions);
    picture->add_option("--page", pictureOptions.pageText, "Page to show, 0..33 (default 0)");
    picture->add_option("--scale", pictureOptions.scaleText, "Enlarge K times, 1..8 (default 1)");
    picture->add_option("--out", pictureOptions.out, "The PNG file to write")->required();

    StatsCommand stats(app);
#if ZAVAV_CLI_PLOTS
    PlotCommand plot(app);
#endif

    try {
        app.parse(argc, argv);
        // The run's state is large; it lives once, here, as the dialog's members do.
        static RunState state;
        state = RunState{};
        if (run->parsed()) {
            const RunRequest request = MakeRequest(runOptions);
            Run(request, state);
            if (json) {
                WriteResultsJson(out, request, state.results);
            } else {
                WriteResultsText(out, request, state.results, language);
            }
        } else if (table->parsed()) {
            const RunRequest request = MakeRequest(tableOptions);
            Run(request, state);
            if (csv) {
                WriteTableCsv(out, request, state.table);
            } else {
                WriteTableText(out, request, state.table, language);
            }
        } else if (picture->parsed()) {
            const RunRequest request = MakeRequest(pictureRunOptions);
            pictureOptions.page =
                static_cast<int>(NumberOption("--page", pictureOptions.pageText, 0, kLastPage));
            pictureOptions.scale =
                static_cast<int>(NumberOption("--scale", pictureOptions.scaleText, 1, 8));
            DrawPicture(request, pictureOptions, state, out, language);
        } else if (stats.Parsed()) {
            return stats.Run(out, err);
        }
#if ZAVAV_CLI_PLOTS
        if (plot.Parsed()) {
            return plot.Run(out, err);
        }
#endif
        out.flush();
        return 0;
    } catch (const CLI::CallForHelp&) {
        CLI::App* shown = &app;
        for (CLI::App* sub : app.get_subcommands()) {
            shown = sub;
        }
        out << shown->help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << kVersion << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "zavav-cli: " << OneLine(e.what()) << " (see zavav-cli --help)\n";
        return kExitBadInput;
    } catch (const BadInput& e) {
        err << "zavav-cli: " << e.message << '\n';
        return kExitBadInput;
    }
}

}  // namespace

int CliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    return CliMain(argc, argv, out, err, UiLanguageFromEnvironment());
}

int CliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            UiLanguage language) {
    const int status = Dispatch(argc, argv, out, err, language);
    // Output that did not arrive is a failure, whatever the command did.
    out.flush();
    if (!out) {
        const auto* fd = dynamic_cast<const FdOutputBuffer*>(out.rdbuf());
        const int error = fd != nullptr ? fd->Error() : 0;
        err << "zavav-cli: cannot write to standard output: "
            << (error != 0 ? std::strerror(error) : "the stream failed") << '\n';
        return kExitOutputFailed;
    }
    return status;
}

}  // namespace zavav
