// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/vcd_trace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t kFlushAt = 64 * 1024;

// Writes all of text; false with errno set on failure.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string WriteError(const std::string& path, int error) {
    return "cannot write the trace file " + path + ": " + std::strerror(error);
}

// Removes the trace file that could not be finished, so that no empty or cut
// dump is left to be taken for a recording; only while the name still stands
// for the file this trace made (not for a link to it, or for a file that has
// taken its place), and never a device or FIFO (/dev/full).
void RemoveUnfinished(const std::string& path, const struct stat& made) {
    struct stat named {};
    if (S_ISREG(made.st_mode) && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == made.st_dev && named.st_ino == made.st_ino) {
        ::unlink(path.c_str());
    }
}

struct stat FileOf(int fd) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        made.st_mode = 0; // nothing to remove
    }
    return made;
}
} // namespace

VcdTraceOpening VcdTrace::Create(const std::string& path) {
    VcdTraceOpening result;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        result.errorNumber = errno;
        result.error =
            "cannot create the trace file " + path + ": " + std::strerror(result.errorNumber);
        return result;
    }
    // The header goes out now: a file that cannot be written (a full disk,
    // /dev/full) is refused before the bus runs.
    if (!WriteAll(fd, VcdFormat::Header("Tirvesk LT simulated adapter"))) {
        result.errorNumber = errno;
        result.error = WriteError(path, errno);
        RemoveUnfinished(path, FileOf(fd));
        ::close(fd);
        return result;
    }
    result.trace.reset(new VcdTrace(path, fd));
    return result;
}

VcdTrace::VcdTrace(std::string path, int fd)
    : path_(std::move(path)), fd_(fd), lastFlush_(std::chrono::steady_clock::now()) {
    buffer_.reserve(kFlushAt + 256);
}

VcdTrace::~VcdTrace() {
    finish();
}

bool VcdTrace::finish() {
    if (!finished_.exchange(true)) {
        format_.close(buffer_);
        flush();
        const struct stat made = FileOf(fd_);
        if (::close(fd_) != 0 && error_.empty()) {
            errorNumber_ = errno;
            error_ = WriteError(path_, errno);
        }
        if (!error_.empty()) {
            RemoveUnfinished(path_, made);
        }
    }
    return error_.empty();
}

void VcdTrace::lines(bool scl, bool sda, SimTime at) {
    if (finished_.load(std::memory_order_relaxed)) {
        return;
    }
    const bool stop = format_.started() && scl && format_.scl() && sda && !format_.sda();
    format_.lines(scl, sda, at, buffer_);
    if (buffer_.size() >= kFlushAt ||
        (stop && std::chrono::steady_clock::now() - lastFlush_ >= kFlushEvery)) {
        flush();
    }
}

void VcdTrace::flush() {
    lastFlush_ = std::chrono::steady_clock::now();
    if (buffer_.empty()) {
        return;
    }
    if (!WriteAll(fd_, buffer_) && error_.empty()) {
        errorNumber_ = errno;
        error_ = WriteError(path_, errno);
    }
    buffer_.clear();
}
