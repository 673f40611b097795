// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// kelvora-calc: the result lines of many names and dates at once, for people
// and for scripts. All of the work is in CommandLine.cpp; this adds what
// belongs to the process: its arguments, signals and standard streams.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ResultStream.h"

int main(int argc, char** argv)
{
    // A reader that goes away must show up as an error (EPIPE) rather than
    // end the process silently.
    std::signal(SIGPIPE, SIG_IGN);

    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    int status = kelvora::calc::RunCalc(args, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);

    // Some file systems report a failed write only at close. EBADF means that
    // standard output was never open: had anything been written, that write
    // has failed already and been reported.
    if (close(STDOUT_FILENO) != 0 && errno != EBADF && status == 0) {
        const std::string message
            = std::string("kelvora-calc: write error: ") + std::strerror(errno) + "\n";
        (void)kelvora::calc::WriteAll(STDERR_FILENO, message);
        status = 1;
    }
    return status;
}
