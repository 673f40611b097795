// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Times a click whose name is one long word without spaces, the input that
// a memo can wrap only by breaking the word, against a click whose name
// holds the same letters split into 8-letter words, each into an empty
// results box and painted at once. A memo that breaks a word longer than its
// line anywhere, at a cost that follows the text's length, keeps the one
// within 3 times the other. Then it clicks 20 times with the long word and
// types a key into the birth-date box: the key must arrive (typed, handled
// and painted) within a second, or the window would look frozen.
//
//   kelvora_long_word_bench [--size BYTES] [--clicks N] [--rounds N]
//   kelvora_long_word_bench --paste BYTES
//
// --size is the number of letters (32,767 unless told: the most that an edit
// box holds, so a longer word is cut to that), --clicks the clicks
// before the key (20), --rounds how many clicks of each kind are timed, in
// turns (5); the medians are compared. --paste measures a huge paste
// instead: one word of that many letters put on the clipboard and pasted
// into the empty name box, then one click; it prints what each took and
// what the boxes hold, and judges nothing (run it under timeout(1)). It runs through the test
// driver alone, so on every toolkit: on Qt's offscreen platform unless QT_QPA_PLATFORM says
// otherwise, and as kelvora_long_word_bench.exe under Wine (scripts/wine-env). The ratio is judged
// on the processor time of the thread that runs the window, the key on wall-clock time. Exits 0 on
// PASS, 1 on FAIL, 2 when a click or the key did not reach the window.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/window/ThreadClock.h"
#include "components/TestDriver.h"
#include "components/core/SingleLine.h"
#include "ui/UKelvora.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace drive = kelvora::drive;

constexpr double ratioLimit = 3.0;
constexpr double keyLimitMs = 1000.0;
constexpr std::string_view date = "1990 7 23";

struct TOptions {
    int size = kelvora::rules::DefaultEditLimit;
    int clicks = 20;
    int rounds = 5;
    int paste = 0;
};

bool ParseOptions(int argc, char* argv[], TOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (value <= 0) {
            return false;
        }
        if (option == "--size") {
            options.size = value;
        } else if (option == "--clicks") {
            options.clicks = value;
        } else if (option == "--rounds") {
            options.rounds = value;
        } else if (option == "--paste") {
            options.paste = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

// size letters a to z over and over; with a space after every eighth when
// split, so that both names hold the same letters.
std::string Letters(int size, bool split)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(size) + static_cast<std::size_t>(size) / 8);
    for (int i = 0; i < size; ++i) {
        if (split && i > 0 && i % 8 == 0) {
            text += ' ';
        }
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct TTime {
    double cpuMs = 0;
    double wallMs = 0;
};

// One click with name in an empty results box, and its paint.
TTime TimeClick(kelvora::TfrmMain& form, const std::string& name)
{
    form.Memo1->Lines().Clear();
    form.edtnev->SetText(name);
    drive::ProcessEvents();
    drive::PaintNow(form);
    const double cpuStart = kelvora::bench::ThreadCpuMs();
    const auto start = Clock::now();
    drive::Click(*form.Button1);
    drive::PaintNow(form);
    return { kelvora::bench::ThreadCpuMs() - cpuStart, MsSince(start) };
}

// A paste of one word of size letters into the empty name box, and a click.
int MeasurePaste(kelvora::TfrmMain& form, int size)
{
    const std::string word = Letters(size, false);
    form.Memo1->Lines().Clear();
    form.edtnev->SetText("");
    form.edtnev->SetFocus();
    drive::ProcessEvents();
    std::printf("paste: %d letters into the name box\n", size);
    std::fflush(stdout);
    auto start = Clock::now();
    drive::Paste(*form.edtnev, word);
    drive::PaintNow(form);
    std::printf("  the paste took %.0f ms; the box holds %zu bytes\n", MsSince(start),
        drive::TextOf(*form.edtnev).size());
    std::fflush(stdout);
    start = Clock::now();
    drive::Click(*form.Button1);
    drive::PaintNow(form);
    const std::string results = drive::TextOf(*form.Memo1);
    std::printf("  the click took %.0f ms; the results box holds %d lines, %zu bytes\n",
        MsSince(start), form.Memo1->Lines().Count(), results.size());
    return 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
            "usage: kelvora_long_word_bench [--size BYTES] [--clicks N] "
            "[--rounds N]\n");
        return 2;
    }
    drive::InitTestApplication();
    kelvora::TfrmMain form;
    if (!drive::ShowAndWaitActive(form)) {
        std::fprintf(stderr, "long-word: the window did not become active\n");
        return 2;
    }
    form.edtszul->SetText(date);
    if (options.paste > 0) {
        return MeasurePaste(form, options.paste);
    }
    const std::string word = Letters(options.size, false);
    const std::string words = Letters(options.size, true);

    std::vector<double> wordCpu;
    std::vector<double> wordsCpu;
    std::vector<double> wordWall;
    std::vector<double> wordsWall;
    for (int round = 0; round < options.rounds; ++round) {
        const TTime split = TimeClick(form, words);
        const TTime whole = TimeClick(form, word);
        wordsCpu.push_back(split.cpuMs);
        wordsWall.push_back(split.wallMs);
        wordCpu.push_back(whole.cpuMs);
        wordWall.push_back(whole.wallMs);
        if (form.Memo1->Lines().Count() != 2) {
            std::fprintf(stderr, "long-word: a click appended %d lines, not 2\n",
                form.Memo1->Lines().Count());
            return 2;
        }
    }
    const double ratio = Median(wordCpu) / Median(wordsCpu);

    // A session of clicks with the long word, then one key.
    form.Memo1->Lines().Clear();
    form.edtnev->SetText(word);
    const auto sessionStart = Clock::now();
    for (int i = 0; i < options.clicks; ++i) {
        drive::Click(*form.Button1);
        drive::PaintNow(form);
    }
    const double sessionMs = MsSince(sessionStart);
    const std::size_t dateBefore = drive::TextOf(*form.edtszul).size();
    const auto keyStart = Clock::now();
    drive::ProcessEvents();
    drive::TypeText(*form.edtszul, "x");
    drive::PaintNow(form);
    const double keyMs = MsSince(keyStart);
    if (drive::TextOf(*form.edtszul).size() != dateBefore + 1) {
        std::fprintf(stderr, "long-word: the key did not arrive\n");
        return 2;
    }
    if (form.Memo1->Lines().Count() != 2 * options.clicks) {
        std::fprintf(stderr, "long-word: %d clicks left %d lines, not %d\n", options.clicks,
            form.Memo1->Lines().Count(), 2 * options.clicks);
        return 2;
    }

    const auto verdict = [](bool pass) { return pass ? "PASS" : "FAIL"; };
    std::printf("long word: a click with a name of %d letters into an empty results box, "
                "median of %d\n",
        options.size, options.rounds);
    std::printf("  %-44s %10s %10s\n", "", "cpu ms", "wall ms");
    std::printf(
        "  %-44s %10.1f %10.1f\n", "one word, no spaces", Median(wordCpu), Median(wordWall));
    std::printf("  %-44s %10.1f %10.1f\n", "the same letters in 8-letter words", Median(wordsCpu),
        Median(wordsWall));
    std::printf("  %-44s %10.2f %10.2f  %s (limit %.0f, cpu)\n", "one word / words", ratio,
        Median(wordWall) / Median(wordsWall), verdict(ratio <= ratioLimit), ratioLimit);
    std::printf("  %d clicks with the word took %.0f ms; a key typed after them arrived "
                "in %.1f ms  %s (limit %.0f ms)\n",
        options.clicks, sessionMs, keyMs, verdict(keyMs <= keyLimitMs), keyLimitMs);
    return ratio <= ratioLimit && keyMs <= keyLimitMs ? 0 : 1;
}
