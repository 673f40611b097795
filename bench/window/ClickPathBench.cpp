// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Times the window's click path with a full results box: Button1 clicked by
// the test driver (a real mouse click on the real button, the handler, the
// two lines appended to Memo1) and the paint of what the click changed.
//
// The question is whether a click gets slower as the box grows: of a run of
// 20,000 clicks that starts with 100,000 lines in Memo1, the last 1,000
// clicks may take at most 1.5 times the first 1,000. Rather than one run,
// whose first and last blocks lie half a minute apart and so meet different
// loads on a shared machine, it keeps the run's two ends side by side: one
// form filled to 100,000 lines (the first block, up to 102,000), another to
// the 138,000 lines that the run would have reached (the last block, up to
// 140,000), clicked in turns of 50 clicks until each has had its 1,000. A
// third form, its box empty, is clicked in the same turns, and the block at
// 100,000 lines is held to the same 1.5 times its time: a click whose cost
// grew with the box's length would still pass from 100,000 to 140,000 lines
// (at most 1.4 times) but not from an empty box.
//
//   kelvora_click_path_bench [--lines N] [--clicks N] [--block N]
//
// It runs on every toolkit, through the test driver alone: on Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise, and as
// kelvora_click_path_bench.exe under Wine (scripts/wine-env), where
// "--lines 0" starts the run from an empty box as a user's session does.
// The limit is judged on the processor time of the thread that runs the
// windows, the click path's own cost; wall-clock time is printed beside it.
// Exits 0 on PASS, 1 on FAIL, 2 when the clicks did not reach the handler.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "bench/window/ThreadClock.h"
#include "components/TestDriver.h"
#include "engine/ResultLine.h"
#include "ui/UKelvora.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double limit = 1.5;
constexpr int turn = 50;
constexpr std::string_view name = "Zorp Quell";
constexpr std::string_view date = "1990 7 23";

struct TOptions {
    int lines = 100'000;
    int clicks = 20'000;
    int block = 1'000;
};

bool ParseOptions(int argc, char* argv[], TOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (value < 0 || (value == 0 && option != "--lines")) {
            return false;
        }
        if (option == "--lines") {
            options.lines = value;
        } else if (option == "--clicks") {
            options.clicks = value;
        } else if (option == "--block") {
            options.block = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && options.clicks >= 2 * options.block;
}

// One form of the comparison, its box filled to a number of lines, with the
// time its clicks took so far.
struct TSubject {
    std::unique_ptr<kelvora::TfrmMain> form;
    int startLines = 0;
    int clicked = 0;
    double cpuMs = 0;
    double wallMs = 0;
};

bool Prepare(TSubject& subject, int lines)
{
    subject.form = std::make_unique<kelvora::TfrmMain>();
    kelvora::TfrmMain& form = *subject.form;
    if (!kelvora::drive::ShowAndWaitActive(form)) {
        return false;
    }
    form.edtnev->SetText(name);
    form.edtszul->SetText(date);
    // The lines that clicks would have appended, two per click, the fast way.
    form.Memo1->Lines().Clear();
    const std::string nameLine = kelvora::BuildResultLine(name);
    const std::string dateLine = kelvora::BuildResultLine(date);
    for (int i = 0; i < lines; ++i) {
        form.Memo1->Lines().Add(i % 2 == 0 ? nameLine : dateLine);
    }
    kelvora::drive::ProcessEvents();
    subject.startLines = lines;
    return true;
}

// Clicks Button1 count times, each click painted before the next. A toolkit
// may paint a window from a timer a few milliseconds after a change (Qt
// does), so clicks as fast as these would share paints as the timer happens
// to fall; painting after each click what it changed, as happens between a
// user's clicks, keeps every click's paint in its own time.
void Click(TSubject& subject, int count)
{
    const double cpuStart = kelvora::bench::ThreadCpuMs();
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        kelvora::drive::Click(*subject.form->Button1);
        kelvora::drive::PaintNow(*subject.form);
    }
    subject.cpuMs += kelvora::bench::ThreadCpuMs() - cpuStart;
    subject.wallMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    subject.clicked += count;
}

} // namespace

int main(int argc, char* argv[])
{
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
            "usage: kelvora_click_path_bench [--lines N] [--clicks N] [--block N]\n"
            "  (--clicks at least twice --block)\n");
        return 2;
    }

    kelvora::drive::InitTestApplication();
    TSubject empty;
    TSubject first;
    TSubject last;
    if (!Prepare(empty, 0) || !Prepare(first, options.lines)
        || !Prepare(last, options.lines + 2 * (options.clicks - options.block))) {
        std::fprintf(stderr, "click-path: a window did not become active\n");
        return 2;
    }

    for (int done = 0; done < options.block; done += turn) {
        const int count = std::min(turn, options.block - done);
        for (TSubject* subject : { &first, &last, &empty }) {
            Click(*subject, count);
        }
    }

    for (const TSubject* subject : { &empty, &first, &last }) {
        const int expected = subject->startLines + 2 * subject->clicked;
        const int count = subject->form->Memo1->Lines().Count();
        if (count != expected) {
            std::fprintf(stderr, "click-path: Memo1 holds %d lines, not %d\n", count, expected);
            return 2;
        }
    }

    const auto lines = [](const TSubject& subject) {
        return std::to_string(subject.startLines) + " to "
            + std::to_string(subject.startLines + 2 * subject.clicked) + " lines";
    };
    const auto row = [](const std::string& what, const TSubject& subject) {
        std::printf("  %-40s %10.1f %10.1f\n", what.c_str(), subject.cpuMs, subject.wallMs);
    };
    const double ratio = last.cpuMs / first.cpuMs;
    const double fromEmpty = first.cpuMs / empty.cpuMs;
    const auto verdict = [](double value) { return value <= limit ? "PASS" : "FAIL"; };
    std::printf("click path: %d clicks on Button1 per box, two lines each, in turns of %d\n",
        options.block, turn);
    std::printf("  %-40s %10s %10s\n", "", "cpu ms", "wall ms");
    row("first block, " + lines(first), first);
    row("last block, " + lines(last), last);
    row("empty box, " + lines(empty), empty);
    std::printf("  %-40s %10.3f %10.3f  %s (limit %.1f, cpu)\n", "last / first", ratio,
        last.wallMs / first.wallMs, verdict(ratio), limit);
    std::printf("  %-40s %10.3f %10.3f  %s (limit %.1f, cpu)\n", "first / empty box", fromEmpty,
        first.wallMs / empty.wallMs, verdict(fromEmpty), limit);
    return ratio <= limit && fromEmpty <= limit ? 0 : 1;
}
