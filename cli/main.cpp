#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <ostream>

#include "cli/cli_main.h"
#include "cli/fd_output.h"
#include "files/safe_file.h"

int main(int argc, char** argv) {
    // A closed standard output stays closed to the output: a file opened later (the
    // chart library opens some) would otherwise take descriptor 1 and receive it.
    int outFd = STDOUT_FILENO;
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
        (void)open("/dev/null", O_RDONLY | O_CLOEXEC);  // takes descriptor 1
        outFd = -1;                                     // writes fail with EBADF
    }
    zavav::RemoveTemporaryFileOnSignals();
    // Standard output through a buffer that keeps the reason a write failed.
    zavav::FdOutputBuffer buffer(outFd);
    std::ostream out(&buffer);
    return zavav::CliMain(argc, argv, out, std::cerr);
}
