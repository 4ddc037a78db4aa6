#pragma once
// I2C conditions and bytes read off the line levels by the bus's own rules,
// whatever the program meant to send: SDA falling while SCL is high is a START
// (a repeated START inside a transaction), SDA rising while SCL is high a
// STOP; between them SDA is sampled on each SCL rise, eight bits of a byte MSB
// first and a ninth for the acknowledge (low: ACK). The first byte after a
// START is an address byte, its last bit the R/W bit; the data bytes after it
// go the way it says.

#include "tools/line_levels.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct I2cEvent {
    enum Kind : std::uint8_t { Start, RepeatedStart, Stop, Byte };
    enum Role : std::uint8_t { Data, AddressWrite, AddressRead };

    Kind kind = Start;
    std::chrono::nanoseconds at{0};    // the condition; a byte's first SCL rise
    std::chrono::nanoseconds ackAt{0}; // a byte's ninth SCL rise
    std::uint8_t value = 0;
    Role role = Data;
    bool ack = false;
    bool read = false; // a byte the slave sent (after an address with R)

    bool operator==(const I2cEvent&) const = default;
};

class I2cDecoder {
public:
    // Takes the next change of the lines; appends the events it completes.
    void add(const LineChange& change, std::vector<I2cEvent>& out);

private:
    bool started_ = false;
    bool scl_ = true;
    bool sda_ = true;
    bool inTransaction_ = false;
    bool addressNext_ = false;
    bool reading_ = false;
    int bits_ = 0;
    unsigned value_ = 0;
    std::chrono::nanoseconds firstBit_{0};
};

std::vector<I2cEvent> I2cEventsOf(const std::vector<LineChange>& changes);

// The event as the monitor lists it: "START", "RSTART", "STOP", "0xA0 W ACK",
// "0x11 NAK".
std::string I2cEventText(const I2cEvent& event);

// A byte as the traces label it: its value in hexadecimal, with W or R when
// it addresses a slave: "A0 W", "A1 R", "11".
std::string I2cByteLabel(const I2cEvent& event);
