// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/address_text.h"

#include "base/hex_text.h"
#include "bus/byte_bits.h"

std::int16_t AddressByte(const char* bits) {
    ByteBits b;
    b.FromText(bits);
    return b.ToByte();
}

std::string AddressNumberText(int byte) {
    return "$0" + HexText(static_cast<unsigned>(byte)) + "H  #" + std::to_string(byte);
}

std::string ComposedByteText(int byte) {
    return ByteBits(static_cast<std::int16_t>(byte)).ToText() + " $" +
           HexText(static_cast<unsigned>(byte)) + " #" + std::to_string(byte);
}
