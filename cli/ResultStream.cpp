// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "cli/ResultStream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "engine/ResultLine.h"

namespace kelvora::calc {

namespace {

// Large enough that the system calls cost nothing next to the work on the
// bytes, small enough that input and output stay in the cache.
constexpr std::size_t kReadSize = std::size_t { 1 } << 18;
constexpr std::size_t kFlushSize = std::size_t { 1 } << 20;

// Result lines made but not yet written, and the writing of them. The engine
// writes the lines straight into the buffer, which grows only for a line
// whose result does not fit in it at all.
class LineWriter {
public:
    explicit LineWriter(int fd)
        : fd_(fd)
        , capacity_(kFlushSize)
        , buffer_(std::make_unique_for_overwrite<char[]>(capacity_))
    {
    }

    // One text, such as an argument or a last line without LF.
    [[nodiscard]] std::optional<IoError> Add(std::string_view text)
    {
        if (auto error = MakeRoom(MaxResultLineSize(text.size()) + 1)) {
            return error;
        }
        char* const end = WriteResultLine(buffer_.get() + size_, text);
        *end = '\n';
        size_ = static_cast<std::size_t>(end + 1 - buffer_.get());
        return std::nullopt;
    }

    // Every line of lines, each of which ends with LF.
    [[nodiscard]] std::optional<IoError> AddLines(std::string_view lines)
    {
        while (!lines.empty()) {
            const auto [consumed, end] = kelvora::WriteResultLines(
                lines, buffer_.get() + size_, buffer_.get() + capacity_);
            size_ = static_cast<std::size_t>(end - buffer_.get());
            lines.remove_prefix(consumed);
            if (!lines.empty()) {
                // The next line's result might not fit in what is left.
                const std::size_t next = lines.find('\n');
                if (auto error = MakeRoom(MaxResultLineSize(next) + 1)) {
                    return error;
                }
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] std::optional<IoError> Flush()
    {
        auto error = WriteAll(fd_, { buffer_.get(), size_ });
        size_ = 0;
        return error;
    }

private:
    // Writes out what is made, and grows the buffer if even an empty one
    // is too small.
    [[nodiscard]] std::optional<IoError> MakeRoom(std::size_t room)
    {
        if (capacity_ - size_ >= room) {
            return std::nullopt;
        }
        if (auto error = Flush()) {
            return error;
        }
        if (capacity_ < room) {
            capacity_ = room;
            buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
        }
        return std::nullopt;
    }

    int fd_;
    std::size_t size_ = 0;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
};

} // namespace

std::optional<IoError> WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return IoError { IoError::Operation::Write, errno };
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::optional<IoError> WriteResultLines(std::span<const std::string_view> texts, int outFd)
{
    LineWriter writer(outFd);
    for (const std::string_view text : texts) {
        if (auto error = writer.Add(text)) {
            return error;
        }
    }
    return writer.Flush();
}

std::optional<IoError> WriteResultLinesOfStream(int inFd, int outFd)
{
    // buffer[lineStart, end) holds the bytes read but not yet made into lines;
    // no LF stands in buffer[lineStart, scanned), so a long line is searched
    // only once however many reads it takes.
    std::size_t capacity = kReadSize;
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t lineStart = 0;
    std::size_t scanned = 0;
    std::size_t end = 0;
    LineWriter writer(outFd);

    for (;;) {
        // The next read may block (a terminal, a pipe), so what is made goes
        // out first: an interactive caller must get each answer at once.
        if (auto error = writer.Flush()) {
            return error;
        }

        if (end == capacity) {
            // Make room behind the unfinished line. Moving it to the front is
            // enough while it fills at most half of the buffer; a longer line
            // doubles the buffer, so each read has at least half of it free
            // and a line of any length costs time linear in its length.
            const std::size_t pending = end - lineStart;
            if (pending > capacity / 2) {
                capacity *= 2;
                auto larger = std::make_unique_for_overwrite<char[]>(capacity);
                std::memcpy(larger.get(), buffer.get() + lineStart, pending);
                buffer = std::move(larger);
            } else {
                std::memmove(buffer.get(), buffer.get() + lineStart, pending);
            }
            scanned -= lineStart;
            end = pending;
            lineStart = 0;
        }

        const ssize_t got = read(inFd, buffer.get() + end, capacity - end);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return IoError { IoError::Operation::Read, errno };
        }
        if (got == 0) {
            break;
        }
        end += static_cast<std::size_t>(got);

        // Every complete line read so far goes in one piece.
        const char* const data = buffer.get();
        const void* const lf = memrchr(data + scanned, '\n', end - scanned);
        if (lf != nullptr) {
            const auto next = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
            if (auto error = writer.AddLines({ data + lineStart, next - lineStart })) {
                return error;
            }
            lineStart = next;
        }
        scanned = end;
    }

    if (lineStart < end) {
        if (auto error = writer.Add({ buffer.get() + lineStart, end - lineStart })) {
            return error;
        }
    }
    return writer.Flush();
}

} // namespace kelvora::calc
