// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CH341A, simulated: its bulk endpoints interpret the I2C stream commands
// on a bus controller on the simulated bus. With SDA held low it does what
// the chip does: every byte reads as acknowledged, every bit as 0 — only the
// status command shows SDA low. Pulled out, every transfer fails with
// LIBUSB_ERROR_NO_DEVICE. What one OUT packet answers comes back as one USB
// packet; a bulk read ends after a packet shorter than 32 bytes, as on the USB.

#include "bus/usb_endpoints.h"
#include "sim/bus_controller.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class SimulatedCh341a : public UsbEndpoints {
public:
    explicit SimulatedCh341a(std::unique_ptr<SimulatedPort> port);

    int bulkOut(std::span<const std::uint8_t> data, int& done,
                std::chrono::milliseconds timeout) override;
    int bulkIn(std::span<std::uint8_t> data, int& done, std::chrono::milliseconds timeout) override;

    // Pulled out after `transfers` more bulk transfers.
    void unplugAfter(int transfers) { unplugIn_ = transfers; }

    std::uint64_t transfers() const { return transfers_; }
    BusController& controller() { return controller_; }

private:
    bool present();
    void packet(std::span<const std::uint8_t> bytes);
    void stream(std::span<const std::uint8_t> commands);
    bool write(std::uint8_t byte);
    std::uint8_t read(bool acknowledge);

    BusController controller_;
    // What each OUT packet answered, one USB packet each (at most 32 bytes).
    std::deque<std::vector<std::uint8_t>> packets_;
    std::vector<std::uint8_t> answers_; // the packet being interpreted
    bool inTransaction_ = false;
    bool stuck_ = false; // the START found SDA low: the lines read low
    std::optional<int> unplugIn_;
    std::uint64_t transfers_ = 0;
};
