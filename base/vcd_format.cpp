// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/vcd_format.h"

#include <algorithm>
#include <charconv>

namespace {
constexpr char kSclId = '!';
constexpr char kSdaId = '"';

void Value(std::string& out, bool level, char id) {
    out += level ? '1' : '0';
    out += id;
    out += '\n';
}
} // namespace

std::string VcdFormat::Header(std::string_view source) {
    std::string header = "$version ";
    header += source;
    header += " $end\n"
              "$timescale 100ns $end\n"
              "$scope module adapter $end\n"
              "$var wire 1 ! scl $end\n"
              "$var wire 1 \" sda $end\n"
              "$upscope $end\n"
              "$enddefinitions $end\n";
    return header;
}

void VcdFormat::stamp(std::chrono::nanoseconds at, std::string& out) {
    // Time never runs backwards in a dump; a change dated before the last
    // stamp (a fault injected out of turn) goes under that stamp.
    const long long t = std::max<long long>(at / kUnit, lastStamp_);
    if (t != lastStamp_) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, t).ptr;
        out += '#';
        out.append(digits, end);
        out += '\n';
        lastStamp_ = t;
    }
    last_ = std::max(last_, at);
}

void VcdFormat::lines(bool scl, bool sda, std::chrono::nanoseconds at, std::string& out) {
    stamp(at, out);
    if (!started_) {
        started_ = true;
        out += "$dumpvars\n";
        Value(out, scl, kSclId);
        Value(out, sda, kSdaId);
        out += "$end\n";
    } else {
        if (scl != scl_) {
            Value(out, scl, kSclId);
        }
        if (sda != sda_) {
            Value(out, sda, kSdaId);
        }
    }
    scl_ = scl;
    sda_ = sda;
}

void VcdFormat::close(std::string& out) {
    if (started_) {
        stamp(last_ + kTail, out);
    }
}
