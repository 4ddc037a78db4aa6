// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings shared by the EEPROM programmer and the bus tools: the bus
// driver reads busDelay and eepPages from here, the dialogs set them.

#include <cstdint>
#include <string_view>

// Whether the image came from or went to a buffer file, with the program's
// values.
enum class BufferFileState : std::int16_t {
    NoFileYet = 6, // no buffer file opened or saved yet
    FileUsed = 7,  // one was opened or saved
};

struct ProgrammerState {
    std::int16_t largeTypePages = 0; // blocks chosen with a large-type button; 0 = none
    char activeAddress[9] = {};      // active device byte as eight '0'/'1', NUL-terminated
    BufferFileState bufferFileState = BufferFileState::NoFileYet;
    std::int32_t busDelay = 3;      // bus wait and acknowledge-poll limit
    std::int32_t eepCount = 0;      // meaningful bytes in the image, counted from byte 0
    std::int16_t eepPages = 0;      // selected chip size in 256-byte blocks; 0 = no chip
    std::int16_t eepSmallPages = 0; // 1 = write small chips in 8-byte pages
    // Beyond the detection dialog's choices: the chip type chosen by name (an
    // index into the chip table; -1: the type eepPages names) and the device
    // byte its address pins select (write form).
    std::int16_t chipModel = -1;
    std::uint8_t chipDevice = 0xA0;
    // What the read-only probe last found there: the index of the one type
    // the bus showed, -1 for several (undecided), -3 for no chip, -2 before any.
    std::int16_t foundModel = -2;
};

extern ProgrammerState programmerState;

// Puts an address into activeAddress: its first eight characters, NULs in the
// rest of the storage, so nothing of the previous address stays.
void StoreActiveAddress(char (&activeAddress)[9], std::string_view bits);

// Puts the record back to its start-up values (tests run many cases in one
// process).
void ResetProgrammerState();
