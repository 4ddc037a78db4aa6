// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/chip_socket.h"

// Works out from the time stamp which chip sits in the socket and passes the bus calls on to it.
// Chips are made on demand in inserted(), in order of their number. address() selects a chip for
// the transaction, the later calls reach it only while it is still the inserted one, and end()
// lets go of it.
ChipSocket::ChipSocket(const ChipType& type, std::uint8_t addressByte,
                       std::vector<std::uint8_t> contents, Schedule schedule)
    : type_(type), addressByte_(addressByte), contents_(std::move(contents)),
      schedule_(std::move(schedule)) {}

Eeprom24cxx* ChipSocket::inserted(SimTime now) {
    if (now < schedule_.firstIn) {
        return nullptr;
    }
    const SimTime period = schedule_.in + schedule_.out;
    const SimTime since = now - schedule_.firstIn;
    // With 3 s in and 1 s out, 9 s after firstIn gives chip 2, while 7 s leaves a remainder of 3
    // s: empty.
    const auto number = static_cast<std::size_t>(since / period);
    if (since % period >= schedule_.in) {
        return nullptr;
    }
    // Chips nobody asked for in between are made too, so that index and chip number stay equal.
    while (chips_.size() <= number) {
        chips_.push_back(std::make_unique<Eeprom24cxx>(type_, addressByte_, contents_));
        if (schedule_.prepare) {
            schedule_.prepare(*chips_.back(), static_cast<int>(chips_.size() - 1));
        }
    }
    return chips_[number].get();
}

bool ChipSocket::address(std::uint8_t addressByte, SimTime now) {
    Eeprom24cxx* chip = inserted(now);
    selected_ = chip != nullptr && chip->address(addressByte, now) ? chip : nullptr;
    return selected_ != nullptr;
}

bool ChipSocket::write(std::uint8_t value, SimTime now) {
    return selected_ != nullptr && selected_ == inserted(now) && selected_->write(value, now);
}

std::uint8_t ChipSocket::read(SimTime now) {
    return selected_ != nullptr && selected_ == inserted(now) ? selected_->read(now) : 0xFF;
}

void ChipSocket::end(I2cEnding how, SimTime now) {
    // A chip taken out meanwhile saw no end: its page buffer is lost with it.
    if (selected_ != nullptr && selected_ == inserted(now)) {
        selected_->end(how, now);
    }
    selected_ = nullptr;
}
