#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_main.h"
#include "cli/fd_output.h"
#include "cli/human_text.h"
#include "language/user_text.h"

namespace zavav {

// Runs the tool in-process on args (without the program's name), writing to the
// given streams; returns its exit status. Its human output is English unless a
// test asks for Japanese, whatever the locale of the machine.
inline int RunCliOn(std::vector<std::string> args, std::ostream& out, std::ostream& err,
                    UiLanguage language = UiLanguage::kEnglish) {
    args.insert(args.begin(), "zavav-cli");
    std::vector<const char*> argv;
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    return CliMain(static_cast<int>(argv.size()), argv.data(), out, err, language);
}

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

inline CliResult RunCli(std::vector<std::string> args, UiLanguage language = UiLanguage::kEnglish) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCliOn(std::move(args), out, err, language);
    return {status, out.str(), err.str()};
}

// The tool with a standard output that takes nothing, as a full disk does.
inline CliResult RunCliOnFullDevice(std::vector<std::string> args) {
    const int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    std::ostringstream err;
    int status = -1;
    {
        FdOutputBuffer buffer(fd);
        std::ostream out(&buffer);
        status = RunCliOn(std::move(args), out, err);
    }
    close(fd);
    return {status, "", err.str()};
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The terminal columns where the cells of an aligned line start: at its first
// character that is not a blank, and after every run of two or more blanks.
inline std::vector<int> CellColumns(const std::string& line) {
    std::vector<int> columns;
    int blanks = 2;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ') {
            ++blanks;
            continue;
        }
        if (blanks >= 2) {
            columns.push_back(DisplayWidth(std::string_view(line).substr(0, i)));
        }
        blanks = 0;
    }
    return columns;
}

// English words left in a Japanese refusal. What the user typed, option and command
// names, the choices' names, file formats and a result file's keys stay as they are;
// any other English word is a message no rule translated.
inline std::vector<std::string> EnglishWords(std::string message,
                                             const std::vector<std::string>& args) {
    const auto erase = [&message](const std::string& text) {
        for (size_t at; !text.empty() && (at = message.find(text)) != std::string::npos;) {
            message.erase(at, text.size());
        }
    };
    erase("zavav-cli");
    // What was typed, as typed and as shown, the values after "--option=" too; the
    // longest first, so that a short one does not break up a longer one.
    std::vector<std::string> typed;
    for (const std::string& arg : args) {
        typed.push_back(arg);
        if (arg.starts_with("--") && arg.find('=') != std::string::npos) {
            typed.push_back(arg.substr(arg.find('=') + 1));
        }
    }
    for (size_t i = 0, n = typed.size(); i < n; ++i) {
        typed.push_back(ShownUserText(typed[i]));
    }
    std::sort(typed.begin(), typed.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& text : typed) {
        erase(text);
    }
    message = std::regex_replace(message, std::regex("'[^']*'|\\{[^}]*\\}|`[^`]*`|--[a-z-]+"), "");
    static const std::set<std::string> kKept = {
        "PNG", "JSON", "SVG", "png", "svg", "model", "sets", "plot", "stats",
        // The commands, named where a word typed was none.
        "run", "table", "picture", "merge", "explore", "predict", "simulate", "scan", "chsh",
        "evidence", "hidden", "quantum", "excluded", "all", "detection", "dialog", "signalling",
        "histogram", "convergence", "pairs", "null", "runs", "seedFrom", "seedRanges",
        "trialsPerRun", "unlikeHistogram", "commonTotals", "measureLTotals", "measureRTotals",
        "pairTrials", "pairUnlike", "mean", "stddev", "ci95", "min", "max", "belowFiveNinths",
        "unlikeCount", "seed", "MiB", "KiB"};
    std::vector<std::string> words;
    const std::regex word("[A-Za-z]{2,}");
    for (auto it = std::sregex_iterator(message.begin(), message.end(), word);
         it != std::sregex_iterator(); ++it) {
        if (kKept.count(it->str()) == 0) {
            words.push_back(it->str());
        }
    }
    return words;
}

// The tool refuses `args` in both languages as every refusal is made: status 2,
// nothing on standard output and one line after "zavav-cli: " on standard error;
// in Japanese, in Japanese words (not ASCII alone, no English word left). Returns the
// English line.
inline std::string ExpectRefusedInBothLanguages(const std::vector<std::string>& args) {
    std::string shown;
    for (const std::string& arg : args) {
        shown += arg + ' ';
    }
    std::string english;
    for (const UiLanguage language : {UiLanguage::kEnglish, UiLanguage::kJapanese}) {
        const CliResult r = RunCli(args, language);
        const char* code = UiLanguageCode(language);
        EXPECT_EQ(r.status, 2) << code << ": " << shown << r.err;
        EXPECT_EQ(r.out, "") << code << ": " << shown;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << code << ": " << shown << r.err;
        EXPECT_EQ(r.err.rfind("zavav-cli: ", 0), 0u) << code << ": " << shown << r.err;
        if (language == UiLanguage::kJapanese) {
            EXPECT_TRUE(std::any_of(r.err.begin(), r.err.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                << shown << r.err;
            EXPECT_EQ(EnglishWords(r.err, args), std::vector<std::string>{}) << shown << r.err;
        } else {
            english = r.err;
        }
    }
    return english;
}

}  // namespace zavav
