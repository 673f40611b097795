// Times the window's click path with a full results box: Button1 clicked by
// the test driver (a real mouse click on the real button, the handler, the
// two lines appended to Memo1 and the repaint that follows), in blocks of
// 1,000 clicks. Memo1 is first filled with 100,000 result lines; the last
// block of the run may take at most 1.5 times the first, so a click must not
// get slower as the box grows. It also times a block on an empty box, for
// comparison only.
//
//   kelvora_click_path_bench [--lines N] [--clicks N] [--block N]
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Exits 0 on PASS, 1 on FAIL, 2 when the clicks did not reach the handler.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "components/TestDriver.h"
#include "engine/ResultLine.h"
#include "ui/UKelvora.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double limit = 1.5;

struct TOptions {
    int lines = 100'000;
    int clicks = 20'000;
    int block = 1'000;
};

bool ParseOptions(int argc, char* argv[], TOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (value <= 0) {
            return false;
        }
        if (name == "--lines") {
            options.lines = value;
        } else if (name == "--clicks") {
            options.clicks = value;
        } else if (name == "--block") {
            options.block = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && options.clicks >= 2 * options.block;
}

// Clicks Button1 count times; the milliseconds it took.
double TimeClicks(kelvora::TfrmMain& form, int count)
{
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        kelvora::testing::Click(*form.Button1);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

    kelvora::testing::InitTestApplication();
    kelvora::TfrmMain form;
    if (!kelvora::testing::ShowAndWaitActive(form)) {
        std::fprintf(stderr, "click-path: the window did not become active\n");
        return 2;
    }
    const std::string_view name = "Zorp Quell";
    const std::string_view date = "1990 7 23";
    form.edtnev->SetText(name);
    form.edtszul->SetText(date);

    const double empty = TimeClicks(form, options.block);

    // The box filled with the lines that clicks would have appended, two per
    // click, the fast way; the fill itself is not timed.
    form.Memo1->Lines().Clear();
    const std::string nameLine = kelvora::BuildResultLine(name);
    const std::string dateLine = kelvora::BuildResultLine(date);
    for (int i = 0; i < options.lines; ++i) {
        form.Memo1->Lines().Add(i % 2 == 0 ? nameLine : dateLine);
    }
    kelvora::testing::ProcessEvents();

    const int blocks = options.clicks / options.block;
    double first = 0;
    double last = 0;
    for (int b = 0; b < blocks; ++b) {
        const double took = TimeClicks(form, options.block);
        if (b == 0) {
            first = took;
        }
        last = took;
    }

    const int expected = options.lines + 2 * blocks * options.block;
    const int count = form.Memo1->Lines().Count();
    if (count != expected) {
        std::fprintf(stderr, "click-path: Memo1 holds %d lines, not %d\n", count, expected);
        return 2;
    }

    const double ratio = last / first;
    std::printf("click path: blocks of %d clicks on Button1, two lines each\n", options.block);
    std::printf("  %-44s %9.1f ms\n", "empty box, first block", empty);
    std::printf("  %-44s %9.1f ms\n",
        (std::to_string(options.lines) + " lines, first block").c_str(), first);
    std::printf("  %-44s %9.1f ms\n", (std::to_string(count) + " lines, last block").c_str(), last);
    std::printf("  %-44s %9.3f (limit %.1f)  %s\n", "last / first", ratio, limit,
        ratio <= limit ? "PASS" : "FAIL");
    std::printf("  %-44s %9.3f (for comparison)\n",
        (std::to_string(options.lines) + " lines / empty box").c_str(), first / empty);
    return ratio <= limit ? 0 : 1;
}
