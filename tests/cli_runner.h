#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_main.h"

namespace zavav {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// The tool run in-process with these arguments (without the program name).
inline CliResult RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), "zavav-cli");
    std::vector<const char*> argv;
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = CliMain(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

}  // namespace zavav
