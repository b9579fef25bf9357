#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace zavav {

struct ProcessResult {
    int status = -1;
    std::string out;  // standard output only
};

// Runs a shell command and collects its standard output and exit status.
inline ProcessResult RunCommand(const std::string& command) {
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.out.append(buffer.data(), n);
    }
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

}  // namespace zavav
