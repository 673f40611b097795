// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The built kelvora-calc run as a process: what only the real standard
// streams show (pipes, a full disk, a closed or abandoned standard output).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "cli/ResultStream.h"
#include "cli/tests/TestFiles.h"
#include "engine/ResultLine.h"

extern char** environ;

namespace kelvora::calc {
namespace {

using fixtures::Fd;
using fixtures::FileWith;
using fixtures::MakePipe;
using fixtures::Pipe;
using fixtures::ReadAtLeast;
using fixtures::ReadToEnd;

constexpr int Closed = -1;

// Starts kelvora-calc with args and the given descriptors as its standard
// streams (Closed: not open at all), and with attributes when given; returns
// its process id.
pid_t Spawn(const std::vector<std::string>& args, int in, int out, int err,
    const posix_spawnattr_t* attributes = nullptr)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int targets[] = { STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO };
    const int sources[] = { in, out, err };
    for (int i = 0; i < 3; ++i) {
        if (sources[i] == Closed) {
            posix_spawn_file_actions_addclose(&actions, targets[i]);
        } else {
            posix_spawn_file_actions_adddup2(&actions, sources[i], targets[i]);
        }
    }
    std::vector<char*> argv { const_cast<char*>(KELVORA_CALC_PATH) };
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, KELVORA_CALC_PATH, &actions, attributes, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The status that waitpid reports for pid.
int WaitStatus(pid_t pid)
{
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
}

int ExitStatus(pid_t pid)
{
    const int status = WaitStatus(pid);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    return WEXITSTATUS(status);
}

// Whether status is that of a process that SIGPIPE ended.
::testing::AssertionResult EndedBySigpipe(int status)
{
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) {
        return ::testing::AssertionSuccess();
    }
    if (WIFSIGNALED(status)) {
        return ::testing::AssertionFailure() << "ended by signal " << WTERMSIG(status);
    }
    return ::testing::AssertionFailure() << "exited with status " << WEXITSTATUS(status);
}

TEST(CalcProgram, AnswersTheFirstLineWhileTheInputIsStillOpen)
{
    Pipe in;
    Pipe out;
    MakePipe(in);
    MakePipe(out);
    const Fd err = FileWith("");
    const pid_t pid = Spawn({}, in.readEnd.Get(), out.writeEnd.Get(), err.Get());
    in.readEnd.Close();
    out.writeEnd.Close();

    const std::string first = "Zorp (3) Quell (4)  Total: 7\n";
    ASSERT_EQ(WriteAll(in.writeEnd.Get(), "Zorp Quell\n"), std::nullopt);
    EXPECT_EQ(ReadAtLeast(out.readEnd.Get(), first.size()), first);

    ASSERT_EQ(WriteAll(in.writeEnd.Get(), "1990 7 23"), std::nullopt);
    in.writeEnd.Close();
    EXPECT_EQ(ReadToEnd(out.readEnd.Get()), "1990 (1) 7 (7) 23 (5)  Total: 4\n");
    EXPECT_EQ(ExitStatus(pid), 0);
    EXPECT_EQ(ReadToEnd(err.Get()), "");
}

// Runs the calculator on one line into out's write end, which it closes,
// and returns the size of the pipe after it.
int PipeSizeAfterALine(Pipe& out)
{
    const Fd in = FileWith("Zorp Quell\n");
    const Fd err = FileWith("");
    const pid_t pid = Spawn({}, in.Get(), out.writeEnd.Get(), err.Get());
    out.writeEnd.Close();
    EXPECT_EQ(ReadToEnd(out.readEnd.Get()), "Zorp (3) Quell (4)  Total: 7\n");
    EXPECT_EQ(ExitStatus(pid), 0);
    return fcntl(out.readEnd.Get(), F_GETPIPE_SZ);
}

// A reader such as sort gets the output through a pipe: the calculator asks
// for a larger one than the system's default, up to what the system allows.
TEST(CalcProgram, EnlargesAPipeThatItWritesTo)
{
    Pipe out;
    MakePipe(out);
    const int before = fcntl(out.readEnd.Get(), F_GETPIPE_SZ);
    const int after = PipeSizeAfterALine(out);

    int most = 0;
    if (std::FILE* const limit = std::fopen("/proc/sys/fs/pipe-max-size", "re")) {
        EXPECT_EQ(std::fscanf(limit, "%d", &most), 1);
        std::fclose(limit);
    }
    EXPECT_EQ(after, std::max(before, std::min(most, 1 << 20)));
}

// The pipe is the reader's too, and whoever made it larger than the
// calculator would ask for had reason to: it is never made smaller.
TEST(CalcProgram, LeavesALargerPipeAsLargeAsItIs)
{
    Pipe out;
    MakePipe(out);
    // More than the calculator asks for, and more than an unprivileged
    // process may ask for: only a privileged test can make it.
    constexpr int larger = 4 << 20;
    if (fcntl(out.readEnd.Get(), F_SETPIPE_SZ, larger) != larger) {
        GTEST_SKIP() << "this process may not make a pipe of 4 MiB";
    }
    EXPECT_EQ(PipeSizeAfterALine(out), larger);
}

struct FailureCase {
    std::vector<std::string> args;
    const char* why;
};

const FailureCase WriteCases[] = {
    { { "Zorp Quell" }, "a text argument" },
    { {}, "standard input" },
    { { "--version" }, "the version" },
};

TEST(CalcProgram, FullDiskIsAWriteError)
{
    const Fd full(open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_GE(full.Get(), 0);
    for (const FailureCase& c : WriteCases) {
        const Fd in = FileWith("Zorp Quell\n");
        const Fd err = FileWith("");
        EXPECT_EQ(ExitStatus(Spawn(c.args, in.Get(), full.Get(), err.Get())), 1) << c.why;
        EXPECT_EQ(ReadToEnd(err.Get()), "kelvora-calc: write error: No space left on device\n")
            << c.why;
    }
}

TEST(CalcProgram, ClosedStandardOutputIsAWriteError)
{
    for (const FailureCase& c : WriteCases) {
        const Fd in = FileWith("Zorp Quell\n");
        const Fd err = FileWith("");
        EXPECT_EQ(ExitStatus(Spawn(c.args, in.Get(), Closed, err.Get())), 1) << c.why;
        EXPECT_EQ(ReadToEnd(err.Get()), "kelvora-calc: write error: Bad file descriptor\n")
            << c.why;
    }
    // With nothing to write there is nothing to lose.
    const Fd empty = FileWith("");
    const Fd err = FileWith("");
    EXPECT_EQ(ExitStatus(Spawn({}, empty.Get(), Closed, err.Get())), 0);
    EXPECT_EQ(ReadToEnd(err.Get()), "");
}

// A reader that stops early (head -1) is no error: the calculator ends as
// other tools do, by SIGPIPE and without a message, whatever its caller left
// SIGPIPE as. A caller that ignores it passes that on through exec, and one
// that blocks it passes on the mask.
TEST(CalcProgram, ReaderThatLeftEndsItBySigpipeWithoutAMessage)
{
    enum class Caller { Default, Ignores, Blocks };
    for (const Caller caller : { Caller::Default, Caller::Ignores, Caller::Blocks }) {
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        if (caller == Caller::Blocks) {
            sigset_t pipeOnly;
            sigemptyset(&pipeOnly);
            sigaddset(&pipeOnly, SIGPIPE);
            posix_spawnattr_setsigmask(&attributes, &pipeOnly);
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        }
        const auto previous = std::signal(SIGPIPE, caller == Caller::Ignores ? SIG_IGN : SIG_DFL);
        for (const FailureCase& c : WriteCases) {
            Pipe out;
            MakePipe(out);
            out.readEnd.Close();
            const Fd in = FileWith("Zorp Quell\n");
            const Fd err = FileWith("");
            const pid_t pid = Spawn(c.args, in.Get(), out.writeEnd.Get(), err.Get(), &attributes);
            EXPECT_TRUE(EndedBySigpipe(WaitStatus(pid)))
                << c.why << ", caller " << static_cast<int>(caller);
            EXPECT_EQ(ReadToEnd(err.Get()), "") << c.why << ", caller " << static_cast<int>(caller);
        }
        std::signal(SIGPIPE, previous);
        posix_spawnattr_destroy(&attributes);
    }
}

// The same in the middle of a stream: the reader takes the first line of a
// large input and goes.
TEST(CalcProgram, ReaderThatTakesTheFirstLineOfALargeInputAndGoes)
{
    std::string input;
    for (int i = 0; i < 1 << 16; ++i) {
        input += "Zorp Quell 1990 7 23\n";
    }
    const Fd in = FileWith(input);
    Pipe out;
    MakePipe(out);
    const Fd err = FileWith("");
    const pid_t pid = Spawn({}, in.Get(), out.writeEnd.Get(), err.Get());
    out.writeEnd.Close();

    const std::string first = "Zorp (3) Quell (4) 1990 (1) 7 (7) 23 (5)  Total: 2\n";
    EXPECT_EQ(ReadAtLeast(out.readEnd.Get(), first.size()).substr(0, first.size()), first);
    out.readEnd.Close();
    EXPECT_TRUE(EndedBySigpipe(WaitStatus(pid)));
    EXPECT_EQ(ReadToEnd(err.Get()), "");
}

// A file that changes while it is read: the calculator is held up on a full
// pipe in the middle of its input while the test cuts the file short or adds
// to it. Cut short, it must not crash (a mapped file raises SIGBUS for the
// pages it lost) and answers every line it read; grown, it answers the new
// lines too. The program reads these short lines; the calculator's own loop,
// run in this process, maps every line in windows, so that the file changes
// under a window.
enum class Reader { Program, MappingEveryLine };

class ChangingFile : public ::testing::TestWithParam<Reader> {
protected:
    static std::string Input(std::vector<std::string>& expected)
    {
        std::string input;
        for (int i = 0; input.size() < (std::size_t { 24 } << 20); ++i) {
            const std::string line = "Zorp Quell " + std::to_string(i);
            input += line + '\n';
            expected.push_back(BuildResultLine(line) + '\n');
        }
        return input;
    }

    void SetUp() override
    {
        MakePipe(out_);
        if (GetParam() == Reader::Program) {
            pid_ = Spawn({}, file_.Get(), out_.writeEnd.Get(), err_.Get());
            out_.writeEnd.Close();
        } else {
            calculator_ = std::thread([this] {
                error_ = WriteResultLinesOfStream(
                    file_.Get(), out_.writeEnd.Get(), { .mapFrom = 0, .mapWindow = 8 << 20 });
                out_.writeEnd.Close();
            });
        }
        // The first answers have come, and the rest wait on the pipe.
        const std::string first = ReadAtLeast(out_.readEnd.Get(), 4096);
        ASSERT_EQ(first.substr(0, expected_[0].size()), expected_[0]);
        received_ = first;
    }

    // The rest of the output, and the calculator's end.
    void Finish()
    {
        received_ += ReadToEnd(out_.readEnd.Get());
        if (GetParam() == Reader::Program) {
            EXPECT_EQ(ExitStatus(pid_), 0);
            EXPECT_EQ(ReadToEnd(err_.Get()), "");
        } else {
            calculator_.join();
            EXPECT_EQ(error_, std::nullopt);
        }
    }

    void TearDown() override
    {
        if (calculator_.joinable()) {
            out_.readEnd.Close();
            calculator_.join();
        }
    }

    std::vector<std::string> expected_;
    std::string input_ = Input(expected_);
    Fd file_ = FileWith(input_);
    Pipe out_;
    Fd err_ = FileWith("");
    pid_t pid_ = -1;
    std::thread calculator_;
    std::optional<IoError> error_;
    std::string received_;
};

INSTANTIATE_TEST_SUITE_P(Readers, ChangingFile,
    ::testing::Values(Reader::Program, Reader::MappingEveryLine),
    [](const ::testing::TestParamInfo<Reader>& reader) {
        return reader.param == Reader::Program ? "Program" : "MappingEveryLine";
    });

TEST_P(ChangingFile, CutShortWhileReadItAnswersWhatItRead)
{
    ASSERT_EQ(ftruncate(file_.Get(), 3 << 20), 0);
    Finish();
    // Every line but the last is the answer to a line of the file, in order;
    // the last may be that of a line cut short.
    std::size_t at = 0;
    std::size_t line = 0;
    for (std::size_t lf = received_.find('\n'); lf != std::string::npos;
         lf = received_.find('\n', at)) {
        const std::string got = received_.substr(at, lf + 1 - at);
        at = lf + 1;
        if (at < received_.size()) {
            ASSERT_LT(line, expected_.size());
            ASSERT_EQ(got, expected_[line]) << "line " << line;
        } else {
            EXPECT_TRUE(got.find("Total: ") != std::string::npos) << got;
        }
        ++line;
    }
    EXPECT_EQ(at, received_.size()) << "the output ends with a whole line";
    EXPECT_GE(line, std::size_t { 100000 }) << "the lines of the first 3 MiB are answered";
}

TEST_P(ChangingFile, GrownWhileReadItAnswersTheNewLinesToo)
{
    std::string more;
    for (int i = 0; i < 100000; ++i) {
        more += "Quell " + std::to_string(i) + '\n';
        expected_.push_back(BuildResultLine("Quell " + std::to_string(i)) + '\n');
    }
    ASSERT_EQ(pwrite(file_.Get(), more.data(), more.size(), static_cast<off_t>(input_.size())),
        static_cast<ssize_t>(more.size()));
    Finish();
    std::string all;
    for (const std::string& line : expected_) {
        all += line;
    }
    EXPECT_TRUE(received_ == all);
}

// A long line is mapped rather than read; cut short under it, the file
// loses pages the calculator still reads (SIGBUS), and they read as NULs:
// blanks and bytes of the line's last word, which ends the output.
TEST(CalcProgram, AFileCutShortUnderALongLineItMapsEndsItsOutputWithThatLine)
{
    std::string input;
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        input += "Zorp Quell " + std::to_string(i) + '\n';
        expected += BuildResultLine("Zorp Quell " + std::to_string(i)) + '\n';
    }
    std::string longLine;
    while (longLine.size() < (std::size_t { 24 } << 20)) {
        longLine += "Quell 1990 ";
    }
    input += longLine + "\nZorp\n";
    const std::string longStart = BuildResultLine(longLine).substr(0, 100000);

    const Fd file = FileWith(input);
    Pipe out;
    MakePipe(out);
    const Fd err = FileWith("");
    const pid_t pid = Spawn({}, file.Get(), out.writeEnd.Get(), err.Get());
    out.writeEnd.Close();
    std::string received = ReadAtLeast(out.readEnd.Get(), expected.size() + longStart.size());
    ASSERT_EQ(ftruncate(file.Get(), 8 << 20), 0);
    received += ReadToEnd(out.readEnd.Get());
    EXPECT_EQ(ExitStatus(pid), 0);
    EXPECT_EQ(ReadToEnd(err.Get()), "");

    ASSERT_GT(received.size(), expected.size() + longStart.size());
    EXPECT_EQ(received.substr(0, expected.size()), expected);
    const std::string lastLine = received.substr(expected.size());
    EXPECT_EQ(lastLine.substr(0, longStart.size()), longStart);
    EXPECT_EQ(lastLine.find('\n'), lastLine.size() - 1) << "one line, the last";
    EXPECT_TRUE(lastLine.find(" (", lastLine.size() - 20) != std::string::npos)
        << "ends with a total";
}

TEST(CalcProgram, ExitStatusOfOptions)
{
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        { { "--version" }, 0, "kelvora-calc " KELVORA_VERSION "\n" },
        { { "--", "-x" }, 0, "-x (6)  Total: 6\n" },
        { { "-x" }, 2, "" },
        { { "-" }, 0, "- (0)  Total: 0\n" },
        { { "Zorp\nQuell", "x" }, 0, "Zorp (3)  Total: 3\nQuell (4)  Total: 4\nx (6)  Total: 6\n" },
    };
    for (const auto& c : cases) {
        const Fd in = FileWith("");
        const Fd out = FileWith("");
        const Fd err = FileWith("");
        EXPECT_EQ(ExitStatus(Spawn(c.args, in.Get(), out.Get(), err.Get())), c.status);
        EXPECT_EQ(ReadToEnd(out.Get()), c.out);
    }
}

} // namespace
} // namespace kelvora::calc
