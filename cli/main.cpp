#include <unistd.h>

#include <iostream>
#include <ostream>

#include "cli/cli_main.h"
#include "cli/fd_output.h"

int main(int argc, char** argv) {
    // Standard output through a buffer that keeps the reason a write failed.
    zavav::FdOutputBuffer buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    return zavav::CliMain(argc, argv, out, std::cerr);
}
