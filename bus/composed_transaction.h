// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A transaction composed step by step — bytes, repeated STARTs, reads — as
// the packet lists and the command line's transfer build it, and its form as
// I2C messages for an adapter that sends only whole messages.
//
// A composed transaction has a message form when every part (the first step,
// and each repeated START) begins with an address byte, a write-form address
// is followed only by bytes, and a read-form address by exactly one read.

#include "bus/message_bus.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct ComposedStep {
    enum class Kind { Byte, RepeatedStart, Read };
    Kind kind = Kind::Byte;
    int value = 0; // Byte: the byte (its low eight bits go on the bus); Read: how many bytes

    bool operator==(const ComposedStep&) const = default;
};

class ComposedMessages {
public:
    struct Part {
        I2cMessage::Kind kind = I2cMessage::Kind::Write;
        std::uint8_t address = 0;
        std::vector<std::uint8_t> bytes; // written, or (after run) read
    };

    // Sends the parts as one transaction. On success the read parts hold
    // what was read.
    MessageResult run(MessageBus& bus);

    std::vector<Part> parts;
};

// The message form, or nothing when the steps have none.
std::optional<ComposedMessages> MessagesOf(std::span<const ComposedStep> steps);
