#pragma once
// Runs bus work on a line over a recording port and hands back every port
// access, so a test can compare what a transfer did with the line operations
// it should have made, written out step by step on a second line.

#include "bus/iic_line.h"
#include "bus/port_access.h"
#include "bus/recording_port.h"

#include <chrono>
#include <functional>
#include <vector>

inline constexpr int kTestPort = 0x378;
inline constexpr std::uint8_t kSdaLow = 0x80; // status bit 7: somebody holds SDA low

// Attaches a recording port for one piece of bus work and detaches it after.
class RecordedLine {
public:
    explicit RecordedLine(RecordingPort::Answer answer) {
        portBase = kTestPort;
        auto device = std::make_unique<RecordingPort>(std::move(answer));
        port_ = device.get();
        AttachPortDevice(std::move(device));
    }
    RecordedLine(const RecordedLine&) = delete;
    RecordedLine& operator=(const RecordedLine&) = delete;
    ~RecordedLine() {
        AttachPortDevice(nullptr);
        portBase = 0;
    }

    IIC_line& line() { return line_; }
    const std::vector<PortAccess>& log() const { return port_->log; }
    // One microsecond per port access, like a simulated bus.
    std::chrono::nanoseconds busTime() const {
        return std::chrono::microseconds(static_cast<long>(port_->log.size()));
    }

private:
    RecordingPort* port_;
    IIC_line line_{kTestPort}; // built before the port is attached: its STOP is not recorded
};

// Every port access that `work` makes on a fresh line; status reads are
// answered by `answer`.
inline std::vector<PortAccess> Accesses(const RecordingPort::Answer& answer,
                                        const std::function<void(IIC_line&)>& work) {
    RecordedLine recorded(answer);
    work(recorded.line());
    return recorded.log();
}

inline RecordingPort::Answer EveryByteAcknowledged() {
    return [](int) { return kSdaLow; };
}
inline RecordingPort::Answer NobodyAnswers() {
    return [](int) { return std::uint8_t{0}; };
}
