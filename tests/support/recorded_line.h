// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The expected register traffic of bus work: the work runs on a line of its
// own over a recording port and every port access comes back, so a test can
// compare what a transfer or a tool did with the line operations it should
// have made, written out step by step.

#include "bus/adapter_registers.h"
#include "bus/iic_line.h"
#include "bus/port_access.h"
#include "tests/support/recording_port.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

inline constexpr int kTestPort = 0x378;
inline constexpr std::uint8_t kSdaLow = 0x80; // status bit 7: somebody holds SDA low

// Attaches a recording port on port 0x378 for one piece of bus work; the
// device and port base that were there before are back once it goes.
class RecordedLine {
public:
    // `answer`: a RecordingPort::Answer or LogAnswer.
    template <class Answer>
    explicit RecordedLine(Answer answer) : base_(std::exchange(portBase, kTestPort)) {
        auto device = std::make_unique<RecordingPort>(std::move(answer));
        port_ = device.get();
        earlier_ = ExchangePortDevice(std::move(device));
        line_.emplace(kTestPort);
        port_->log.clear(); // the new line's STOP is not the work's
    }
    RecordedLine(const RecordedLine&) = delete;
    RecordedLine& operator=(const RecordedLine&) = delete;
    ~RecordedLine() {
        AttachPortDevice(std::move(earlier_));
        portBase = base_;
    }

    IIC_line& line() { return *line_; }
    const std::vector<PortAccess>& log() const { return port_->log; }
    // One microsecond per port access, like a simulated bus.
    std::chrono::nanoseconds busTime() const {
        return std::chrono::microseconds(static_cast<long>(port_->log.size()));
    }

private:
    int base_;
    RecordingPort* port_;
    std::unique_ptr<PortDevice> earlier_;
    std::optional<IIC_line> line_;
};

// Every port access that `work` makes on a fresh line; status reads are
// answered by `answer`.
template <class Answer>
std::vector<PortAccess> Accesses(const Answer& answer, const std::function<void(IIC_line&)>& work) {
    RecordedLine recorded(answer);
    work(recorded.line());
    return recorded.log();
}

inline RecordingPort::Answer EveryByteAcknowledged() {
    return [](int) { return kSdaLow; };
}
// Every byte acknowledged, and the bus free once a transaction ends: SDA
// reads high right after a STOP (SDA rising while SCL is high), low anywhere
// else.
inline RecordingPort::LogAnswer AcknowledgedAndFreedByStop() {
    return [](int, const std::vector<PortAccess>& log) {
        std::uint8_t last[2] = {0, 0}; // the last two values written, newest first
        int found = 0;
        for (auto it = log.rbegin(); it != log.rend() && found < 2; ++it) {
            if (it->kind == PortAccess::Write) {
                last[found++] = it->value;
            }
        }
        const bool afterStop =
            found == 2 && last[0] == kSclHighSdaHigh && last[1] == kSclHighSdaLow;
        return afterStop ? std::uint8_t{0} : kSdaLow;
    };
}
inline RecordingPort::Answer NobodyAnswers() {
    return [](int) { return std::uint8_t{0}; };
}
// The status reads answered in this order, then `after` for good.
inline RecordingPort::Answer StatusInTurn(std::vector<std::uint8_t> reads, std::uint8_t after) {
    return [reads = std::move(reads), after, next = std::size_t{0}](int) mutable {
        return next < reads.size() ? reads[next++] : after;
    };
}
