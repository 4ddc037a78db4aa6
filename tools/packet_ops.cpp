// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/packet_ops.h"

#include "bus/eeprom_byte.h"
#include "programmer/type_selection.h"
#include "state/programmer_state.h"
#include "tools/address_text.h"
#include "tools/number_text.h"

// Turns typed text into one-byte EEPROM transactions and into the next address to show. Device,
// address and value are cut to the widths the transactions take (8, 16 and 8 bits). Reading and
// writing both check the lines first and fold either failure into the same error text. Stepping
// never starts a transaction; its upper bound comes from the chip type in force.
std::int32_t LastByteAddress(const ProgrammerState& state) {
    return state.eepPages == 0 ? -1 : TypeInForce(state).size() - 1;
}

std::int32_t StepAddress(std::int32_t address, AddressStep step, std::int32_t last) {
    // Computed wide, so stepping past the ends of a 32-bit number cannot overflow.
    std::int64_t a = address;
    if (step == AddressStep::Down) {
        --a;
        // With no chip selected last is -1, so a step down from 0 gives -1.
        if (a < 0) {
            a = last;
        }
    } else {
        ++a;
        // For last = 255, both 255 and 300 go to 0, while -5 becomes -4.
        if (a > last) {
            a = 0;
        }
    }
    return static_cast<std::int32_t>(a);
}

std::string SteppedAddressText(std::string_view addressText, AddressStep step,
                               const ProgrammerState& state) {
    return std::to_string(
        StepAddress(ReadSignedDecimal(addressText), step, LastByteAddress(state)));
}

namespace {
// The transactions' bytes: the low eight bits of the device, the low 16 of
// the address, the low eight of the value.
std::uint8_t LowByte(std::int32_t value) {
    // 300 becomes 44 and -1 becomes 255, so out-of-range input wraps instead of failing.
    return static_cast<std::uint8_t>(value & 0xFF);
}
std::uint16_t ByteAddress(std::string_view text) {
    // A typed 70000 addresses byte 4464 (70000 - 65536).
    return static_cast<std::uint16_t>(Low16Bits(ReadSignedDecimal(text)));
}
} // namespace

std::string ReadPacketByte(MessageBus& bus, const char* activeAddress,
                           std::string_view addressText) {
    std::uint8_t value = 0;
    // The short circuit matters: when the line check fails, no read is started.
    if (!bus.checkLines().ok() ||
        !ReadEepromByte(bus, LowByte(AddressByte(activeAddress)), ByteAddress(addressText), value,
                        OnNoAcknowledge::Leave)
             .ok()) {
        return std::string(kPacketErrorText);
    }
    return std::to_string(value);
}

std::optional<std::string> WritePacketByte(MessageBus& bus, const char* activeAddress,
                                           std::string_view addressText,
                                           std::string_view valueText) {
    if (!bus.checkLines().ok() ||
        !WriteEepromByte(bus, LowByte(AddressByte(activeAddress)), ByteAddress(addressText),
                         LowByte(ReadSignedDecimal(valueText)), OnNoAcknowledge::Leave)
             .ok()) {
        return std::string(kPacketErrorText);
    }
    return std::nullopt;
}
