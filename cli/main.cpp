// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// kelvora-calc: the result lines of many names and dates at once, for people
// and for scripts. All of the work is in CommandLine.cpp; this adds what
// belongs to the process: its arguments, signals and standard streams.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ResultStream.h"

namespace {

// Ends the process by SIGPIPE, as a tool whose reader has gone ends, so that
// a shell or a pipeline's caller sees the same as for any other tool. The
// signal's disposition and mask are set here, not inherited: a caller that
// ignored or blocked SIGPIPE must not turn the end into a plain exit.
[[noreturn]] void EndBySigpipe()
{
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipeOnly, nullptr);
    raise(SIGPIPE);
    // Only reached if the signal could not be delivered after all.
    _exit(kelvora::calc::ReaderLeftStatus);
}

} // namespace

int main(int argc, char** argv)
{
    // While it runs, a reader that goes away shows up as EPIPE, so that the
    // calculator itself decides how to end (RunCalc: ReaderLeftStatus).
    std::signal(SIGPIPE, SIG_IGN);

    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    int status = kelvora::calc::RunCalc(args, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
    if (status == kelvora::calc::ReaderLeftStatus) {
        EndBySigpipe();
    }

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
