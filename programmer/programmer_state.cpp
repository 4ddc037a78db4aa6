#include "programmer/programmer_state.h"

#include <algorithm>
#include <cassert>
#include <cstring>

ProgrammerState programmerState;
std::unique_ptr<std::uint8_t[]> eepBuffer;
std::uint8_t eepLastByte = 0;

void StoreActiveAddress(char (&activeAddress)[9], std::string_view bits) {
    const std::size_t n = std::min<std::size_t>(bits.size(), 8);
    std::memcpy(activeAddress, bits.data(), n);
    std::memset(activeAddress + n, 0, sizeof activeAddress - n);
}

void AllocateEepBuffer() {
    if (!eepBuffer) {
        eepBuffer = std::make_unique<std::uint8_t[]>(kEepBufferSize);
    }
}

std::uint8_t ImageByte(int n) {
    assert(n >= 0 && n < kImageSize && eepBuffer);
    return n < kEepBufferSize ? eepBuffer[static_cast<std::size_t>(n)] : eepLastByte;
}

void SetImageByte(int n, std::uint8_t value) {
    assert(n >= 0 && n < kImageSize && eepBuffer);
    if (n < kEepBufferSize) {
        eepBuffer[static_cast<std::size_t>(n)] = value;
    } else {
        eepLastByte = value;
    }
}

const char* ChipTypeName(int pages) {
    switch (pages) {
    case 0:
        return "*BRAK*";
    case 1:
        return "24C02";
    case 2:
        return "24C04";
    case 4:
        return "24C08";
    case 8:
        return "24C16";
    case 16:
        return "24C32";
    case 32:
        return "24C64";
    case 64:
        return "24C128";
    case 128:
        return "24C256";
    case 256:
        return "24C512";
    case 512:
        return "24C1024";
    default:
        return "ERROR";
    }
}

void ResetProgrammerState() {
    programmerState = ProgrammerState{};
    eepLastByte = 0;
}
