#pragma once
// A trace of the bus lines SCL and SDA against virtual time, written as a
// Value Change Dump that waveform viewers (GTKWave, PulseView) open and
// protocol decoders read, e.g.
//   sigrok-cli -I vcd -i bus.vcd -P i2c:scl=scl:sda=sda
//
// The time unit is 100 ns: fine enough to keep apart a line change at the
// start of a port access, a slave's answer 300 ns later and an SDA change
// settling 500 ns later, coarse enough for a decoder that turns the dump into
// samples. The file is written as the bus runs and ends, when the trace is
// destroyed, with a time stamp after the last change, so a decoder also sees
// the final STOP.

#include "sim/i2c_bus.h"

#include <cstdio>
#include <memory>
#include <string>

class VcdTrace;

// Result of creating a trace: the trace, or why there is none.
struct VcdTraceOpening {
    std::unique_ptr<VcdTrace> trace;
    std::string error; // names the file and the reason

    explicit operator bool() const { return trace != nullptr; }
};

class VcdTrace : public I2cBus::Observer {
public:
    static constexpr SimTime kUnit{100};
    static constexpr SimTime kTail = std::chrono::microseconds(10); // after the last change

    // Creates (or truncates) the file and writes the header.
    static VcdTraceOpening Create(const std::string& path);

    VcdTrace(const VcdTrace&) = delete;
    VcdTrace& operator=(const VcdTrace&) = delete;
    ~VcdTrace() override;

    // The first call gives the levels at the start of the dump, later ones the
    // changes.
    void lines(bool scl, bool sda, SimTime at) override;

    const std::string& path() const { return path_; }
    // False once a write to the file failed (disk full, ...).
    bool good() const { return good_; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    VcdTrace(std::string path, std::unique_ptr<std::FILE, FileCloser> file);
    void stamp(SimTime at);
    void flush();

    std::string path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string buffer_;
    bool started_ = false;
    bool scl_ = true;
    bool sda_ = true;
    long long lastStamp_ = -1;
    SimTime last_{0};
    bool good_ = true;
};
