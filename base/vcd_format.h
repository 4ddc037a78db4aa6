// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a Value Change Dump of the bus lines SCL and SDA, as waveform
// viewers (GTKWave, PulseView) open it and protocol decoders read it, e.g.
//   sigrok-cli -I vcd -i bus.vcd -P i2c:scl=scl:sda=sda
// Whoever writes the file (the simulator's trace, the bus monitor) takes the
// text from here.
//
// The time unit is 100 ns: fine enough to keep apart a line change at the
// start of a port access, a slave's answer 300 ns later and an SDA change
// settling 500 ns later, coarse enough for a decoder that turns the dump into
// samples. A dump ends with a time stamp after the last change, so that a
// decoder also sees the final STOP.

#include <chrono>
#include <string>
#include <string_view>

class VcdFormat {
public:
    static constexpr std::chrono::nanoseconds kUnit{100};
    static constexpr std::chrono::nanoseconds kTail = std::chrono::microseconds(10);

    // The definitions; source names what made the dump (its $version).
    static std::string Header(std::string_view source);

    // Appends the levels at `at`: the first call the levels at the start of
    // the dump, later ones the changes.
    void lines(bool scl, bool sda, std::chrono::nanoseconds at, std::string& out);
    // Appends the closing stamp, kTail after the last change (nothing before
    // the first levels).
    void close(std::string& out);

    bool started() const { return started_; }
    // The levels last given.
    bool scl() const { return scl_; }
    bool sda() const { return sda_; }

private:
    void stamp(std::chrono::nanoseconds at, std::string& out);

    bool started_ = false;
    bool scl_ = true;
    bool sda_ = true;
    long long lastStamp_ = -1;
    std::chrono::nanoseconds last_{0};
};
