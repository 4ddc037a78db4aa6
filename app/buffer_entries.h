// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading what the user typed in the buffer's go-to and fill dialogs: numbers
// in the tools' forms ($hex, 0x hex, #decimal, decimal), checked against the
// image; a refusal says what is wrong and what would do.

#include <cstdint>
#include <string>
#include <string_view>

struct GoToEntry {
    int address = -1; // valid when refusal is empty
    std::string refusal;
};

// An address among the `shown` bytes of the view.
GoToEntry ReadGoToEntry(std::string_view text, int shown);

struct FillEntry {
    int first = 0, last = 0; // inclusive
    std::uint8_t value = 0xFF;
    std::string refusal;
};

// A range inside the image (0 .. 65535, first <= last) and a byte.
FillEntry ReadFillEntry(std::string_view first, std::string_view last, std::string_view value);

// What the fill dialog starts with: the chosen type's whole size (without a
// chosen type, the bytes shown; without those, one 256-byte block), 0xFF.
struct FillDefaults {
    std::string first, last, value;
};
FillDefaults FillDefaultsFor(int chosenTypeBytes, int shownBytes);

// "$01a0": how the dialogs write an address.
std::string AddressEntryText(int address);
