// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "cli/ResultStream.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cli/Composition.h"
#include "engine/ResultLine.h"

namespace kelvora::calc {

namespace {

// The least output buffer in which a line written in pieces makes
// progress: its total and LF, or a word's entry, at once.
constexpr std::size_t MinOutputSize = 16;

// A full output buffer goes into a regular file in whole blocks of this
// size, each at an offset that is a multiple of it: the page cache takes
// such writes in large pieces, where writes that end anywhere cost about a
// sixth more each byte (the rest of the buffer waits for the next write).
constexpr std::size_t FileBlockSize = std::size_t { 64 } << 10;

// The pipe size asked for when the output is a pipe: large enough that the
// calculator and its reader (sort, grep, awk) need not take turns on every
// 64 KiB, the system's default, and still inside the cache.
constexpr int OutputPipeSize = 1 << 20;

// The window being read, for OnSigbus. Only the thread that reads it sets
// these, between the mapping and the unmapping of the window, and the signal
// comes from that thread's own reads of it.
char* volatile watchedStart = nullptr;
volatile std::size_t watchedSize = 0;
volatile std::size_t pageSize = 4096;
// Set by OnSigbus when the mapped file lost pages under the window: from
// there on it reads as NULs, and has no LF.
volatile sig_atomic_t pagesLost = 0;

// Whether the bytes after the last LF of a mapped window, which is where
// the window was cut (pagesLost), hold no line: nothing but blanks, NULs
// among them, so the file was cut at the start of a line, or inside blanks.
[[nodiscard]] bool HoldsNoLine(std::string_view rest)
{
    return pagesLost != 0 && std::all_of(rest.begin(), rest.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20;
    });
}

// Result lines made but not yet written, and the writing of them. The engine
// writes the lines straight into the buffer; a line whose result is larger
// than all of it goes out in pieces, so the buffer never grows.
class LineWriter {
public:
    LineWriter(int fd, std::size_t size)
        : fd_(fd)
        , capacity_(std::max(size, MinOutputSize))
        , buffer_(std::make_unique_for_overwrite<char[]>(capacity_))
    {
        // A file opened to append (>>) is written at its end, wherever its
        // offset stands. A small buffer (in the tests) takes blocks of a
        // quarter of it, so that a full one always has a block to write.
        struct stat status { };
        if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
            const int flags = fcntl(fd, F_GETFL);
            fileOffset_
                = flags >= 0 && (flags & O_APPEND) != 0 ? status.st_size : lseek(fd, 0, SEEK_CUR);
            blockSize_ = std::min(FileBlockSize, capacity_ / 4);
        }
    }

    // One line without its LF, such as a last line without LF, in NFC.
    [[nodiscard]] std::optional<IoError> Add(std::string_view line)
    {
        return AddComposed(Composed(line, composed_));
    }

    // One line without its LF that FindLineEnd has searched, composed only
    // where it found a byte that may need it.
    [[nodiscard]] std::optional<IoError> AddSearched(std::string_view line, bool composable)
    {
        return composable ? Add(line) : AddComposed(line);
    }

    // Every line of lines, each of which ends with LF, each in NFC. The lines
    // that NFC leaves alone, nearly all, go to the engine many at a time.
    // Should the last LFs be gone (a mapped file that shrank reads as NULs),
    // what follows the last LF left is one last line, if it holds one.
    [[nodiscard]] std::optional<IoError> AddLines(std::string_view lines)
    {
        while (!lines.empty()) {
            const std::size_t composable = FindComposable(lines);
            const std::size_t lineStart = composable == lines.size()
                ? lines.size()
                : lines.substr(0, composable).rfind('\n') + 1;
            if (auto error = AddComposedLines(lines.substr(0, lineStart))) {
                return error;
            }
            lines.remove_prefix(lineStart);
            if (lines.empty()) {
                break;
            }
            if (auto error = AddFirstLine(lines, Composition::Needed)) {
                return error;
            }
        }
        return std::nullopt;
    }

    // Writes out all that is made.
    [[nodiscard]] std::optional<IoError> Flush() { return Write(size_); }

private:
    enum class Composition { Needed, Done };

    // Answers the first line of lines and drops it from them. With no LF
    // left (a mapped file cut short), the rest is the last line, if it holds
    // one.
    [[nodiscard]] std::optional<IoError> AddFirstLine(
        std::string_view& lines, Composition composition)
    {
        const std::size_t lf = lines.find('\n');
        const std::string_view line = lines.substr(0, lf);
        lines.remove_prefix(lf == std::string_view::npos ? lines.size() : lf + 1);
        if (lf == std::string_view::npos && HoldsNoLine(line)) {
            return std::nullopt;
        }
        return composition == Composition::Needed ? Add(line) : AddComposed(line);
    }

    // One line that is in NFC already.
    [[nodiscard]] std::optional<IoError> AddComposed(std::string_view text)
    {
        const std::size_t room = MaxResultLineSize(text.size()) + 1;
        if (room <= capacity_) {
            if (auto error = MakeRoom(room)) {
                return error;
            }
            char* const end = WriteResultLine(buffer_.get() + size_, text);
            *end = '\n';
            size_ = static_cast<std::size_t>(end + 1 - buffer_.get());
            return std::nullopt;
        }
        // The lines before may have filled the buffer to its last byte: the
        // pieces need room to make progress in. One byte is kept for the LF
        // after the last piece.
        if (auto error = MakeRoom(MinOutputSize)) {
            return error;
        }
        ResultLinePieces line(text);
        for (;;) {
            char* const end = line.WriteSome(buffer_.get() + size_, buffer_.get() + capacity_ - 1);
            size_ = static_cast<std::size_t>(end - buffer_.get());
            if (line.Done()) {
                break;
            }
            if (auto error = FlushFull()) {
                return error;
            }
        }
        buffer_[size_++] = '\n';
        return std::nullopt;
    }

    // Every line of lines, each of which ends with LF and is in NFC already.
    [[nodiscard]] std::optional<IoError> AddComposedLines(std::string_view lines)
    {
        while (!lines.empty()) {
            // A line with no LF in a whole buffer's length cannot fit in the
            // buffer: it goes out in pieces at once, rather than after the
            // engine has filled the buffer with it twice in vain.
            if (std::memchr(lines.data(), '\n', std::min(lines.size(), capacity_)) == nullptr) {
                if (auto error = AddFirstLine(lines, Composition::Done)) {
                    return error;
                }
                continue;
            }
            const auto [consumed, end]
                = WriteResultLines(lines, buffer_.get() + size_, buffer_.get() + capacity_);
            size_ = static_cast<std::size_t>(end - buffer_.get());
            lines.remove_prefix(consumed);
            if (lines.empty()) {
                break;
            }
            if (consumed == 0 && size_ == 0) {
                // Even an empty buffer may be too small for the next line.
                if (auto error = AddFirstLine(lines, Composition::Done)) {
                    return error;
                }
            } else if (auto error = consumed == 0 ? Flush() : FlushFull()) {
                // The next line may need all of the buffer.
                return error;
            }
        }
        return std::nullopt;
    }

    // Writes out what is made unless room bytes are free after it, in whole
    // blocks into a file while that leaves room enough.
    [[nodiscard]] std::optional<IoError> MakeRoom(std::size_t room)
    {
        if (capacity_ - size_ >= room) {
            return std::nullopt;
        }
        if (auto error = FlushFull()) {
            return error;
        }
        return capacity_ - size_ >= room ? std::nullopt : Flush();
    }

    // Writes out the full buffer: into a regular file, up to the last end of
    // a block in it, and the rest moves to the front of the buffer.
    [[nodiscard]] std::optional<IoError> FlushFull()
    {
        if (fileOffset_ < 0) {
            return Flush();
        }
        const auto offset = static_cast<std::size_t>(fileOffset_);
        const std::size_t blocksEnd = (offset + size_) / blockSize_ * blockSize_;
        return Write(blocksEnd > offset ? blocksEnd - offset : size_);
    }

    // Writes the first bytes of the buffer, and moves the rest to its front.
    [[nodiscard]] std::optional<IoError> Write(std::size_t bytes)
    {
        auto error = WriteAll(fd_, { buffer_.get(), bytes });
        std::memmove(buffer_.get(), buffer_.get() + bytes, size_ - bytes);
        size_ -= bytes;
        if (fileOffset_ >= 0) {
            fileOffset_ += static_cast<off_t>(bytes);
        }
        return error;
    }

    int fd_;
    std::size_t capacity_;
    // Where the next write goes in a regular file, and the blocks it takes
    // (FileBlockSize); -1 for any other output.
    off_t fileOffset_ = -1;
    std::size_t blockSize_ = 0;
    std::size_t size_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::string composed_; // the NFC of the line in progress, when it differs
};

// The bytes read but not yet made into lines. The memory is mapped for the
// buffer alone, so that it grows for a long line by remapping its pages
// rather than by copying them: a line costs its own size in memory, once.
class InputBuffer {
public:
    InputBuffer() = default;
    InputBuffer(const InputBuffer&) = delete;
    InputBuffer& operator=(const InputBuffer&) = delete;
    ~InputBuffer()
    {
        if (data_ != nullptr) {
            munmap(data_, capacity_);
        }
    }

    [[nodiscard]] char* Data() const { return data_; }
    [[nodiscard]] std::size_t Capacity() const { return capacity_; }

    // Grows the buffer to capacity bytes, keeping what it holds; false when
    // there is no memory for it.
    [[nodiscard]] bool Grow(std::size_t capacity)
    {
        void* const grown = data_ == nullptr
            ? mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
            : mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
        if (grown == MAP_FAILED) {
            return false;
        }
        data_ = static_cast<char*>(grown);
        capacity_ = capacity;
        // A long line fills the buffer once, page by page; in pages of 2 MiB
        // that is a fault for every 2 MiB rather than for every 4 KiB.
        (void)madvise(data_, capacity_, MADV_HUGEPAGE);
        return true;
    }

private:
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
};

// A long line of a regular file is read through a window mapped from it
// (StreamSizes in ResultStream.h). The window starts at the page of the
// line; one that holds no LF grows until it does, so the line is mapped
// whole, once.

// A file that shrinks while it is mapped loses the pages behind its new end,
// and reading one raises SIGBUS. The handler maps zeros over the window from
// that page on and returns, so the read is made again and sees NULs: blanks,
// which end the line in progress as if the file had ended there (which
// read() would have said), with no LF after them, so no line follows it
// (HoldsNoLine). Only a line too long for the output buffer, written in
// pieces, holds the NULs as bytes of its last word: its end was found first. mmap is a plain
// system call with no lock of its own, so the handler may call it; a SIGBUS
// outside the window is not ours and gets the default action.
void OnSigbus(int, siginfo_t* info, void*)
{
    char* const at = static_cast<char*>(info->si_addr);
    char* const start = watchedStart;
    const std::size_t size = watchedSize;
    if (start != nullptr && at >= start && at < start + size) {
        const std::size_t from = static_cast<std::size_t>(at - start) / pageSize * pageSize;
        if (mmap(start + from, size - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
                0)
            != MAP_FAILED) {
            pagesLost = 1;
            return;
        }
    }
    signal(SIGBUS, SIG_DFL);
}

// OnSigbus for as long as this lives; the caller's own handling comes back
// after it.
class SigbusGuard {
public:
    SigbusGuard()
    {
        struct sigaction action { };
        action.sa_sigaction = OnSigbus;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        pagesLost = 0;
        sigaction(SIGBUS, &action, &previous_);
    }
    SigbusGuard(const SigbusGuard&) = delete;
    SigbusGuard& operator=(const SigbusGuard&) = delete;
    ~SigbusGuard() { sigaction(SIGBUS, &previous_, nullptr); }

private:
    struct sigaction previous_ { };
};

// One mapped window of a file, read-only, watched by OnSigbus.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { Unmap(); }

    [[nodiscard]] const char* Data() const { return data_; }
    [[nodiscard]] off_t Offset() const { return offset_; }
    [[nodiscard]] std::size_t Size() const { return size_; }

    // Maps size bytes of fd from offset, a multiple of the page size, in
    // place of what was mapped; false when the file cannot be mapped.
    [[nodiscard]] bool Map(int fd, off_t offset, std::size_t size)
    {
        Unmap();
        void* const mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, offset);
        if (mapped == MAP_FAILED) {
            return false;
        }
        Watch(static_cast<char*>(mapped), offset, size);
        return true;
    }

    // Makes the window size bytes long from the same offset. The pages
    // mapped already stay as they are; the new ones come in as they are read.
    [[nodiscard]] bool Grow(std::size_t size)
    {
        watchedStart = nullptr;
        void* const grown = mremap(data_, size_, size, MREMAP_MAYMOVE);
        if (grown == MAP_FAILED) {
            Watch(data_, offset_, size_);
            return false;
        }
        Watch(static_cast<char*>(grown), offset_, size);
        return true;
    }

private:
    void Watch(char* data, off_t offset, std::size_t size)
    {
        data_ = data;
        offset_ = offset;
        size_ = size;
        watchedSize = size;
        watchedStart = data;
    }

    void Unmap()
    {
        if (data_ != nullptr) {
            watchedStart = nullptr;
            watchedSize = 0;
            munmap(data_, size_);
            data_ = nullptr;
        }
    }

    char* data_ = nullptr;
    off_t offset_ = 0;
    std::size_t size_ = 0;
};

// When fd is a pipe, asks for a pipe of OutputPipeSize bytes, or of the most
// that the system lets an unprivileged process have. The pipe is shared with
// its reader (and any other writer), and a larger one changes only how much
// it holds before a writer waits: every byte comes out once and in order,
// and a write of up to PIPE_BUF bytes stays whole. A pipe that is larger
// already stays as it is, and a refusal (the user's pipes are over their
// quota) leaves the pipe as it was, which still works.
void EnlargeIfPipe(int fd)
{
    struct stat status { };
    if (fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) {
        return;
    }
    int size = OutputPipeSize;
    if (std::FILE* const limit = std::fopen("/proc/sys/fs/pipe-max-size", "re")) {
        int most = 0;
        if (std::fscanf(limit, "%d", &most) == 1 && most > 0 && most < size) {
            size = most;
        }
        std::fclose(limit);
    }
    if (fcntl(fd, F_GETPIPE_SZ) < size) {
        (void)fcntl(fd, F_SETPIPE_SZ, size);
    }
}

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

std::optional<IoError> WriteResultLinesOfTexts(std::span<const std::string_view> texts, int outFd)
{
    // An argument's lines are inputs of their own, cut as standard input's
    // are; an empty argument is one empty line.
    LineWriter writer(outFd, StreamSizes {}.output);
    for (const std::string_view text : texts) {
        const std::size_t complete = text.rfind('\n') + 1;
        if (auto error = writer.AddLines(text.substr(0, complete))) {
            return error;
        }
        if (complete < text.size() || text.empty()) {
            if (auto error = writer.Add(text.substr(complete))) {
                return error;
            }
        }
    }
    return writer.Flush();
}

namespace {

// Answers lines, each of which ends with LF, a stretch of about stretch
// bytes at a time, cut after an LF, as a read() would give them: the engine
// then finds in the cache what the search for bytes to compose has just
// read. A line longer than a stretch goes with all that follows it, which
// saves a search for its end: such a window holds little else.
[[nodiscard]] std::optional<IoError> AddLinesInStretches(
    LineWriter& writer, std::string_view lines, std::size_t stretch)
{
    while (!lines.empty()) {
        std::size_t size = lines.size();
        if (size > stretch) {
            const void* const lf = memrchr(lines.data(), '\n', stretch);
            if (lf != nullptr) {
                size = static_cast<std::size_t>(static_cast<const char*>(lf) - lines.data()) + 1;
            }
        }
        if (auto error = writer.AddLines(lines.substr(0, size))) {
            return error;
        }
        lines.remove_prefix(size);
    }
    return std::nullopt;
}

// Answers the complete lines of one mapped window of the regular file inFd,
// from its offset on: the window is mapWindow bytes, or as many as it takes
// to reach an LF; a first line longer than a read is answered alone. Leaves
// the offset after the last line it answered, where it was when it answered
// none: the file cannot be mapped (such as those of /proc, whose size says
// 0), or has no LF from there to its end.
[[nodiscard]] std::optional<IoError> WriteResultLinesOfMappedWindow(
    int inFd, LineWriter& writer, const StreamSizes& sizes)
{
    struct stat status { };
    off_t lineStart = lseek(inFd, 0, SEEK_CUR);
    if (lineStart < 0) {
        return std::nullopt;
    }
    pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Whole pages, at least one: a window always reaches past the page
    // offset of the line that it starts with.
    const std::size_t mapWindow
        = std::max((sizes.mapWindow + pageSize - 1) / pageSize, std::size_t { 1 }) * pageSize;
    const SigbusGuard guard;
    Window window;
    std::size_t scanned = 0; // the bytes from lineStart on that hold no LF
    bool composable = false; // whether those hold a byte from 0xCC up
    while (fstat(inFd, &status) == 0 && status.st_size - lineStart > static_cast<off_t>(scanned)) {
        if (scanned == 0) {
            const off_t mapStart = lineStart - lineStart % static_cast<off_t>(pageSize);
            if (!window.Map(inFd, mapStart,
                    std::min(mapWindow, static_cast<std::size_t>(status.st_size - mapStart)))) {
                break;
            }
        } else if (!window.Grow(std::min(2 * window.Size(),
                       static_cast<std::size_t>(status.st_size - window.Offset())))) {
            break;
        }
        const char* const data = window.Data() + (lineStart - window.Offset());
        const std::size_t bytes
            = window.Size() - static_cast<std::size_t>(lineStart - window.Offset());
        // The first line's end, found by the one pass that also tells
        // whether it needs composing; short lines stop it at once.
        const LineEnd end = FindLineEnd({ data + scanned, bytes - scanned });
        composable = composable || end.composable;
        if (end.lf == bytes - scanned) {
            scanned = bytes;
            continue;
        }
        if (scanned + end.lf >= sizes.read) {
            // A line longer than a read, which is what is mapped unless every
            // line is, is answered by itself, so that nothing searches it
            // again. What follows it goes into the next window.
            const std::size_t length = scanned + end.lf;
            if (auto error = writer.AddSearched({ data, length }, composable)) {
                return error;
            }
            lineStart += static_cast<off_t>(length + 1);
            break;
        }
        const void* const lf = memrchr(data, '\n', bytes);
        if (lf == nullptr) {
            // The file shrank between the two searches: its lost pages read
            // as NULs now. What is left is read as usual.
            break;
        }
        const auto complete = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
        if (auto error = AddLinesInStretches(writer, { data, complete }, sizes.read)) {
            return error;
        }
        lineStart += static_cast<off_t>(complete);
        break;
    }
    (void)lseek(inFd, lineStart, SEEK_SET);
    return std::nullopt;
}

// A line of a regular file with mapFrom bytes or more pending is mapped
// rather than read on into a buffer that grows for it: the file goes back to
// the line's start, the pending bytes before where it was, and one mapped
// window is answered from there. Tells whether that answered a line; when it
// did not, the file is where it was.
struct LongLineMapped {
    bool answered;
    std::optional<IoError> error;
};

LongLineMapped MapFromLineStart(
    int inFd, std::size_t pending, LineWriter& writer, const StreamSizes& sizes)
{
    const off_t at = lseek(inFd, 0, SEEK_CUR);
    const off_t from = at - static_cast<off_t>(pending);
    if (at < 0 || from < 0 || lseek(inFd, from, SEEK_SET) != from) {
        return { false, std::nullopt };
    }
    if (auto error = WriteResultLinesOfMappedWindow(inFd, writer, sizes)) {
        return { true, error };
    }
    if (lseek(inFd, 0, SEEK_CUR) != from) {
        return { true, std::nullopt };
    }
    (void)lseek(inFd, at, SEEK_SET);
    return { false, std::nullopt };
}

} // namespace

std::optional<IoError> WriteResultLinesOfStream(int inFd, int outFd, const StreamSizes sizes)
{
    LineWriter writer(outFd, sizes.output);
    EnlargeIfPipe(outFd);
    struct stat status { };
    // A regular file never keeps a read waiting, and may be mapped.
    const bool regular = fstat(inFd, &status) == 0 && S_ISREG(status.st_mode);
    bool mapLines = regular;

    // buffer[lineStart, end) holds the bytes read but not yet made into lines;
    // no LF stands in buffer[lineStart, scanned), so a long line is searched
    // only once however many reads it takes.
    InputBuffer buffer;
    if (!buffer.Grow(2 * sizes.read)) {
        return IoError { IoError::Operation::Read, ENOMEM };
    }
    std::size_t lineStart = 0;
    std::size_t scanned = 0;
    std::size_t end = 0;

    for (;;) {
        // A read that may block (a terminal, a pipe) waits until what is
        // made has gone out: an interactive caller must get each answer at
        // once. From a regular file the output goes when the buffer is full.
        if (!regular) {
            if (auto error = writer.Flush()) {
                return error;
            }
        }

        const std::size_t pending = end - lineStart;
        if (mapLines && pending >= sizes.mapFrom) {
            const auto [answered, error] = MapFromLineStart(inFd, pending, writer, sizes);
            if (error) {
                return error;
            }
            if (answered) {
                lineStart = scanned = end = 0;
                continue;
            }
            // Nothing to map, or no LF up to the end: the rest is read.
            mapLines = false;
        }

        if (buffer.Capacity() - end < sizes.read) {
            // Make room behind the unfinished line. Moving it to the front is
            // enough while it fills at most half of the buffer; a longer line
            // doubles the buffer, so each read has at least half of it free
            // and a line of any length costs time linear in its length.
            if (pending <= buffer.Capacity() / 2) {
                std::memmove(buffer.Data(), buffer.Data() + lineStart, pending);
                scanned -= lineStart;
                end = pending;
                lineStart = 0;
            } else if (!buffer.Grow(2 * buffer.Capacity())) {
                return IoError { IoError::Operation::Read, ENOMEM };
            }
        }

        const ssize_t got = read(inFd, buffer.Data() + end, sizes.read);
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
        const char* const data = buffer.Data();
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
        if (auto error = writer.Add({ buffer.Data() + lineStart, end - lineStart })) {
            return error;
        }
    }
    return writer.Flush();
}

} // namespace kelvora::calc
