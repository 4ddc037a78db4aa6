// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The I2C controller inside a simulated kernel adapter or CH341A: a master
// that clocks the simulated bus at a fixed rate, as such a controller does in
// its silicon, through the lines of a simulated adapter (so the same chips,
// faults and trace serve every adapter kind). Each edge takes half a bit
// time of the adapter's virtual clock.

#include "sim/simulated_port.h"

#include <cstdint>
#include <memory>

class BusController {
public:
    // Drives the lines of `port` (the controller owns it) at `kHz`.
    BusController(std::unique_ptr<SimulatedPort> port, int kHz);

    void setClock(int kHz);
    int clockKHz() const { return kHz_; }

    // Idle -> SCL low, SDA low. False, and nothing sent, when the bus is not
    // idle: SDA held low by somebody (the controller's bus timeout).
    bool start();
    // SCL low -> SCL low, SDA low.
    void repeatedStart();
    // SCL low -> idle.
    void stop();
    // SCL low -> SCL low, SDA released: eight bits and the acknowledge clock;
    // whether the slave acknowledged.
    bool writeByte(std::uint8_t value);
    // SCL low -> SCL low: eight bits in, then the master's acknowledge (or not).
    std::uint8_t readByte(bool acknowledge);

    SimulatedPort& port() { return *port_; }
    SimTime now() const { return port_->now(); }

private:
    void lines(bool scl, bool sda);
    bool sdaHigh() { return port_->bus().sda(); }

    std::unique_ptr<SimulatedPort> port_;
    int kHz_;
    SimTime half_;
};
