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
    if (high) {
        sclRose();
    } else {
        sclFell(at);
        if (stuckClocks_ > 0 && --stuckClocks_ == 0) {
            settle(at + kSlaveResponse); // the stuck chip's byte is out
        }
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
    if (scl_) {
        if (level) {
            stop(at);
        } else {
            start(at);
        }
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

// SCL rising: the slaves sample SDA. Bits 1..8 of a byte from the master go
// into the shift register; on the ninth clock of a byte sent to the master
// its acknowledge is taken.
void I2cBus::sclRose() {
    if (phase_ == Phase::Idle || phase_ == Phase::Ignore || clock_ >= 9) {
        return;
    }
    if (clock_ < 8) {
        shift_ = static_cast<std::uint8_t>((shift_ << 1) | (sda_ ? 1 : 0));
    } else {
        masterAck_ = !sda_;
    }
    ++clock_;
}

// SCL falling: the slaves change their SDA output for the next clock.
void I2cBus::sclFell(SimTime at) {
    if (phase_ == Phase::Idle || phase_ == Phase::Ignore) {
        return;
    }
    const SimTime t = at + kSlaveResponse;
    if (clock_ == 8) {
        if (phase_ == Phase::Transmit) {
            releaseSda(t); // the master's acknowledge slot
        } else {
            byteReceived(t);
        }
    } else if (clock_ == 9) {
        byteDone(t);
    } else if (phase_ == Phase::Transmit && clock_ >= 1) {
        sendBit(7 - clock_, t);
    }
}

// Eight bits from the master are in: the slaves answer with their
// acknowledge on the ninth clock.
void I2cBus::byteReceived(SimTime at) {
    if (phase_ == Phase::Address) {
        bool any = false;
        for (Slave& s : slaves_) {
            if (s.connected && s.device->address(shift_, at)) {
                s.selected = true;
                any = true;
                pull(s, true, at);
            }
        }
        next_ = !any ? Phase::Ignore : (shift_ & 1) != 0 ? Phase::Transmit : Phase::Receive;
        return;
    }
    for (Slave& s : slaves_) {
        if (s.selected && s.device->write(shift_, at)) {
            pull(s, true, at);
        }
    }
}

// The acknowledge clock is over: release the acknowledge and go on with the
// next byte. A master NACK after a byte it read ends the slaves' sending.
void I2cBus::byteDone(SimTime at) {
    releaseSda(at);
    if (phase_ == Phase::Transmit && !masterAck_) {
        next_ = Phase::Ignore;
    }
    phase_ = next_;
    clock_ = 0;
    shift_ = 0;
    if (phase_ == Phase::Transmit) {
        for (Slave& s : slaves_) {
            if (s.selected) {
                s.sending = s.device->read(at);
            }
        }
        sendBit(7, at);
    }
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
    clock_ = 0;
    shift_ = 0;
}

// A STOP right after a whole byte comes in the first clock of the next one
// (clock_ 1) or before any clock (clock_ 0); anywhere else it cuts a byte.
void I2cBus::stop(SimTime at) {
    ++conditions_.stops;
    if (phase_ == Phase::Idle) {
        return;
    }
    const I2cEnding how = clock_ <= 1 ? I2cEnding::Stop : I2cEnding::Abort;
    phase_ = Phase::Idle;
    endTransaction(how, at);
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
