// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Another I2C device on the bus: it acknowledges its address byte, in write
// and read form, and nothing else. Reads from it give 0xFF (it never drives
// SDA low while sending).

#include "sim/i2c_device.h"

class PlainDevice : public I2cDevice {
public:
    // addressByte: the write-form device byte it answers (R/W bit ignored).
    explicit PlainDevice(std::uint8_t addressByte);

    std::uint8_t addressByte() const { return addressByte_; }

    bool address(std::uint8_t addressByte, SimTime now) override;
    bool write(std::uint8_t value, SimTime now) override;
    std::uint8_t read(SimTime now) override;
    void end(I2cEnding how, SimTime now) override;

private:
    std::uint8_t addressByte_;
};
