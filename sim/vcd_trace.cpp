#include "sim/vcd_trace.h"

#include "sim/stop_signals.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr std::size_t kFlushAt = 64 * 1024;
constexpr char kSclId = '!';
constexpr char kSdaId = '"';

const char kHeader[] = "$version Tirvesk LT simulated adapter $end\n"
                       "$timescale 100ns $end\n"
                       "$scope module adapter $end\n"
                       "$var wire 1 ! scl $end\n"
                       "$var wire 1 \" sda $end\n"
                       "$upscope $end\n"
                       "$enddefinitions $end\n";

void Value(std::string& out, bool level, char id) {
    out += level ? '1' : '0';
    out += id;
    out += '\n';
}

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
    return "Cannot write the trace file \"" + path + "\": " + std::strerror(error);
}
} // namespace

VcdTraceOpening VcdTrace::Create(const std::string& path) {
    VcdTraceOpening result;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        result.error = "Cannot create the trace file \"" + path + "\": " + std::strerror(errno);
        return result;
    }
    // The header goes out now: a file that cannot be written (a full disk,
    // /dev/full) is refused before the bus runs.
    if (!WriteAll(fd, kHeader)) {
        result.error = WriteError(path, errno);
        ::close(fd);
        return result;
    }
    CatchStopSignals();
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
    if (!finished_) {
        finished_ = true;
        if (started_) {
            stamp(last_ + kTail);
        }
        flush();
        if (::close(fd_) != 0 && error_.empty()) {
            error_ = WriteError(path_, errno);
        }
    }
    return error_.empty();
}

void VcdTrace::stamp(SimTime at) {
    // Time never runs backwards in a dump; a change dated before the last
    // stamp (a fault injected out of turn) goes under that stamp.
    const long long t = std::max<long long>(at / kUnit, lastStamp_);
    if (t != lastStamp_) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, t).ptr;
        buffer_ += '#';
        buffer_.append(digits, end);
        buffer_ += '\n';
        lastStamp_ = t;
    }
    last_ = std::max(last_, at);
}

void VcdTrace::lines(bool scl, bool sda, SimTime at) {
    if (finished_) {
        return;
    }
    if (StopSignalCaught()) {
        finish();
        EndAsSignalled();
    }
    if (!started_) {
        started_ = true;
        stamp(at);
        buffer_ += "$dumpvars\n";
        Value(buffer_, scl, kSclId);
        Value(buffer_, sda, kSdaId);
        buffer_ += "$end\n";
    } else {
        stamp(at);
        if (scl != scl_) {
            Value(buffer_, scl, kSclId);
        }
        if (sda != sda_) {
            Value(buffer_, sda, kSdaId);
        }
    }
    const bool stop = scl && scl_ && sda && !sda_;
    scl_ = scl;
    sda_ = sda;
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
        error_ = WriteError(path_, errno);
    }
    buffer_.clear();
}
