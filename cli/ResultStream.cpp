#include "cli/ResultStream.h"

#include <unistd.h>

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
constexpr std::size_t kFlushSize = std::size_t { 1 } << 18;

// The result lines made so far, written out in large pieces.
class LineWriter {
public:
    explicit LineWriter(int fd)
        : fd_(fd)
    {
        out_.reserve(kFlushSize + 4096);
    }

    void Add(std::string_view text)
    {
        AppendResultLine(out_, text);
        out_.push_back('\n');
    }

    [[nodiscard]] bool Full() const { return out_.size() >= kFlushSize; }

    [[nodiscard]] std::optional<IoError> Flush()
    {
        auto error = WriteAll(fd_, out_);
        out_.clear();
        return error;
    }

private:
    int fd_;
    std::string out_;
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
        writer.Add(text);
        if (writer.Full()) {
            if (auto error = writer.Flush()) {
                return error;
            }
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

        const char* const data = buffer.get();
        while (const void* lf = std::memchr(data + scanned, '\n', end - scanned)) {
            const auto lfAt = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
            writer.Add({ data + lineStart, lfAt - lineStart });
            if (writer.Full()) {
                if (auto error = writer.Flush()) {
                    return error;
                }
            }
            lineStart = lfAt + 1;
            scanned = lineStart;
        }
        scanned = end;
    }

    if (lineStart < end) {
        writer.Add({ buffer.get() + lineStart, end - lineStart });
    }
    return writer.Flush();
}

} // namespace kelvora::calc
