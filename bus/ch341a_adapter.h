// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CH341A USB programmer (1a86:5512) as a message bus, through its I2C
// stream commands on the bulk endpoints. Every byte written is sent with its
// acknowledge status; a transaction goes out as few bulk transfers as the
// packets allow; every transfer has a timeout; an unplugged device fails the
// transfer with the address it had reached.

#include "bus/ch341a_commands.h"
#include "bus/message_bus.h"
#include "bus/usb_endpoints.h"

#include <chrono>
#include <memory>
#include <vector>

class Ch341aAdapter : public MessageBus {
public:
    // Packets of one bulk transfer at most, and the most bytes their answers
    // may come to: the chip keeps three answer packets while the host has not
    // read them (as tools that read 24Cxx chips through it rely on).
    static constexpr int kPacketsPerTransfer = 8;
    static constexpr int kAnswersPerTransfer = 3 * kCh341aPacket;
    static constexpr std::chrono::milliseconds kTimeout{1000};

    explicit Ch341aAdapter(std::unique_ptr<UsbEndpoints> usb);

    MessageResult transfer(std::span<const I2cMessage> messages,
                           OnNoAcknowledge onNoAck = OnNoAcknowledge::Stop) override;
    BusAbilities abilities() const override;

    // Sets the clock to the nearest of 20, 100, 400 and 750 kHz not above
    // kHz (20 below it); false when the device did not take it.
    bool setClock(int kHz) override;
    int clockKHz() const override { return kHz_; }

    // Whether SDA is high between transactions (the status command): a chip
    // or a short that holds it low makes every byte look acknowledged.
    MessageResult checkLines() override;

    std::uint64_t usbTransfers() const { return transfers_; }

private:
    // The transaction itself; transfer() reports it to the observer.
    MessageResult carry(std::span<const I2cMessage> messages);
    // The packets of one stream, each with how many bytes it answers.
    struct Packet {
        std::vector<std::uint8_t> bytes;
        int answers = 0;
    };
    MessageResult send(const std::vector<Packet>& packets, std::vector<std::uint8_t>& answers);
    MessageResult usbFault(int error) const;

    std::unique_ptr<UsbEndpoints> usb_;
    int kHz_ = 100;
    std::uint64_t transfers_ = 0;
};

// The speed code for a clock of kHz: the fastest not above it, else 20 kHz.
int Ch341aSpeedCode(int kHz);
