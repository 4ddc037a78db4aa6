// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A kernel I2C adapter (/dev/i2c-N: a USB bridge, a board's I2C pins, a
// graphics card's DDC bus) as a message bus. Its functionality is read once
// (I2C_FUNCS) and used: transactions go out as one I2C_RDWR; the
// address-only probe is an SMBus quick write where the adapter offers one,
// else a one-byte read, as the kernel's I2C tools probe the EEPROM range.
// A read longer than the adapter takes is split into reads that follow each
// other (a 24Cxx's sequential read goes on where the last one ended).

#include "bus/i2c_dev_io.h"
#include "bus/message_bus.h"

#include <memory>
#include <vector>

class KernelI2cAdapter : public MessageBus {
public:
    explicit KernelI2cAdapter(std::unique_ptr<I2cDevIo> io);

    MessageResult transfer(std::span<const I2cMessage> messages,
                           OnNoAcknowledge onNoAck = OnNoAcknowledge::Stop) override;
    BusAbilities abilities() const override;

    // The I2C_FUNCS mask; 0 when the adapter did not give it.
    unsigned long functions() const { return functions_; }
    // Whether it sends plain I2C messages (I2C_FUNC_I2C), not SMBus only.
    bool sendsMessages() const { return (functions_ & I2C_FUNC_I2C) != 0; }

private:
    // The transaction itself; transfer() reports it to the observer.
    MessageResult carry(std::span<const I2cMessage> messages);
    MessageResult probeAddress(const I2cMessage& message);
    // One I2C_RDWR of `messages`; a refused long read lowers the read limit
    // and is tried again in shorter reads.
    MessageResult send(std::vector<i2c_msg>& messages);

    std::unique_ptr<I2cDevIo> io_;
    unsigned long functions_ = 0;
    int readLimit_ = kI2cDevMaxMessage;
};

// The fault an errno of the I2C stack stands for.
MessageFault FaultOfErrno(int error);
