#include "cli/cli_main.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <optional>
#include <ostream>
#include <string>

#include "cli/png_writer.h"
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

uint32_t ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value > 0xFFFFFFFFull) {
        throw BadInput{"--seed: '" + text + "' is not a whole number from 0 to 4294967295"};
    }
    return static_cast<uint32_t>(value);
}

RunRequest MakeRequest(const RunOptions& options) {
    RunRequest request;
    request.seed = options.seedOption->count() == 0 ? CalendarSeconds() : ParseSeed(options.seed);
    request.choices.m_modelChoice = options.model == "quantum" ? kModelQuantum : kModelHidden;
    request.choices.m_setChoice = options.sets == "all" ? 1 : 0;
    return request;
}

// One run exactly as the dialog's run command performs it.
void Run(const RunRequest& request, RunState& state) {
    ResetRun(state, request.seed);
    RunTrials(state, request.choices);
}

struct PictureOptions {
    int page = 0;
    int scale = 1;
    std::string out;
};

// The drawing of the run button on a fresh picture, then `page` presses of ">".
int DrawPicture(const RunRequest& request, const PictureOptions& options, RunState& state,
                std::ostream& out) {
    static SegmentList segments;
    static GlyphTable glyphs;
    InitGlyphs(glyphs);
    CSurfaceWnd picture(kPictureWidth, kPictureHeight);
    const PictureParts parts{picture, segments, glyphs, state.m_table};
    RunWithPicture(state, request.seed, request.choices, parts);
    for (int p = 0; p < options.page; ++p) {
        StepPageForward(state.m_page, state.m_pageNumber);
        ShowPage(parts, state.m_page, request.choices.m_modelChoice);
    }
    const std::string failure = WritePng(picture.Surface(), options.scale, options.out);
    if (!failure.empty()) {
        throw BadInput{failure};
    }
    out << "seed " << request.seed << ", model " << ModelName(request.choices.m_modelChoice)
        << ", sets " << SetsName(request.choices.m_setChoice) << ", page " << options.page << ": "
        << options.out << '\n';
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

int CliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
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
    picture->add_option("--page", pictureOptions.page, "Page to show, 0..33 (default 0)")
        ->check(CLI::Range(0, 33));
    picture->add_option("--scale", pictureOptions.scale, "Enlarge K times, 1..8 (default 1)")
        ->check(CLI::Range(1, 8));
    picture->add_option("--out", pictureOptions.out, "The PNG file to write")->required();

    StatsCommand stats(app);

    try {
        app.parse(argc, argv);
        // The run's state is large; it lives once, here, as the dialog's members do.
        static RunState state;
        state = RunState{};
        if (run->parsed()) {
            const RunRequest request = MakeRequest(runOptions);
            Run(request, state);
            if (json) {
                WriteResultsJson(out, request, state.m_results);
            } else {
                WriteResultsText(out, request, state.m_results);
            }
        } else if (table->parsed()) {
            const RunRequest request = MakeRequest(tableOptions);
            Run(request, state);
            if (csv) {
                WriteTableCsv(out, request, state.m_table);
            } else {
                WriteTableText(out, request, state.m_table);
            }
        } else if (picture->parsed()) {
            const RunRequest request = MakeRequest(pictureRunOptions);
            DrawPicture(request, pictureOptions, state, out);
        } else if (stats.Parsed()) {
            return stats.Run(out, err);
        }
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

}  // namespace zavav
