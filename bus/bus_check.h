// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check the programmer runs before it puts a transfer on the bus: is
// there a port at the base, is the adapter plugged into it, and is SDA free?
// A chip cut off in the middle of sending a byte (the program was stopped
// during a read, the adapter was pulled) keeps SDA low until it has clocked
// out the rest of that byte; then every byte of a transfer looks acknowledged
// and every bit reads 0. The check finds that and clocks the chip free.
//
// Probing keeps SCL low throughout, so no chip sees a START or a STOP:
//   1. SDA released, read: it must be high;
//   2. SDA driven low, read: it must follow;
//   3. SDA released again, read: it must be high again.
// Each write is read back from the data register: a port that does not give
// back what was written (or answers 0xFF everywhere) is no port at all.
// SDA held low is recovered the standard I2C way: a chip stuck mid-byte lets go
// within nine clocks, so up to nine clocks with SDA released until SDA reads
// high, then a STOP.

#include "bus/message_bus.h"

enum class BusFinding {
    Idle,       // SDA follows the adapter: the bus is free
    Recovered,  // SDA was held low; the clocks freed it and a STOP followed
    NoPort,     // the data register does not read back: nothing at the base
    NoAdapter,  // the port is there, SDA does not follow when driven low
    SdaHeldLow, // SDA stays low through nine clocks and a STOP
};

struct BusCheck {
    BusFinding finding = BusFinding::Idle;
    int clocks = 0; // recovery clocks given

    bool usable() const { return finding == BusFinding::Idle || finding == BusFinding::Recovered; }
};

// Any state -> SCL low for the probing; leaves the bus idle (SCL high, SDA
// released, after a STOP) when usable, SCL low otherwise. Drives the lines of
// the port at base through IIC_line's primitives, without its opening STOP.
BusCheck CheckBus(int base);

// Idle -> idle. After a transaction of a transfer: whether the bus is free
// again. On the parallel-port line both lines are released after the STOP and
// SDA must read high (the adapter cannot read SCL back): a chip or a short
// holding SDA low makes every byte look acknowledged and every bit 0, so a
// transfer that ends with SDA low has moved nothing it can vouch for; that is
// a BusTimeout. Adapters of whole messages report a stuck bus themselves.
MessageResult BusReleased(MessageBus& bus);

// Recovery clocks at most: a byte's eight bits and its acknowledge.
inline constexpr int kRecoveryClocks = 9;
