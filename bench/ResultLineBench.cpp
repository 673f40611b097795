// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The speed of the result lines in MiB of input per second, on the shapes that
// the calculator meets: many short names and dates, one long line of short
// words (a pasted list) and one long word (no spaces at all).
//
// ManyLinesAtOnce reaches past the engine's contract into its internals
// (engine/internal/BatchPaths.h, kelvora::engine_internal) to time each batch
// path on its own; the others use the public header alone.
//
//   build/release/bench/kelvora_engine_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ResultLine.h"
#include "engine/internal/BatchPaths.h"

namespace {

// The same pseudo-random texts on every run, so that runs compare.
class Texts {
public:
    std::string Name()
    {
        static const char* const words[] = { "Zorp", "Quell", "Anna", "Kov\u00E1cs", "Istv\u00E1n",
            "Nagy", "Mar\u00EDa", "Szab\u00F3", "J\u00F3zsef", "T\u00F3th", "Erzs\u00E9bet",
            "Horv\u00E1th", "Bal\u00E1zs", "Kiss", "Evelin" };
        std::string name = words[Next() % std::size(words)];
        for (auto more = Next() % 3; more > 0; --more) {
            name += ' ';
            name += words[Next() % std::size(words)];
        }
        return name;
    }

    std::string Date()
    {
        return std::to_string(1900 + Next() % 125) + ' ' + std::to_string(1 + Next() % 12) + ' '
            + std::to_string(1 + Next() % 31);
    }

private:
    std::uint32_t Next()
    {
        state_ = state_ * 1664525U + 1013904223U;
        return state_ >> 8;
    }
    std::uint32_t state_ = 12345;
};

// 4096 names and dates, taking turns.
std::vector<std::string> NamesAndDates()
{
    Texts texts;
    std::vector<std::string> lines;
    for (int i = 0; i < 4096; ++i) {
        lines.push_back(i % 2 == 0 ? texts.Name() : texts.Date());
    }
    return lines;
}

std::int64_t SizeOf(const std::vector<std::string>& lines)
{
    std::int64_t bytes = 0;
    for (const std::string& line : lines) {
        bytes += static_cast<std::int64_t>(line.size());
    }
    return bytes;
}

void ShortNamesAndDates(benchmark::State& state)
{
    const std::vector<std::string> lines = NamesAndDates();
    const std::int64_t bytes = SizeOf(lines);
    for (auto _ : state) {
        for (const std::string& line : lines) {
            benchmark::DoNotOptimize(kelvora::BuildResultLine(line));
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(ShortNamesAndDates);

void AppendShortNamesAndDates(benchmark::State& state)
{
    const std::vector<std::string> lines = NamesAndDates();
    const std::int64_t bytes = SizeOf(lines);
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (const std::string& line : lines) {
            kelvora::AppendResultLine(out, line);
            out.push_back('\n');
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(AppendShortNamesAndDates);

// The calculator's path: a buffer of many lines made into result lines at
// once, by each batch path that this processor can take (0: the byte loop,
// 1: SSE2, 2: AVX2, 3: AVX-512).
void ManyLinesAtOnce(benchmark::State& state)
{
    const auto path = static_cast<kelvora::engine_internal::BatchPath>(state.range(0));
    if (!kelvora::engine_internal::CanTake(path)) {
        state.SkipWithError("this processor cannot take the path");
        return;
    }
    std::string input;
    for (const std::string& line : NamesAndDates()) {
        input += line + '\n';
    }
    std::string out(16 * input.size(), '\0');
    for (auto _ : state) {
        const auto written = kelvora::engine_internal::WriteResultLinesBy(
            path, input, out.data(), out.data() + out.size());
        benchmark::DoNotOptimize(written.end);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
}
BENCHMARK(ManyLinesAtOnce)->DenseRange(0, 3);

void LongLineOfShortWords(benchmark::State& state)
{
    Texts texts;
    std::string line;
    while (line.size() < static_cast<std::size_t>(state.range(0))) {
        line += texts.Name() + ' ';
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(kelvora::BuildResultLine(line));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(LongLineOfShortWords)->Arg(1 << 20)->Arg(16 << 20);

void OneLongWord(benchmark::State& state)
{
    std::string word;
    while (word.size() < static_cast<std::size_t>(state.range(0))) {
        word += "Zorp-Quell.1990";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(kelvora::BuildResultLine(word));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(word.size()));
}
BENCHMARK(OneLongWord)->Arg(1 << 20)->Arg(16 << 20);

} // namespace

BENCHMARK_MAIN();
