// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/eeprom_byte.h"

#include "bus/chip_address.h"
#include "state/programmer_state.h"

#include <array>

namespace {

// The address bytes of the rule for eepPages, with room for one more.
struct AddressBytes {
    std::array<std::uint8_t, 3> bytes{};
    std::size_t count = 0;
};

// With eepPages 16, address 0x1234 gives {0x12, 0x34}; with 2, address 0x1A5 gives only {0xA5}.
// The block bits in the device byte of the result are not used, so the callers send their device
// byte as given.
AddressBytes AddressBytesOf(std::uint16_t address) {
    const ChipAddress to = ChipAddressOf(programmerState.eepPages, 0, address);
    AddressBytes a;
    for (int i = 0; i < to.count; ++i) {
        a.bytes[a.count++] = to.bytes[static_cast<std::size_t>(i)];
    }
    return a;
}

} // namespace

MessageResult WriteEepromByte(MessageBus& bus, std::uint8_t device, std::uint16_t address,
                              std::uint8_t data, OnNoAcknowledge onNoAck) {
    AddressBytes a = AddressBytesOf(address);
    // The data byte follows the address in the same message, up to three bytes in all, which fills
    // the array.
    a.bytes[a.count++] = data;
    return bus.write(device, std::span(a.bytes.data(), a.count), onNoAck);
}

// Sends the address in write form, then reads one byte in read form, so device must be the write
// form: 0xA0 becomes 0xA1.
MessageResult ReadEepromByte(MessageBus& bus, std::uint8_t device, std::uint16_t address,
                             std::uint8_t& value, OnNoAcknowledge onNoAck) {
    const AddressBytes a = AddressBytesOf(address);
    std::array<std::uint8_t, 1> read{};
    const MessageResult result =
        bus.writeRead(device, std::span(a.bytes.data(), a.count),
                      static_cast<std::uint8_t>(device + 1), read, onNoAck);
    // On a failure value keeps what it held before.
    if (result.ok()) {
        value = read[0];
    }
    return result;
}
