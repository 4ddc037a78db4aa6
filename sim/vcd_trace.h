#pragma once
// A trace of the simulated bus lines SCL and SDA against virtual time, written
// as the bus runs into a Value Change Dump (see bus/vcd_writer.h); the file
// ends when the trace is destroyed.

#include "bus/vcd_writer.h"
#include "sim/i2c_bus.h"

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
    static constexpr SimTime kUnit = VcdWriter::kUnit;
    static constexpr SimTime kTail = VcdWriter::kTail;

    // Creates (or truncates) the file and writes the header.
    static VcdTraceOpening Create(const std::string& path);

    void lines(bool scl, bool sda, SimTime at) override { writer_->lines(scl, sda, at); }

    const std::string& path() const { return writer_->path(); }
    // False once a write to the file failed (disk full, ...).
    bool good() const { return writer_->good(); }

private:
    explicit VcdTrace(std::unique_ptr<VcdWriter> writer) : writer_(std::move(writer)) {}

    std::unique_ptr<VcdWriter> writer_;
};
