// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One byte of a 24Cxx at a byte address, as the packet operations move it:
// the address bytes eepPages calls for after the caller's device byte (block
// bits and all), then the data, or a repeated START and one byte read. A
// byte not acknowledged ends the transaction as the caller says.

#include "bus/message_bus.h"

#include <cstdint>

// START, device, address byte(s), data, STOP.
MessageResult WriteEepromByte(MessageBus& bus, std::uint8_t device, std::uint16_t address,
                              std::uint8_t data, OnNoAcknowledge onNoAck);

// START, device, address byte(s), repeated START, device + 1, one byte, STOP.
// value is set only when the whole transaction went through.
MessageResult ReadEepromByte(MessageBus& bus, std::uint8_t device, std::uint16_t address,
                             std::uint8_t& value, OnNoAcknowledge onNoAck);
