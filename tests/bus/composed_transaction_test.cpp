// SPDX-License-Identifier: GPL-3.0-or-later
// Which composed transactions have a message form, and what it is.

#include "bus/composed_transaction.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = ComposedStep::Kind;
using Steps = std::vector<ComposedStep>;

// The value stays an int, so a test can pass more than eight bits and see what MessagesOf keeps.
constexpr ComposedStep B(int value) {
    return {Kind::Byte, value};
}
// A repeated START has no value of its own; the 0 only fills the field.
constexpr ComposedStep kRs{Kind::RepeatedStart, 0};
// Here the second field is a number of bytes to read, not a byte to send.
constexpr ComposedStep R(int count) {
    return {Kind::Read, count};
}

// "W a0: 00 10 | R a1: 2" for a write and a read of two bytes; "none" for no form.
std::string Form(const Steps& steps) {
    const std::optional<ComposedMessages> composed = MessagesOf(steps);
    if (!composed) {
        return "none";
    }
    // Stays empty when there are no parts, which keeps an empty transaction apart from one that
    // has no form.
    std::string text;
    for (const ComposedMessages::Part& part : composed->parts) {
        if (!text.empty()) {
            text += " | ";
        }
        char head[16];
        std::snprintf(head, sizeof head,
                      "%c %02x:", part.kind == I2cMessage::Kind::Read ? 'R' : 'W', part.address);
        text += head;
        if (part.kind == I2cMessage::Kind::Read) {
            // For a read part the size of bytes is the requested length, so the count is printed
            // and not the contents.
            text += " " + std::to_string(part.bytes.size());
        } else {
            for (std::uint8_t b : part.bytes) {
                char byte[8];
                std::snprintf(byte, sizeof byte, " %02x", b);
                text += byte;
            }
        }
    }
    return text;
}

TEST(ComposedTransaction, MessageFormsOfTheUsualShapes) {
    // Bit 0 of a part's first byte picks the direction: 0xA0 opens a write, 0xA1 a read. In the
    // row above 0xff, 0x1A0 becomes a0 and 0x101 becomes 01.
    const struct {
        const char* name;
        Steps steps;
        const char* form;
    } rows[] = {
        {"random read", {B(0xA0), B(0x00), B(0x10), kRs, B(0xA1), R(2)}, "W a0: 00 10 | R a1: 2"},
        {"page write", {B(0xA0), B(0x10), B(0x55), B(0x66)}, "W a0: 10 55 66"},
        {"current-address read", {B(0xA1), R(3)}, "R a1: 3"},
        {"address only", {B(0xA0)}, "W a0:"},
        {"byte above 0xff keeps its low bits", {B(0x1A0), B(0x101)}, "W a0: 01"},
        {"three parts",
         {B(0xA0), B(0x00), kRs, B(0xA1), R(1), kRs, B(0xA2)},
         "W a0: 00 | R a1: 1 | W a2:"},
        {"nothing at all", {}, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Form(row.steps), row.form) << row.name;
    }
}

TEST(ComposedTransaction, ShapesWithoutAMessageForm) {
    // The rules behind these rows: each part opens with an address byte, a write-form address is
    // followed by bytes only, and a read-form address by exactly one read of at least one byte. A
    // repeated START must stand between two complete parts.
    const struct {
        const char* name;
        Steps steps;
    } rows[] = {
        {"begins with a repeated START", {kRs, B(0xA0)}},
        {"begins with a read", {R(2)}},
        {"a byte after a read-form address", {B(0xA1), B(0x00)}},
        {"a read after a write-form address", {B(0xA0), R(2)}},
        {"two reads in one part", {B(0xA1), R(1), R(1)}},
        {"a read of no bytes", {B(0xA1), R(0)}},
        {"a read-form address with nothing read", {B(0xA1)}},
        {"a read-form address before a repeated START", {B(0xA1), kRs, B(0xA0)}},
        {"two repeated STARTs in a row", {B(0xA0), kRs, kRs, B(0xA1), R(1)}},
        {"ends with a repeated START", {B(0xA0), B(0x00), kRs}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Form(row.steps), "none") << row.name;
    }
}

} // namespace
