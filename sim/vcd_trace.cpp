#include "sim/vcd_trace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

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
} // namespace

VcdTraceOpening VcdTrace::Create(const std::string& path) {
    VcdTraceOpening result;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        result.error = "Cannot create the trace file \"" + path + "\": " + std::strerror(errno);
        return result;
    }
    result.trace.reset(new VcdTrace(path, std::move(file)));
    return result;
}

VcdTrace::VcdTrace(std::string path, std::unique_ptr<std::FILE, FileCloser> file)
    : path_(std::move(path)), file_(std::move(file)) {
    buffer_.reserve(kFlushAt + 256);
    buffer_ += kHeader;
}

VcdTrace::~VcdTrace() {
    if (started_) {
        stamp(last_ + kTail);
    }
    flush();
    if (std::fflush(file_.get()) != 0) {
        good_ = false;
    }
}

void VcdTrace::stamp(SimTime at) {
    // Time never runs backwards in a dump; a change dated before the last
    // stamp (a fault injected out of turn) goes under that stamp.
    const long long t = std::max<long long>(at / kUnit, lastStamp_);
    if (t != lastStamp_) {
        buffer_ += '#';
        buffer_ += std::to_string(t);
        buffer_ += '\n';
        lastStamp_ = t;
    }
    last_ = std::max(last_, at);
}

void VcdTrace::lines(bool scl, bool sda, SimTime at) {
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
    scl_ = scl;
    sda_ = sda;
    if (buffer_.size() >= kFlushAt) {
        flush();
    }
}

void VcdTrace::flush() {
    if (buffer_.empty()) {
        return;
    }
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size()) {
        good_ = false;
    }
    buffer_.clear();
}
