// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Small helpers for the calculator's tests: anonymous files and pipes that
// close themselves, and reading a descriptor to its end.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace kelvora::calc::fixtures {

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd)
        : fd_(fd)
    {
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept
        : fd_(other.fd_)
    {
        other.fd_ = -1;
    }
    Fd& operator=(Fd&&) = delete;
    ~Fd() { Close(); }

    [[nodiscard]] int Get() const { return fd_; }
    void Close()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = -1;
    }
    void Reset(int fd)
    {
        Close();
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

struct Pipe {
    Fd readEnd;
    Fd writeEnd;
};

inline void MakePipe(Pipe& pipe)
{
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    pipe.readEnd.Reset(fds[0]);
    pipe.writeEnd.Reset(fds[1]);
}

// An unnamed temporary file holding bytes, positioned at its start.
inline Fd FileWith(std::string_view bytes)
{
    char name[] = "/tmp/kelvora-calc-test-XXXXXX";
    Fd file(mkostemp(name, O_CLOEXEC));
    unlink(name);
    EXPECT_EQ(write(file.Get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    lseek(file.Get(), 0, SEEK_SET);
    return file;
}

// Everything from the current position of fd to its end (a file: rewinds it
// first; a pipe: until all writers have closed it).
inline std::string ReadToEnd(int fd)
{
    lseek(fd, 0, SEEK_SET);
    std::string bytes;
    char chunk[65536];
    ssize_t got = 0;
    while ((got = read(fd, chunk, sizeof chunk)) > 0) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Reads from a pipe until want bytes have come or nothing comes for a long
// while: a guard against a hanging test, not a time limit on the calculator.
inline std::string ReadAtLeast(int fd, std::size_t want)
{
    std::string bytes;
    char chunk[4096];
    while (bytes.size() < want) {
        pollfd ready { fd, POLLIN, 0 };
        if (poll(&ready, 1, 20000) <= 0) {
            break;
        }
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

} // namespace kelvora::calc::fixtures
