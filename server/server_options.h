#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "language/ui_language.h"

namespace zavav {

struct ServerOptions {
    std::string listen = "127.0.0.1";
    uint16_t port = 8765;
    std::string db;         // empty: $XDG_DATA_HOME/zavav/classes.sqlite
    std::string web;        // empty: the folder the package installs the page into
    size_t perAddress = 0;  // 0: the default
    std::string tlsCert;
    std::string tlsKey;
    int keepDays = 0;  // 0: the default
};

// What the command line asked for: to serve, or text to print and the status to
// end with (help and version: 0; a refusal: one line and 2).
struct ServerExit {
    std::string text;
    int status = 0;
};

std::variant<ServerOptions, ServerExit> ParseServerOptions(int argc, const char* const* argv,
                                                           UiLanguage language);

// Where the records go when --db is not given, from the environment.
std::string DefaultDatabasePath();

}  // namespace zavav
