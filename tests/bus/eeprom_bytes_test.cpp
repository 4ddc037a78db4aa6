// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/iic_line.h"
#include "bus_fixture.h"
#include "tests/support/test_bytes.h"

// Decodes the line's writes back into the bytes it sent, so a test can name
// the bytes of a transaction instead of their 27 register writes each.
// START/STOP/RS appear as markers 0x100, 0x101, 0x102.
static std::vector<int> Transaction(const Bytes& w) {
    std::vector<int> out;
    std::size_t i = 0;
    auto at = [&](std::initializer_list<std::uint8_t> seq) {
        if (i + seq.size() > w.size()) {
            return false;
        }
        return std::equal(seq.begin(), seq.end(), w.begin() + static_cast<long>(i));
    };
    while (i < w.size()) {
        if (at({0xFC, 0xFE, 0xFF, 0xFD})) {
            out.push_back(0x102), i += 4;
        } else if (at({0xFD, 0xFF, 0xFE})) {
            out.push_back(0x101), i += 3;
        } else if (at({0xFF, 0xFD})) {
            out.push_back(0x100), i += 2;
        } else {
            // A byte: eight bit clocks, then the acknowledge clock 0xFC 0xFE and 0xFC.
            int byte = 0;
            for (int b = 0; b < 8; ++b, i += 3) {
                byte = (byte << 1) | (w[i] == 0xFC ? 1 : 0);
            }
            i += 3;
            out.push_back(byte);
        }
    }
    return out;
}

constexpr int START = 0x100, STOP = 0x101, RS = 0x102;

class EepromBytesTest : public BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        line.emplace(kBase);
        port->log.clear();
        statusAfter = kAck; // every byte acknowledged
    }
    std::optional<IIC_line> line;
};

TEST_F(EepromBytesTest, WriteUsesOneOrTwoAddressBytesByChipSize) {
    const struct {
        const char* name;
        std::int16_t pages;
        std::vector<int> bytes;
    } rows[] = {
        {"1 block: low byte only", 1, {START, 0xA0, 0xF3, 0x5A, STOP}},
        {"15 blocks: still one byte", 15, {START, 0xA0, 0xF3, 0x5A, STOP}},
        {"16 blocks: high then low", 16, {START, 0xA0, 0x01, 0xF3, 0x5A, STOP}},
        {"256 blocks", 256, {START, 0xA0, 0x01, 0xF3, 0x5A, STOP}},
    };
    for (const auto& row : rows) {
        programmerState.eepPages = row.pages;
        port->log.clear();
        EXPECT_EQ(line->WriteEepromByte(0xA0, 0x1F3, 0x15A), LINE_OK) << row.name;
        EXPECT_EQ(Transaction(port->writes()), row.bytes) << row.name;
    }
}

TEST_F(EepromBytesTest, ReadSendsTheReadFormAfterARepeatedStart) {
    const struct {
        const char* name;
        std::int16_t pages;
        std::vector<int> bytes;
    } rows[] = {
        {"one address byte", 8, {START, 0xA6, 0xF3, RS, 0xA7}},
        {"two address bytes", 128, {START, 0xA6, 0x01, 0xF3, RS, 0xA7}},
    };
    for (const auto& row : rows) {
        programmerState.eepPages = row.pages;
        port->log.clear();
        std::int16_t value = -1;
        EXPECT_EQ(line->ReadEepromByte(0xA6, 0x1F3, value), LINE_OK) << row.name;
        EXPECT_EQ(value, 0) << row.name; // SDA held low throughout
        // After the read-form byte: 0xFC, eight bit clocks, then a STOP.
        Bytes w = port->writes();
        Bytes tail(w.end() - 20, w.end());
        Bytes expectedTail{0xFC};
        for (int i = 0; i < 8; ++i) {
            expectedTail.push_back(0xFE), expectedTail.push_back(0xFC);
        }
        expectedTail.insert(expectedTail.end(), {0xFD, 0xFF, 0xFE});
        EXPECT_EQ(tail, expectedTail) << row.name;
        w.resize(w.size() - 20);
        EXPECT_EQ(Transaction(w), row.bytes) << row.name;
    }
}

TEST_F(EepromBytesTest, MissingAcknowledgeReturnsAtOnceWithoutStop) {
    programmerState.eepPages = 16;
    const struct {
        const char* name;
        int acked; // bytes acknowledged before the one that is not
        bool read;
        std::vector<int> bytes;
    } rows[] = {
        {"write: device byte", 0, false, {START, 0xA0}},
        {"write: high address", 1, false, {START, 0xA0, 0x01}},
        {"write: low address", 2, false, {START, 0xA0, 0x01, 0xF3}},
        {"write: data", 3, false, {START, 0xA0, 0x01, 0xF3, 0x5A}},
        {"read: device byte", 0, true, {START, 0xA0}},
        {"read: read form", 3, true, {START, 0xA0, 0x01, 0xF3, RS, 0xA1}},
    };
    for (const auto& row : rows) {
        int seen = 0;
        // Each byte's poll is one read (acknowledged) or busDelay+1 reads (not).
        auto device = std::make_unique<RecordingPort>(
            [&](int) -> std::uint8_t { return seen < row.acked ? (++seen, kAck) : 0; });
        RecordingPort* rec = device.get();
        AttachPortDevice(std::move(device));
        std::int16_t value = 77;
        const std::int16_t result = row.read ? line->ReadEepromByte(0xA0, 0x1F3, value)
                                             : line->WriteEepromByte(0xA0, 0x1F3, 0x5A);
        EXPECT_EQ(result, LINE_ERROR) << row.name;
        EXPECT_EQ(value, 77) << row.name;
        EXPECT_EQ(Transaction(rec->writes()), row.bytes) << row.name;
        EXPECT_EQ(rec->writes().back(), 0xFC) << row.name; // SCL low, SDA released
    }
}
