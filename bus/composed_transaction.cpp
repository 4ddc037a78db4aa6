// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/composed_transaction.h"

// Checks a list of single bus steps and groups it into whole messages, then sends those as one
// transaction. Each part keeps its own byte buffer, filled with the data to write or sized in
// advance for the data to read. The messages only refer to these buffers, so the parts must stay
// unchanged until the transfer returns.
MessageResult ComposedMessages::run(MessageBus& bus) {
    std::vector<I2cMessage> messages;
    messages.reserve(parts.size());
    for (Part& part : parts) {
        if (part.kind == I2cMessage::Kind::Write) {
            messages.push_back({part.kind, part.address, part.bytes, {}});
        } else {
            messages.push_back({part.kind, part.address, {}, part.bytes});
        }
    }
    return bus.transfer(messages);
}

// Steps 0xA0, 0x10, repeated START, 0xA1, read 4 become a Write part at 0xA0 holding 0x10 and a
// Read part at 0xA1 with four bytes of room.
std::optional<ComposedMessages> MessagesOf(std::span<const ComposedStep> steps) {
    using Kind = ComposedStep::Kind;
    ComposedMessages composed;
    // True at the start and after each repeated START: the next step must then be an address byte.
    // This also refuses two repeated STARTs in a row.
    bool partBegins = true;
    for (const ComposedStep& step : steps) {
        if (partBegins) {
            if (step.kind != Kind::Byte) {
                return std::nullopt; // a part without its address byte
            }
            const auto address = static_cast<std::uint8_t>(step.value & 0xFF);
            // Bit 0 of the address byte is the I2C direction: 1 reads, 0 writes.
            const auto kind = (address & 1) != 0 ? I2cMessage::Kind::Read : I2cMessage::Kind::Write;
            composed.parts.push_back({kind, address, {}});
            partBegins = false;
            continue;
        }
        // There is a part by now, as the first step either added one or ended the function.
        ComposedMessages::Part& part = composed.parts.back();
        switch (step.kind) {
        case Kind::RepeatedStart:
            if (part.kind == I2cMessage::Kind::Read && part.bytes.empty()) {
                return std::nullopt; // a read-form address with nothing read
            }
            partBegins = true;
            break;
        case Kind::Byte:
            if (part.kind == I2cMessage::Kind::Read) {
                return std::nullopt; // the master cannot write after a read-form address
            }
            part.bytes.push_back(static_cast<std::uint8_t>(step.value & 0xFF));
            break;
        case Kind::Read:
            // Bytes already present mean this part has had its read, so a second one is refused,
            // as is a length below 1.
            if (part.kind == I2cMessage::Kind::Write || !part.bytes.empty() || step.value < 1) {
                return std::nullopt; // a read needs a read-form address of its own
            }
            // The size of the buffer is the read length; the zeros are overwritten by the
            // transfer.
            part.bytes.assign(static_cast<std::size_t>(step.value), 0);
            break;
        }
    }
    // An empty list of steps passes and gives no parts.
    if (partBegins && !composed.parts.empty()) {
        return std::nullopt; // a repeated START at the end
    }
    // The last part has no repeated START after it to check it, so the test for an address with
    // nothing read is repeated here. A write-form address without bytes is allowed.
    if (!composed.parts.empty() && composed.parts.back().kind == I2cMessage::Kind::Read &&
        composed.parts.back().bytes.empty()) {
        return std::nullopt;
    }
    return composed;
}
