// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/i2c_line_reader.h"

void I2cLineReader::reset(bool scl, bool sda) {
    *this = I2cLineReader();
    scl_ = scl;
    sda_ = sda;
}

I2cLineReader::Step I2cLineReader::scl(bool high) {
    if (high == scl_) {
        return Step::None;
    }
    scl_ = high;
    if (state_ == State::Idle) {
        return Step::None;
    }
    if (!high) {
        endedClock_ = clock_;
        if (clock_ == 9) {
            // The acknowledge clock is over: the next byte is data.
            state_ = State::Data;
            clock_ = 0;
            byte_ = 0;
        }
        return Step::ClockEnd;
    }
    ++clock_;
    if (clock_ <= 8) {
        byte_ = static_cast<std::uint8_t>((byte_ << 1) | (sda_ ? 1 : 0));
        return Step::Bit;
    }
    acknowledged_ = !sda_;
    return Step::Acknowledge;
}

I2cLineReader::Step I2cLineReader::sda(bool high) {
    if (high == sda_) {
        return Step::None;
    }
    sda_ = high;
    if (!scl_) {
        return Step::None; // data moves while SCL is low
    }
    return condition(high);
}

I2cLineReader::Step I2cLineReader::condition(bool rising) {
    const State was = state_;
    cutClocks_ = clock_;
    cutByte_ = byte_;
    clock_ = 0;
    byte_ = 0;
    if (rising) {
        state_ = State::Idle;
        return was == State::Idle ? Step::IdleStop : Step::Stop;
    }
    state_ = State::Address;
    return was == State::Idle ? Step::Start : Step::RepeatedStart;
}
