// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The packet operations on the active device: one byte read or written at a
// byte address, and the address stepping that wraps inside the selected chip.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class MessageBus;
struct ProgrammerState;

// What the result field shows for a failed transaction.
inline constexpr std::string_view kPacketErrorText = "ERR";

// The last byte address of the type in force (TypeInForce): 255 for one
// block, 65535 for 256, 127 for a 24C01 chosen by name, -1 while no chip is
// selected (eepPages 0).
std::int32_t LastByteAddress(const ProgrammerState& state);

enum class AddressStep { Down, Up };

// "<<": one down, below 0 wraps to last. ">>": one up, above last wraps to 0.
// Those are the only two tests: an address above last just steps down, a
// negative one just steps up.
std::int32_t StepAddress(std::int32_t address, AddressStep step, std::int32_t last);

// The address field's text after a step: the typed text read as a signed
// decimal number, stepped against the selected chip's last address.
std::string SteppedAddressText(std::string_view addressText, AddressStep step,
                               const ProgrammerState& state);

// Reads the byte at the typed address (its low 16 bits) from the device that
// activeAddress names. An adapter that sees its lines checks them first: a
// bus held low would make every byte look acknowledged. Returns what the result field shows: the
// byte in decimal, or "ERR" when the transaction failed.
std::string ReadPacketByte(MessageBus& bus, const char* activeAddress,
                           std::string_view addressText);

// Writes the typed value (its low eight bits reach the bus) at the typed
// address. Returns "ERR" for a failed write; nothing when it succeeded, so the
// result field keeps what it showed.
std::optional<std::string> WritePacketByte(MessageBus& bus, const char* activeAddress,
                                           std::string_view addressText,
                                           std::string_view valueText);
