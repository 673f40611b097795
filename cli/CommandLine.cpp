// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "cli/CommandLine.h"

#include <cerrno>
#include <cstring>

#include "cli/ResultStream.h"

namespace kelvora::calc {

// Reads the arguments once from left to right and returns at the first option it meets, so that
// one alone decides: "--help --bad" shows the help, while "--bad --help" is rejected for "--bad".
CalcCommand ParseArguments(std::span<const std::string_view> args)
{
    CalcCommand command;
    bool optionsEnded = false;
    for (const std::string_view arg : args) {
        // An empty argument does not start with '-' and so is a text too. Once "--" has been seen,
        // this test comes first, so a second "--" or a "--help" is kept as a text.
        if (optionsEnded || !arg.starts_with('-') || arg == "-") {
            command.texts.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else {
            if (arg == "--help") {
                command.action = CalcCommand::Action::ShowHelp;
            } else if (arg == "--version") {
                command.action = CalcCommand::Action::ShowVersion;
            } else {
                command.action = CalcCommand::Action::RejectOption;
                command.badOption = arg;
            }
            // Texts met before the option are dropped: "abc --version" leaves only the version to
            // print.
            command.texts.clear();
            return command;
        }
    }
    return command;
}

std::string UsageText()
{
    return "Usage: kelvora-calc [--] [TEXT]...\n"
           "Print the numerology result line of each line of each TEXT, or of every line\n"
           "of standard input when no TEXT is given, one line of output for each. Lines\n"
           "end at a line feed, in a TEXT as on standard input; a line of valid UTF-8 is\n"
           "valued in Unicode's composed form (NFC), as the window compares it.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "  --         take every later argument as a TEXT, even one starting with '-'\n"
           "\n"
           "A lone '-' is a TEXT like any other (the text \"-\", value 0), not standard\n"
           "input.\n";
}

std::string VersionText()
{
    // The pieces are joined by the compiler, so KELVORA_VERSION must expand to a string literal.
    return "kelvora-calc " KELVORA_VERSION "\n";
}

// Returns 0 on success, 2 for a rejected option, ReaderLeftStatus when the reader of the output
// has gone, and 1 for any other read or write error.
int RunCalc(std::span<const std::string_view> args, int inFd, int outFd, int errFd)
{
    const CalcCommand command = ParseArguments(args);
    std::optional<IoError> error;
    switch (command.action) {
    case CalcCommand::Action::RejectOption: {
        const std::string message = "kelvora-calc: unknown option '"
            + std::string(command.badOption)
            + "'\nTry 'kelvora-calc --help' for more information.\n";
        // Nothing better can be done when even the error stream fails.
        (void)WriteAll(errFd, message);
        return 2;
    }
    case CalcCommand::Action::ShowHelp:
        error = WriteAll(outFd, UsageText());
        break;
    case CalcCommand::Action::ShowVersion:
        error = WriteAll(outFd, VersionText());
        break;
    case CalcCommand::Action::Calculate:
        // A lone "--" leaves no texts and so reads inFd, while a single empty argument counts as a
        // text and does not.
        error = command.texts.empty() ? WriteResultLinesOfStream(inFd, outFd)
                                      : WriteResultLinesOfTexts(command.texts, outFd);
        break;
    }
    if (!error) {
        return 0;
    }
    // EPIPE gets here only if SIGPIPE is ignored, blocked or caught, since by default that signal
    // ends the process first.
    if (error->operation == IoError::Operation::Write && error->error == EPIPE) {
        // Nobody is left to read the output, and a reader that stops early
        // has what it wanted: that is no error worth a message.
        return ReaderLeftStatus;
    }
    const char* const what = error->operation == IoError::Operation::Read ? "read" : "write";
    // The message uses the number kept in the IoError, as errno may have changed since the
    // failure.
    const std::string message
        = std::string("kelvora-calc: ") + what + " error: " + std::strerror(error->error) + "\n";
    (void)WriteAll(errFd, message);
    return 1;
}

} // namespace kelvora::calc
