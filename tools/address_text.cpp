#include "tools/address_text.h"

#include "bus/byte_bits.h"

#include <array>
#include <charconv>

std::int16_t AddressByte(const char* bits) {
    ByteBits b;
    b.FromText(bits);
    return b.ToByte();
}

std::string HexText(int byte) {
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.begin(), digits.end(), byte, 16).ptr;
    return std::string(digits.begin(), end);
}

std::string AddressNumberText(int byte) {
    return "$0" + HexText(byte) + "H  #" + std::to_string(byte);
}

std::string ComposedByteText(int byte) {
    return ByteBits(static_cast<std::int16_t>(byte)).ToText() + " $" + HexText(byte) + " #" +
           std::to_string(byte);
}
