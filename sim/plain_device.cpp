// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/plain_device.h"

// Dropping the R/W bit makes 0x90 and 0x91 both store 0x90, the form address() compares with after
// masking its own argument.
PlainDevice::PlainDevice(std::uint8_t addressByte)
    : addressByte_(static_cast<std::uint8_t>(addressByte & 0xFE)) {}

bool PlainDevice::address(std::uint8_t addressByte, SimTime) {
    return (addressByte & 0xFE) == addressByte_;
}

bool PlainDevice::write(std::uint8_t, SimTime) {
    return false;
}

std::uint8_t PlainDevice::read(SimTime) {
    return 0xFF;
}

void PlainDevice::end(I2cEnding, SimTime) {}
