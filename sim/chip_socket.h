// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A socket on the simulated bus into which chips are put and from which they
// are taken out over time, as a person programming a series does: chip 0 sits
// in it from `firstIn` for `in`, the socket is then empty for `out`, chip 1
// sits in it for `in`, and so on. Each chip is a fresh 24Cxx of the socket's
// type with the given contents; the socket keeps every chip it was given, so
// that a test can look at all of them afterwards. A chip taken out in the
// middle of a transaction answers nothing from then on.

#include "bus/chip_types.h"
#include "sim/eeprom_24cxx.h"
#include "sim/i2c_device.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ChipSocket : public I2cDevice {
public:
    struct Schedule {
        SimTime in = std::chrono::seconds(3);
        SimTime out = std::chrono::seconds(1);
        SimTime firstIn{0};
        // Called on each chip as it is made (chip number from 0): a test
        // makes one of them faulty.
        std::function<void(Eeprom24cxx& chip, int number)> prepare;
    };

    ChipSocket(const ChipType& type, std::uint8_t addressByte, std::vector<std::uint8_t> contents,
               Schedule schedule);

    // The chip in the socket at `now`, or null while it is empty.
    Eeprom24cxx* inserted(SimTime now);
    // Every chip put in until now, in order.
    std::size_t chipCount() const { return chips_.size(); }
    Eeprom24cxx& chip(std::size_t number) { return *chips_[number]; }

    bool address(std::uint8_t addressByte, SimTime now) override;
    bool write(std::uint8_t value, SimTime now) override;
    std::uint8_t read(SimTime now) override;
    void end(I2cEnding how, SimTime now) override;

private:
    ChipType type_;
    std::uint8_t addressByte_;
    std::vector<std::uint8_t> contents_;
    Schedule schedule_;
    std::vector<std::unique_ptr<Eeprom24cxx>> chips_;
    Eeprom24cxx* selected_ = nullptr; // acknowledged the transaction's address
};
