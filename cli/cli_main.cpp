#include "cli/cli_main.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_options.h"
#include "cli/error_text.h"
#include "cli/evidence_command.h"
#include "cli/explore_command.h"
#include "cli/game_command.h"
#include "cli/fd_output.h"
#include "cli/help_formatter.h"
#include "cli/help_texts.h"
#include "cli/human_text.h"
#include "cli/png_writer.h"
#include "files/file_name.h"
#include "language/refusal_words.h"
#include "language/user_text.h"
#if ZAVAV_CLI_PLOTS
#include "cli/plot_command.h"
#endif
#include "cli/report.h"
#include "cli/stats_command.h"
#include "lab/local_tail.h"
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
            : static_cast<uint32_t>(SeedOption("--seed", options.seed, SeedWidth::kDialog));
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
        << kPageLabel.In(language) << ' ' << options.page << ": " << ShownUserText(options.out)
        << '\n';
}

// Only PNG is written; another name would put PNG bytes under a wrong one. A device
// or FIFO takes them whatever its name.
void CheckPngPath(const std::string& path) {
    if (FileExtension(path) != "png" && !IsDeviceOrPipe(path)) {
        throw BadInput{"--out: '" + ShownUserText(path) +
                       "' does not end in .png (the picture is written as PNG)"};
    }
}

// After a refusal of the command line.
constexpr HumanText kSeeHelp{" (zavav-cli --help を参照)", " (see zavav-cli --help)"};

// The arguments no command took, in the order given, from the first command (from
// the tool down) that has any, as the parser looks for them.
std::vector<std::string> Unexpected(const CLI::App& app) {
    if (app.remaining_size() > 0) {
        return app.remaining();
    }
    for (const CLI::App* command : app.get_subcommands()) {
        if (std::vector<std::string> found = Unexpected(*command); !found.empty()) {
            return found;
        }
    }
    return {};
}

// How many letters must be put in, taken out or changed to make one word the other.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The command that was left without its subcommand, from the tool down: the one the
// parser means by "A subcommand is required".
const CLI::App* WithoutSubcommand(const CLI::App& app) {
    for (const CLI::App* command : app.get_subcommands()) {
        if (const CLI::App* found = WithoutSubcommand(*command)) {
            return found;
        }
    }
    return app.get_require_subcommand_min() > 0 && app.get_subcommands().empty() ? &app : nullptr;
}

// For a word typed where a subcommand goes: that it is none, and the nearest one
// ("'predic' is not a subcommand of explore chsh; the nearest is predict"). Empty
// when no word was typed there.
std::string NotASubcommand(const CLI::App& app) {
    const CLI::App* command = WithoutSubcommand(app);
    if (command == nullptr || command->remaining_size() == 0) {
        return {};
    }
    const std::string typed = command->remaining().front();
    if (typed.starts_with("-")) {
        return {};
    }
    std::string path = command->get_name();
    for (const CLI::App* up = command->get_parent(); up != nullptr; up = up->get_parent()) {
        path = up->get_name() + (path.empty() ? "" : " ") + path;
    }
    std::string nearest;
    size_t nearestDistance = SIZE_MAX;
    for (const CLI::App* sub : command->get_subcommands([](const CLI::App*) { return true; })) {
        // Lower case, as the parser compares names.
        std::string word = typed;
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (const size_t d = EditDistance(word, sub->get_name()); d < nearestDistance) {
            nearest = sub->get_name();
            nearestDistance = d;
        }
    }
    return "'" + ShownUserText(typed) + "' is not a subcommand of " + path + "; the nearest is " +
           nearest;
}

// The parser's refusal, with what the user typed shown as ShownUserText shows it:
// the parser repeats arguments, and the values after "--option=", as they came.
std::string ParseErrorText(const CLI::ParseError& e, const CLI::App& app, int argc,
                           const char* const* argv) {
    if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr) {
        if (std::string mistyped = NotASubcommand(app); !mistyped.empty()) {
            return mistyped;
        }
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
        // Named in the order given (the parser lists them from the last).
        const std::vector<std::string> unexpected = Unexpected(app);
        if (!unexpected.empty()) {
            std::string joined;
            for (const std::string& arg : unexpected) {
                joined += (joined.empty() ? "" : " ") + arg;
            }
            return (unexpected.size() > 1 ? "The following arguments were not expected: "
                                          : "The following argument was not expected: ") +
                   ShownUserText(joined);
        }
    }
    return ParserRefusal(e.what(), argc, argv);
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
    EvidenceCommand evidence(app, language);
    GameCommand game(app, language);

    try {
        app.parse(argc, argv);
        // A result that could not be written is not worked out: simulations and batches
        // can take hours. CliMain says why.
        if (auto* fd = dynamic_cast<FdOutputBuffer*>(out.rdbuf());
            fd != nullptr && !fd->Writable()) {
            out.setstate(std::ios::badbit);
            return kExitOutputFailed;
        }
        // The run's state is large; it lives once, here, as the dialog's members do.
        static RunState state;
        state = RunState{};
        if (run->parsed()) {
            const RunRequest request = MakeRequest(runOptions);
            Run(request, state);
            const std::optional<double> tail =
                DialogRunLocalTail(request.choices.model, state.table);
            if (json) {
                WriteResultsJson(out, request, state.results, tail);
            } else {
                WriteResultsText(out, request, state.results, tail, language);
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
        } else if (evidence.Parsed()) {
            return evidence.Run(out);
        } else if (game.Parsed()) {
            return game.Run(out);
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
        WriteError(err, ParseErrorText(e, app, argc, argv), language, kSeeHelp);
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
