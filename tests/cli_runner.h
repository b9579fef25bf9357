#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_main.h"
#include "cli/fd_output.h"
#include "cli/human_text.h"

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

}  // namespace zavav
