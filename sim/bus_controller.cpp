// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/bus_controller.h"

#include "bus/adapter_registers.h"

#include <chrono>

BusController::BusController(std::unique_ptr<SimulatedPort> port, int kHz)
    : port_(std::move(port)), kHz_(kHz) {
    setClock(kHz);
}

void BusController::setClock(int kHz) {
    kHz_ = kHz;
    half_ = std::chrono::nanoseconds(500'000 / kHz);
}

void BusController::lines(bool scl, bool sda) {
    const std::uint8_t value =
        scl ? (sda ? kSclHighSdaHigh : kSclHighSdaLow) : (sda ? kSclLowSdaHigh : kSclLowSdaLow);
    port_->write(port_->base(), value);
    // The access itself took kAccessTime; the rest of the half bit passes here.
    if (half_ > SimulatedPort::kAccessTime) {
        port_->wait(half_ - SimulatedPort::kAccessTime);
    }
}

bool BusController::start() {
    if (!sdaHigh()) {
        return false;
    }
    lines(true, true);
    lines(true, false); // SDA falls while SCL is high: START
    lines(false, false);
    return true;
}

void BusController::repeatedStart() {
    lines(false, true);
    lines(true, true);
    lines(true, false); // START while SCL is high
    lines(false, false);
}

void BusController::stop() {
    lines(false, false);
    lines(true, false);
    lines(true, true); // SDA rises while SCL is high: STOP
}

bool BusController::writeByte(std::uint8_t value) {
    for (int bit = 7; bit >= 0; --bit) {
        const bool one = ((value >> bit) & 1) != 0;
        lines(false, one);
        lines(true, one); // the slave samples here
    }
    lines(false, true);
    lines(true, true); // the acknowledge clock: the slave holds SDA low
    const bool acknowledged = !sdaHigh();
    lines(false, true);
    return acknowledged;
}

std::uint8_t BusController::readByte(bool acknowledge) {
    int byte = 0;
    lines(false, true);
    for (int bit = 0; bit < 8; ++bit) {
        lines(true, true);
        byte = (byte << 1) | (sdaHigh() ? 1 : 0);
        lines(false, true);
    }
    lines(false, !acknowledge);
    lines(true, !acknowledge); // the master's acknowledge clock
    lines(false, true);
    return static_cast<std::uint8_t>(byte);
}
