// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "cli/CommandLine.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "cli/tests/TestFiles.h"
#include "ui/tests/SameLineCases.h"

namespace kelvora::calc {
namespace {

using Action = CalcCommand::Action;
using fixtures::Fd;
using fixtures::FileWith;
using fixtures::MakePipe;
using fixtures::Pipe;
using fixtures::ReadToEnd;

// One row of the parser's table. The test compares texts and badOption in every row, whatever the
// action, so a row for help or a rejected option also demands that texts given before it are
// dropped: "Zorp", "--help" must give no texts.
struct ParseCase {
    std::vector<std::string_view> args;
    Action action;
    std::vector<std::string_view> texts;
    std::string_view badOption;
    const char* why;
};

// The rows fix how ParseArguments reads from left to right: the first option decides the action,
// and the first "--" is consumed and ends the options. In "--", "-x", "--help", "--" the first
// argument disappears and the other three are texts, the second "--" included.
TEST(ParseArguments, OptionsTextsAndTheEndOfOptions)
{
    const ParseCase cases[] = {
        { {}, Action::Calculate, {}, "", "no argument: read standard input" },
        { { "Zorp Quell", "1990 7 23" }, Action::Calculate, { "Zorp Quell", "1990 7 23" }, "",
            "texts in order" },
        { { "" }, Action::Calculate, { "" }, "", "an empty argument is a text" },
        { { "--help" }, Action::ShowHelp, {}, "", "" },
        { { "--version" }, Action::ShowVersion, {}, "", "" },
        { { "Zorp", "--help" }, Action::ShowHelp, {}, "", "options count after texts too" },
        { { "--version", "--help" }, Action::ShowVersion, {}, "", "the first option decides" },
        { { "-x" }, Action::RejectOption, {}, "-x", "" },
        { { "--bogus", "--help" }, Action::RejectOption, {}, "--bogus", "first option decides" },
        { { "-" }, Action::Calculate, { "-" }, "", "a lone dash is a text, not an option" },
        { { "-", "Zorp", "-" }, Action::Calculate, { "-", "Zorp", "-" }, "",
            "lone dashes do not end the options" },
        { { "-", "--help" }, Action::ShowHelp, {}, "", "an option after a lone dash still counts" },
        { { "-", "-x" }, Action::RejectOption, {}, "-x", "" },
        { { "--help=1" }, Action::RejectOption, {}, "--help=1", "no abbreviations or values" },
        { { "--", "-x", "--help", "--" }, Action::Calculate, { "-x", "--help", "--" }, "",
            "after -- everything is a text" },
        { { "Zorp", "--", "-" }, Action::Calculate, { "Zorp", "-" }, "", "" },
        { { "--" }, Action::Calculate, {}, "", "-- alone still reads standard input" },
        { { "a-b", " -x" }, Action::Calculate, { "a-b", " -x" }, "",
            "only a leading dash makes an option" },
    };
    for (const ParseCase& c : cases) {
        const CalcCommand command = ParseArguments(c.args);
        EXPECT_EQ(command.action, c.action) << c.why;
        EXPECT_EQ(command.texts, c.texts) << c.why;
        EXPECT_EQ(command.badOption, c.badOption) << c.why;
    }
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs RunCalc inside the test process with files as its three streams. Unlike a pipe, a file
// needs no reader to drain it while RunCalc writes, so one thread is enough for output of any
// length.
Outcome RunWith(std::vector<std::string_view> args, std::string_view input)
{
    const Fd in = FileWith(input);
    const Fd out = FileWith("");
    const Fd err = FileWith("");
    const int status = RunCalc(args, in.Get(), out.Get(), err.Get());
    return { status, ReadToEnd(out.Get()), ReadToEnd(err.Get()) };
}

constexpr const char* TryHelp = "Try 'kelvora-calc --help' for more information.\n";

TEST(RunCalc, AnswersTheOptionsAndRejectsUnknownOnes)
{
    const Outcome help = RunWith({ "--help" }, "");
    EXPECT_EQ(help.status, 0);
    // Comparing with UsageText() alone would accept any wording, so the next check pins the first
    // line literally.
    EXPECT_EQ(help.out, UsageText());
    EXPECT_TRUE(help.out.starts_with("Usage: kelvora-calc [--] [TEXT]...\n"));
    EXPECT_EQ(help.err, "");

    const Outcome version = RunWith({ "--version" }, "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kelvora-calc " KELVORA_VERSION "\n");
    EXPECT_EQ(version.err, "");

    for (const std::string_view option : { "-x", "--verbose" }) {
        // A text stands before the option and a line waits on standard input. The empty output
        // below shows that neither is answered before the option is rejected.
        const Outcome rejected = RunWith({ "Zorp", option }, "Quell\n");
        EXPECT_EQ(rejected.status, 2) << option;
        EXPECT_EQ(rejected.out, "") << option;
        EXPECT_EQ(
            rejected.err, "kelvora-calc: unknown option '" + std::string(option) + "'\n" + TryHelp)
            << option;
    }
}

TEST(RunCalc, TextsGivenAsArgumentsLeaveStandardInputUnread)
{
    const Outcome outcome = RunWith({ "Zorp Quell", "--", "", "-x" }, "1990 7 23\n");
    EXPECT_EQ(outcome.status, 0);
    // The empty argument keeps its place as a result line with no word and a total of 0. Had
    // standard input been read as well, a line for "1990 7 23" would show up here.
    EXPECT_EQ(outcome.out, "Zorp (3) Quell (4)  Total: 7\n (0)  Total: 0\n-x (6)  Total: 6\n");
    EXPECT_EQ(outcome.err, "");
}

TEST(RunCalc, LoneDashIsTheTextDashNotStandardInput)
{
    const Outcome outcome = RunWith({ "-", "Zorp -" }, "1990 7 23\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "- (0)  Total: 0\nZorp (3) - (0)  Total: 3\n");
    EXPECT_EQ(outcome.err, "");
}

TEST(RunCalc, WithoutTextsValuesEveryLineOfStandardInput)
{
    for (const std::vector<std::string_view>& args :
        { std::vector<std::string_view> {}, std::vector<std::string_view> { "--" } }) {
        // The last input line has no LF, yet its result line must end with one.
        const Outcome outcome = RunWith(args, "Zorp Quell\n1990 7 23");
        EXPECT_EQ(outcome.status, 0);
        // Values are reduced to one digit: 1990 gives 1 + 9 + 9 + 0 = 19, then 10, then 1. The
        // total goes the same way: 1 + 7 + 5 = 13, then 4.
        EXPECT_EQ(outcome.out, "Zorp (3) Quell (4)  Total: 7\n1990 (1) 7 (7) 23 (5)  Total: 4\n");
        EXPECT_EQ(outcome.err, "");
    }
}

// The texts of the table that the window's tests share give the window's
// lines, each as a line of standard input and as an argument.
TEST(RunCalc, GivesTheWindowsLinesForTheSharedTable)
{
    for (const every_surface::SameLineCase& c : every_surface::SameLineCases) {
        // surfaces is a set of bits; rows without the Calculator bit are not meant for this
        // program.
        if ((c.surfaces & every_surface::Calculator) == 0) {
            continue;
        }
        const std::string expected = std::string(c.line) + "\n";
        // The added LF matters for an empty text: without it the input would have no lines and
        // give no output, while the argument below would still give one line.
        const Outcome fromInput = RunWith({}, std::string(c.input) + "\n");
        EXPECT_EQ(fromInput.out, expected) << "standard input: " << c.why;
        // The "--" keeps a text that begins with a dash from being taken as an option.
        const Outcome fromArgument = RunWith({ "--", c.input }, "");
        EXPECT_EQ(fromArgument.out, expected) << "argument: " << c.why;
        // One check covers both runs: with no negative status, the sum is 0 only if both are 0.
        EXPECT_EQ(fromInput.status + fromArgument.status, 0) << c.why;
    }
}

TEST(RunCalc, ReportsReadAndWriteErrorsWithStatusOne)
{
    const Fd full(open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_GE(full.Get(), 0);
    const Fd in = FileWith("Zorp\n");
    const Fd err = FileWith("");
    // This run must come before the one that reads in. It answers its argument and leaves in at
    // its start; at its end, the next run would have nothing to write and so no write error to
    // report.
    EXPECT_EQ(
        RunCalc(std::vector<std::string_view> { "Zorp" }, in.Get(), full.Get(), err.Get()), 1);
    EXPECT_EQ(ReadToEnd(err.Get()), "kelvora-calc: write error: No space left on device\n");

    // A fresh file for each run, so that each message is compared alone.
    const Fd err2 = FileWith("");
    EXPECT_EQ(RunCalc({}, in.Get(), full.Get(), err2.Get()), 1);
    EXPECT_EQ(ReadToEnd(err2.Get()), "kelvora-calc: write error: No space left on device\n");

    // A descriptor open for writing only cannot be read.
    const Fd out = FileWith("");
    const Fd writeOnly(open("/dev/null", O_WRONLY | O_CLOEXEC));
    const Fd err3 = FileWith("");
    EXPECT_EQ(RunCalc({}, writeOnly.Get(), out.Get(), err3.Get()), 1);
    EXPECT_EQ(ReadToEnd(err3.Get()), "kelvora-calc: read error: Bad file descriptor\n");
    EXPECT_EQ(ReadToEnd(out.Get()), "");
}

// The program ignores SIGPIPE while it runs, and so does this test, so that a
// write to a pipe without a reader fails with EPIPE instead of ending it.
TEST(RunCalc, ReaderThatLeftEndsTheRunWithoutAMessage)
{
    // The disposition belongs to the whole process, so it is put back at the end. The checks in
    // the loop are EXPECT, not ASSERT, so a failed one does not return before that.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    for (const std::vector<std::string_view>& args : { std::vector<std::string_view> { "Zorp" },
             std::vector<std::string_view> {}, std::vector<std::string_view> { "--help" } }) {
        Pipe out;
        MakePipe(out);
        // A write fails with EPIPE only once no read end is open, so this must happen before
        // RunCalc starts.
        out.readEnd.Close();
        const Fd in = FileWith("Zorp\n");
        const Fd err = FileWith("");
        // RunCalc only returns this status; raising SIGPIPE is left to main, which is why the test
        // can call it in its own process.
        EXPECT_EQ(RunCalc(args, in.Get(), out.writeEnd.Get(), err.Get()), ReaderLeftStatus);
        EXPECT_EQ(ReadToEnd(err.Get()), "");
    }
    std::signal(SIGPIPE, previous);
}

} // namespace
} // namespace kelvora::calc
