/*
 * Turns a series of SCL and SDA levels into Value Change Dump text, collected in memory and
 * written to the file in large pieces. Create opens the file and the constructor buffers the
 * header; each call of lines() then adds a time stamp when the time has moved on, and the values
 * that changed. The levels and time of the previous call are kept as state, so calls should come
 * in time order. flush() closes the dump with a tail stamp and empties the buffer, and the
 * destructor relies on it. A failed write clears good_ for good, while recording goes on.
 */
#include "bus/vcd_writer.h"

#include <algorithm>
#include <cerrno>

namespace {
constexpr std::size_t kFlushAt = 64 * 1024;
constexpr char kSclId = '!';
constexpr char kSdaId = '"';

// The ids after "wire 1" must stay equal to kSclId and kSdaId, or the changes would refer to
// undeclared signals.
const char kDefinitions[] = "$timescale 100ns $end\n"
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

VcdFileOpening VcdWriter::Create(const std::string& path, const std::string& source) {
    VcdFileOpening result;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        result.error = errno;
        return result;
    }
    result.writer.reset(new VcdWriter(path, std::move(file), source));
    return result;
}

VcdWriter::VcdWriter(std::string path, std::unique_ptr<std::FILE, FileCloser> file,
                     const std::string& source)
    : path_(std::move(path)), file_(std::move(file)) {
    buffer_.reserve(kFlushAt + 256);
    buffer_ += "$version " + source + " $end\n";
    buffer_ += kDefinitions;
}

VcdWriter::~VcdWriter() {
    flush();
}

bool VcdWriter::flush() {
    // The tail is added once per batch of changes: lines() clears ended_, so a second flush
    // without new levels adds nothing. With the last change at 5000 ns, the tail falls at 15000 ns
    // and is written as #150.
    if (started_ && !ended_) {
        ended_ = true;
        stamp(last_ + kTail);
    }
    writeBuffer();
    if (std::fflush(file_.get()) != 0) {
        good_ = false;
    }
    return good_;
}

void VcdWriter::stamp(std::chrono::nanoseconds at) {
    // Time never runs backwards in a dump; a change dated before the last
    // stamp (a fault injected out of turn) goes under that stamp.
    const long long t = std::max<long long>(at / kUnit, lastStamp_);
    // Changes within one 100 ns unit share a stamp. lastStamp_ starts at -1, so even a dump that
    // begins at time 0 gets its #0.
    if (t != lastStamp_) {
        buffer_ += '#';
        buffer_ += std::to_string(t);
        buffer_ += '\n';
        lastStamp_ = t;
    }
    last_ = std::max(last_, at);
}

void VcdWriter::lines(bool scl, bool sda, std::chrono::nanoseconds at) {
    ended_ = false;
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
        writeBuffer();
    }
}

void VcdWriter::writeBuffer() {
    if (buffer_.empty()) {
        return;
    }
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size()) {
        good_ = false;
    }
    buffer_.clear();
}
