// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A kernel I2C adapter, simulated: the ioctls of /dev/i2c-N answered by a
// bus controller on the simulated bus, as a kernel bus driver would answer
// them. No acknowledge gives ENXIO for the address and EREMOTEIO for a data
// byte; a bus held low gives ETIMEDOUT; an adapter pulled out gives ENODEV
// from then on. i2c-dev's own limits hold: at most 42 messages, 8192 bytes
// each (EINVAL).

#include "bus/i2c_dev_io.h"
#include "sim/bus_controller.h"

#include <cstdint>
#include <memory>
#include <optional>

class SimulatedI2cDev : public I2cDevIo {
public:
    // What an i2c-tiny-usb or a board's controller offers: plain I2C and SMBus
    // emulation with quick writes.
    static constexpr unsigned long kFunctions = I2C_FUNC_I2C | I2C_FUNC_SMBUS_EMUL;

    SimulatedI2cDev(std::unique_ptr<SimulatedPort> port, int kHz = 100,
                    unsigned long functions = kFunctions);

    int functions(unsigned long& mask) override;
    int readWrite(std::span<i2c_msg> messages) override;
    int quickWrite(std::uint16_t address) override;

    // A driver that refuses reads longer than `bytes` (EOPNOTSUPP), as some
    // USB bridges do.
    void limitReads(int bytes) { readLimit_ = bytes; }
    // The adapter is pulled out after `ioctls` more ioctls.
    void unplugAfter(int ioctls) { unplugIn_ = ioctls; }

    std::uint64_t ioctls() const { return ioctls_; }
    BusController& controller() { return controller_; }

private:
    // Counts the ioctl; false once the adapter is gone.
    bool present();
    int run(std::span<i2c_msg> messages);

    BusController controller_;
    unsigned long functions_;
    std::optional<int> readLimit_;
    std::optional<int> unplugIn_;
    std::uint64_t ioctls_ = 0;
    int slave_ = -1; // the address I2C_SLAVE last set
};
