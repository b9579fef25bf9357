#include "cli/cli_main.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "cli/command_options.h"
#include "cli/error_text.h"
#include "cli/explore_command.h"
#include "cli/fd_output.h"
#include "cli/help_formatter.h"
#include "cli/help_texts.h"
#include "cli/human_text.h"
#include "cli/png_writer.h"
#include "files/file_name.h"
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

struct RunOptions {
    CLI::Option* seedOption = nullptr;  // not given: the current calendar time in seconds
    std::string seed;
    ChoiceOptions choices;
};

void AddRunOptions(CLI::App& command, RunOptions& options, UiLanguage language) {
    options.seedOption =
        command.add_option("--seed", options.seed, kSeedHelp.In(language))->type_name("N");
    AddChoiceOptions(command, options.choices, language);
}

RunRequest MakeRequest(const RunOptions& options) {
    RunRequest request;
    request.seed =
        options.seedOption->count() == 0
            ? CalendarSeconds()
            : static_cast<uint32_t>(WholeNumberOption("--seed", options.seed, 0, 0xFFFFFFFF));
    request.choices = options.choices.Choices();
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
void DrawPicture(const RunRequest& request, const PictureOptions& options, RunState& state,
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
}

// Only PNG is written; another name would put PNG bytes under a wrong one. A device
// or FIFO takes them whatever its name.
void CheckPngPath(const std::string& path) {
    if (FileExtension(path) != "png" && !IsDeviceOrPipe(path)) {
        throw BadInput{"--out: '" + path +
                       "' does not end in .png (the picture is written as PNG)"};
    }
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

int Dispatch(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
             UiLanguage language) {
    CLI::App app{kToolHelp.In(language), "zavav-cli"};
    SetUpHelp(app, kVersion, language);
    app.require_subcommand(1);

    RunOptions runOptions;
    bool json = false;
    CLI::App* run = app.add_subcommand("run", kRunHelp.In(language));
    AddRunOptions(*run, runOptions, language);
    run->add_flag("--json", json, kRunJsonHelp.In(language));

    RunOptions tableOptions;
    bool csv = false;
    CLI::App* table = app.add_subcommand("table", kTableHelp.In(language));
    AddRunOptions(*table, tableOptions, language);
    table->add_flag("--csv", csv, kTableCsvHelp.In(language));

    RunOptions pictureRunOptions;
    PictureOptions pictureOptions;
    CLI::App* picture = app.add_subcommand("picture", kPictureHelp.In(language));
    AddRunOptions(*picture, pictureRunOptions, language);
    picture->add_option("--page", pictureOptions.pageText, kPageHelp.In(language))->type_name("P");
    picture->add_option("--scale", pictureOptions.scaleText, kScaleHelp.In(language))
        ->type_name("K");
    picture->add_option("--out", pictureOptions.out, kPngOutHelp.In(language))
        ->type_name("FILE.png")
        ->required();

    StatsCommand stats(app, language);
#if ZAVAV_CLI_PLOTS
    PlotCommand plot(app, language);
#endif
    ExploreCommand explore(app, language);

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
            pictureOptions.page = static_cast<int>(
                WholeNumberOption("--page", pictureOptions.pageText, 0, kLastPage));
            pictureOptions.scale =
                static_cast<int>(WholeNumberOption("--scale", pictureOptions.scaleText, 1, 8));
            CheckPngPath(pictureOptions.out);
            DrawPicture(request, pictureOptions, state, out, language);
        } else if (stats.Parsed()) {
            return stats.Run(out, err);
        } else if (explore.Parsed()) {
            return explore.Run(out, err);
        }
#if ZAVAV_CLI_PLOTS
        if (plot.Parsed()) {
            return plot.Run(out, err);
        }
#endif
        out.flush();
        return 0;
    } catch (const CLI::CallForHelp&) {
        // The app hands over to the command asked about, named in full in its usage.
        out << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << kVersion << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        WriteError(err, OneLine(e.what()) + " (see zavav-cli --help)", language);
        return kExitBadInput;
    } catch (const BadInput& e) {
        WriteError(err, e.message, language);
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
        WriteError(err,
                   std::string("cannot write to standard output: ") +
                       (error != 0 ? std::strerror(error) : "the stream failed"),
                   language);
        return kExitOutputFailed;
    }
    return status;
}

}  // namespace zavav
