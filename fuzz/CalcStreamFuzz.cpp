// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Fuzz target: kelvora-calc's stream of result lines must be the same bytes
// whether its input is a file, read from a given offset in small reads with
// its long lines, or every line, mapped in windows of a few pages and its
// output made in a small buffer, or a pipe, which is read as it comes with
// the sizes of a run. The input's first three bytes choose the offset, the
// reads, the windows, which lines are mapped and the output buffer, so that
// lines, words and blocks cross their edges everywhere; and every line with
// no byte from 0xCC up, which no normalising touches, must get exactly its
// literal result line.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "cli/Composition.h"
#include "cli/ResultStream.h"
#include "engine/tests/LiteralResultLine.h"

namespace {

void Expect(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

std::string ReadAll(int fd)
{
    std::string bytes;
    char chunk[65536];
    ssize_t got = 0;
    while ((got = pread(fd, chunk, sizeof chunk, static_cast<off_t>(bytes.size()))) > 0) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

// The calculator's stream of the input from a memory file, its long lines
// mapped.
std::string Mapped(std::string_view input, std::size_t offset, kelvora::calc::StreamSizes sizes)
{
    const int in = memfd_create("kelvora-fuzz-in", MFD_CLOEXEC);
    const int out = memfd_create("kelvora-fuzz-out", MFD_CLOEXEC);
    Expect(in >= 0 && out >= 0, "no memory file");
    Expect(kelvora::calc::WriteAll(in, input) == std::nullopt, "cannot fill the memory file");
    lseek(in, static_cast<off_t>(offset), SEEK_SET);
    Expect(kelvora::calc::WriteResultLinesOfStream(in, out, sizes) == std::nullopt,
        "the mapped stream failed");
    std::string result = ReadAll(out);
    close(in);
    close(out);
    return result;
}

// The same through a pipe.
std::string Piped(std::string_view input)
{
    int fds[2];
    Expect(pipe2(fds, O_CLOEXEC) == 0, "no pipe");
    const int out = memfd_create("kelvora-fuzz-out", MFD_CLOEXEC);
    std::thread writer([&] {
        (void)kelvora::calc::WriteAll(fds[1], input);
        close(fds[1]);
    });
    Expect(kelvora::calc::WriteResultLinesOfStream(fds[0], out) == std::nullopt,
        "the piped stream failed");
    writer.join();
    close(fds[0]);
    std::string result = ReadAll(out);
    close(out);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    const std::size_t pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    constexpr kelvora::calc::StreamSizes run;
    kelvora::calc::StreamSizes sizes;
    sizes.read = 1U + data[0] % 61U;
    sizes.mapWindow = pageSize * (1U + data[0] % 3U);
    // Every line mapped, lines longer than a read (as in a run), lines from
    // a few bytes on, or none but those of a run's length.
    const std::size_t mapFroms[] = { 0, sizes.read, 1U + data[2] % 97U, run.mapFrom };
    sizes.mapFrom = mapFroms[data[2] % 4U];
    // The least output buffer, 16 bytes, holds a line's end and no more.
    sizes.output = data[2] / 4U % 2U == 0 ? run.output : 16U + data[2] / 8U * 7U;
    const std::string_view file(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::size_t offset = file.empty() ? 0 : (std::size_t { data[1] } * 37) % file.size();
    const std::string_view input = file.substr(offset);

    const std::string piped = Piped(input);
    Expect(Mapped(file, offset, sizes) == piped, "a mapped file differs from a pipe");

    std::string literal;
    std::size_t lineStart = 0;
    bool composable = false;
    while (lineStart < input.size()) {
        std::size_t lf = input.find('\n', lineStart);
        lf = lf == std::string_view::npos ? input.size() : lf;
        const std::string_view line = input.substr(lineStart, lf - lineStart);
        composable = composable || kelvora::calc::FindComposable(line) != line.size();
        literal += kelvora::fixtures::LiteralResultLine(line) + '\n';
        lineStart = lf + 1;
    }
    Expect(composable || piped == literal, "the stream differs from the literal lines");
    return 0;
}
