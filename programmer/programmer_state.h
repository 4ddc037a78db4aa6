#pragma once
// The settings shared by the EEPROM programmer and the bus tools, and the
// memory image that holds the contents of a chip or of a buffer file.

#include <cstdint>
#include <memory>
#include <string_view>

struct ProgrammerState {
    std::int16_t largeTypePages = 0;  // blocks chosen with a large-type button; 0 = none
    char activeAddress[9] = {};       // active device byte as eight '0'/'1', NUL-terminated
    std::int16_t bufferFileState = 6; // 6 = no buffer file yet, 7 = one was opened or saved
    std::int32_t busDelay = 3;        // bus wait and acknowledge-poll limit
    std::int32_t eepCount = 0;        // meaningful bytes in the image, counted from byte 0
    std::int16_t eepPages = 0;        // selected chip size in 256-byte blocks; 0 = no chip
    std::int16_t eepSmallPages = 0;   // 1 = write small chips in 8-byte pages
};

extern ProgrammerState programmerState;

// Puts an address into activeAddress: its first eight characters, NULs in the
// rest of the storage, so nothing of the previous address stays.
void StoreActiveAddress(char (&activeAddress)[9], std::string_view bits);

// The memory image: bytes 0..65534 live in eepBuffer, byte 65535 in eepLastByte.
inline constexpr int kEepBufferSize = 0xFFFF;
inline constexpr int kImageSize = 0x10000;
inline constexpr int kBlockSize = 256;

extern std::unique_ptr<std::uint8_t[]> eepBuffer;
extern std::uint8_t eepLastByte;

// Allocates eepBuffer (65535 bytes, cleared) if it is not there yet.
void AllocateEepBuffer();

// Byte n (0..65535) of the image; eepBuffer must be allocated.
std::uint8_t ImageByte(int n);
void SetImageByte(int n, std::uint8_t value);

// The chip-type text for a value of eepPages.
const char* ChipTypeName(int pages);

// Puts the record and eepLastByte back to their start-up values (tests run
// many cases in one process). The image keeps its storage.
void ResetProgrammerState();
