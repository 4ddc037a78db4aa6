// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/i2c_bus.h"

I2cDevice& I2cBus::add(std::unique_ptr<I2cDevice> device) {
    slaves_.push_back(Slave{std::move(device)});
    return *slaves_.back().device;
}

void I2cBus::setScl(bool high, SimTime at) {
    if (high == scl_) {
        return;
    }
    scl_ = high;
    notify(at);
    const I2cLineReader::Step step = reader_.scl(high);
    if (step == I2cLineReader::Step::Acknowledge) {
        masterAck_ = reader_.acknowledged();
    } else if (step == I2cLineReader::Step::ClockEnd) {
        sclFell(at);
    }
    if (!high && stuckClocks_ > 0 && --stuckClocks_ == 0) {
        settle(at + kSlaveResponse); // the stuck chip's byte is out
    }
}

void I2cBus::setMasterSda(bool high, SimTime at) {
    if (high == masterSda_) {
        return;
    }
    masterSda_ = high;
    settle(at);
}

void I2cBus::remove(const I2cDevice& device, SimTime at) {
    for (Slave& s : slaves_) {
        if (s.device.get() == &device && s.connected) {
            s.connected = false;
            s.selected = false;
            pull(s, false, at);
        }
    }
}

void I2cBus::holdSdaLow(bool held, SimTime at) {
    heldLow_ = held;
    settle(at);
}

void I2cBus::holdSdaForClocks(int clocks, SimTime at) {
    stuckClocks_ = clocks;
    settle(at);
}

void I2cBus::afterBytes(std::uint64_t bytes, std::function<void(I2cBus& bus, SimTime at)> fault) {
    pending_.push_back({bytesSeen_ + bytes, std::move(fault)});
}

void I2cBus::setObserver(Observer* observer, SimTime at) {
    observer_ = observer;
    notify(at);
}

void I2cBus::settle(SimTime at) {
    const bool level = masterSda_ && !heldLow_ && stuckClocks_ == 0 && slavesLow_ == 0;
    if (level == sda_) {
        return;
    }
    sda_ = level;
    notify(at);
    switch (reader_.sda(level)) {
    case I2cLineReader::Step::Start:
    case I2cLineReader::Step::RepeatedStart:
        start(at);
        break;
    case I2cLineReader::Step::Stop:
    case I2cLineReader::Step::IdleStop:
        stop(reader_.cutClocks(), at);
        break;
    default:
        break;
    }
}

void I2cBus::pull(Slave& s, bool low, SimTime at) {
    if (s.pullsLow == low) {
        return;
    }
    s.pullsLow = low;
    slavesLow_ += low ? 1 : -1;
    settle(at);
}

// SCL falling: the slaves change their SDA output for the next clock.
void I2cBus::sclFell(SimTime at) {
    if (phase_ == Phase::Idle || phase_ == Phase::Ignore) {
        return;
    }
    const SimTime t = at + kSlaveResponse;
    const int clock = reader_.endedClock();
    if (clock == 8) {
        if (phase_ == Phase::Transmit) {
            releaseSda(t); // the master's acknowledge slot
        } else {
            byteReceived(t);
        }
    } else if (clock == 9) {
        byteDone(t);
    } else if (phase_ == Phase::Transmit && clock >= 1) {
        sendBit(7 - clock, t);
    }
}

// Eight bits from the master are in: the slaves answer with their
// acknowledge on the ninth clock.
void I2cBus::byteReceived(SimTime at) {
    const std::uint8_t byte = reader_.byte();
    if (phase_ == Phase::Address) {
        bool any = false;
        for (Slave& s : slaves_) {
            if (s.connected && s.device->address(byte, at)) {
                s.selected = true;
                any = true;
                pull(s, true, at);
            }
        }
        next_ = !any ? Phase::Ignore : (byte & 1) != 0 ? Phase::Transmit : Phase::Receive;
        return;
    }
    for (Slave& s : slaves_) {
        if (s.selected && s.device->write(byte, at)) {
            pull(s, true, at);
        }
    }
}

// The acknowledge clock is over: release the acknowledge and go on with the
// next byte. A master NACK after a byte it read ends the slaves' sending.
void I2cBus::byteCrossed(SimTime at) {
    ++bytesSeen_;
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].at > bytesSeen_) {
            ++i;
            continue;
        }
        const auto fault = std::move(pending_[i].fault);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        fault(*this, at);
    }
}

void I2cBus::byteDone(SimTime at) {
    byteCrossed(at);
    if (phase_ == Phase::Transmit && !masterAck_) {
        next_ = Phase::Ignore;
    }
    phase_ = next_;
    if (phase_ != Phase::Transmit) {
        releaseSda(at);
        return;
    }
    // A sending slave goes from its acknowledge straight to its first bit:
    // a 0 keeps SDA low, with no moment of release between them.
    for (Slave& s : slaves_) {
        if (s.selected) {
            s.sending = s.device->read(at);
        }
    }
    for (Slave& s : slaves_) {
        if (!s.selected) {
            pull(s, false, at);
        }
    }
    sendBit(7, at);
}

void I2cBus::sendBit(int bit, SimTime at) {
    for (Slave& s : slaves_) {
        if (s.selected) {
            pull(s, ((s.sending >> bit) & 1) == 0, at);
        }
    }
}

void I2cBus::releaseSda(SimTime at) {
    for (Slave& s : slaves_) {
        pull(s, false, at);
    }
}

void I2cBus::start(SimTime at) {
    if (phase_ == Phase::Idle) {
        ++conditions_.starts;
    } else {
        ++conditions_.repeatedStarts;
        endTransaction(I2cEnding::Abort, at);
    }
    phase_ = Phase::Address;
    next_ = Phase::Idle;
}

// A STOP right after a whole byte comes in the first clock of the next one
// (clocks 1) or before any clock (clocks 0); anywhere else it cuts a byte.
// Where nobody listens, no byte is in hand to cut.
void I2cBus::stop(int clocks, SimTime at) {
    ++conditions_.stops;
    if (phase_ == Phase::Idle) {
        return;
    }
    // The last byte read, ended by the STOP without its acknowledge clock.
    const bool lastRead = phase_ == Phase::Transmit && clocks >= 8;
    const I2cEnding how =
        phase_ == Phase::Ignore || clocks <= 1 ? I2cEnding::Stop : I2cEnding::Abort;
    phase_ = Phase::Idle;
    endTransaction(how, at);
    if (lastRead) {
        byteCrossed(at);
    }
}

void I2cBus::endTransaction(I2cEnding how, SimTime at) {
    for (Slave& s : slaves_) {
        if (s.selected) {
            s.selected = false;
            pull(s, false, at);
            s.device->end(how, at);
        }
    }
}
