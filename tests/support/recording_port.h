// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A port device that keeps every access in order; status reads are answered by
// a function the test supplies (default: SDA high, nobody acknowledges).

#include "bus/port_device.h"

#include <cstdint>
#include <functional>
#include <vector>

struct PortAccess {
    enum Kind : std::uint8_t { Write, Read } kind;
    int address;
    std::uint8_t value; // written, or answered

    bool operator==(const PortAccess&) const = default;
};

class RecordingPort : public PortDevice {
public:
    using Answer = std::function<std::uint8_t(int address)>;
    // An answer that sees the accesses made before the read.
    using LogAnswer = std::function<std::uint8_t(int address, const std::vector<PortAccess>& log)>;

    explicit RecordingPort(Answer answer = {}) {
        if (answer) {
            answer_ = [answer = std::move(answer)](int address, const std::vector<PortAccess>&) {
                return answer(address);
            };
        }
    }
    explicit RecordingPort(LogAnswer answer) : answer_(std::move(answer)) {}

    void write(int address, std::uint8_t value) override {
        log.push_back({PortAccess::Write, address, value});
    }
    std::uint8_t read(int address) override {
        const std::uint8_t value = answer_ ? answer_(address, log) : 0;
        log.push_back({PortAccess::Read, address, value});
        return value;
    }

    // The values written, in order, without the reads.
    std::vector<std::uint8_t> writes() const {
        std::vector<std::uint8_t> out;
        for (const PortAccess& a : log) {
            if (a.kind == PortAccess::Write) {
                out.push_back(a.value);
            }
        }
        return out;
    }
    std::size_t reads() const {
        std::size_t n = 0;
        for (const PortAccess& a : log) {
            n += a.kind == PortAccess::Read;
        }
        return n;
    }

    std::vector<PortAccess> log;

private:
    LogAnswer answer_;
};
