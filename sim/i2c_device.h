// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a slave on the simulated I2C bus sees. The bus does the bit-level work
// (sampling SDA on SCL rising, driving SDA while SCL is low, acknowledge
// clocks); a device only deals in whole bytes and transaction ends.

#include "sim/sim_time.h"

#include <cstdint>

// How the transaction a device took part in ended.
enum class I2cEnding : std::uint8_t {
    Stop,  // a STOP right after a whole byte and its acknowledge
    Abort, // a START or repeated START, or a STOP in the middle of a byte
};

class I2cDevice {
public:
    virtual ~I2cDevice() = default;

    // The byte after a START or repeated START, R/W bit included. Returning
    // true acknowledges it; the device then takes part in the transaction
    // until the next START or STOP (and gets end() then).
    virtual bool address(std::uint8_t addressByte, SimTime now) = 0;
    // A byte the master wrote after an acknowledged write-form address;
    // true acknowledges it.
    virtual bool write(std::uint8_t value, SimTime now) = 0;
    // The next byte to send after an acknowledged read-form address, asked
    // when the device starts driving it: right after the address, and after
    // each byte the master acknowledged. A NACK from the master asks no more.
    virtual std::uint8_t read(SimTime now) = 0;
    // The transaction this device acknowledged its address in has ended.
    virtual void end(I2cEnding how, SimTime now) = 0;
};
