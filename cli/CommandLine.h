// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The command line of kelvora-calc: what the arguments ask for, and the whole
// run of the program on given file descriptors.
//
// Options are recognised anywhere before "--" and the first of them decides;
// every other argument is a text. Nothing here touches the process's own
// standard streams or SIGPIPE, so a test can run the calculator in-process on
// pipes; main.cpp adds only that. (Reading a mapped file catches SIGBUS for
// as long as it reads, and puts the caller's handling back after.)
#pragma once

#include <csignal>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::calc {

struct CalcCommand {
    enum class Action {
        Calculate, // the result lines of texts, or of standard input when texts is empty
        ShowHelp,
        ShowVersion,
        RejectOption, // badOption is not an option of ours
    };
    Action action = Action::Calculate;
    std::vector<std::string_view> texts;
    std::string_view badOption;
};

// What args (without the program name) ask for. A lone "-" is a text, as
// GNU's conventions have it: it is no option, and the calculator names no
// files, so it stands for nothing but itself (the text "-", value 0).
[[nodiscard]] CalcCommand ParseArguments(std::span<const std::string_view> args);

[[nodiscard]] std::string UsageText();
[[nodiscard]] std::string VersionText();

// The status of RunCalc when outFd's reader has gone (EPIPE): the status a
// shell shows for a process that SIGPIPE ended, which main turns into that
// signal itself.
inline constexpr int ReaderLeftStatus = 128 + SIGPIPE;

// Runs the calculator for args (without the program name): reads inFd only
// when no text is given, writes the result lines to outFd and every message to
// errFd. Returns the exit status: 0 on success, 1 after a read or write
// error, 2 for an unknown option, and ReaderLeftStatus without a message when
// outFd is a pipe or socket whose reader has gone, as for any tool whose
// reader stops early (`| head -1`). The caller must ignore SIGPIPE for that
// to be seen rather than end the process.
[[nodiscard]] int RunCalc(std::span<const std::string_view> args, int inFd, int outFd, int errFd);

} // namespace kelvora::calc
