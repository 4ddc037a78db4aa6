// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/number_convert.h"

#include "base/hex_text.h"
#include "bus/byte_bits.h"
#include "tools/number_text.h"

#include <algorithm>

namespace {

std::string ByteText(std::int32_t byte) {
    return ByteBits(static_cast<std::int16_t>(byte & 0xFF)).ToText();
}

Conversion FromDecimal(std::string_view text) {
    const std::int32_t n = ReadSignedDecimal(text);
    if (n < 0) {
        return {Conversion::Refused, {}, Conversion::Negative, n};
    }
    return {Conversion::Converted, ByteText(n)};
}

Conversion FromBinary(std::string_view text) {
    const bool binary =
        std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
    if (!binary || text.size() > 8) {
        return {Conversion::Refused, {}, Conversion::NotBinary};
    }
    return {Conversion::Converted, std::string(8 - text.size(), '0') + std::string(text)};
}

Conversion FromHexadecimal(std::string_view text) {
    const int high = text.size() > 0 ? HexDigitValue(text[0]) : 0;
    const int low = text.size() > 1 ? HexDigitValue(text[1]) : 0;
    return {Conversion::Converted, ByteText(16 * high + low)};
}

} // namespace

int HexDigitValue(char c) {
    return std::max(0, HexDigit(c));
}

Conversion ConvertNumber(NumberFormat format, std::string_view text) {
    switch (format) {
    case NumberFormat::Dec:
        return FromDecimal(text);
    case NumberFormat::Bin:
        return FromBinary(text);
    case NumberFormat::Hex:
        return FromHexadecimal(text);
    case NumberFormat::None:
        break;
    }
    return {Conversion::Unchanged, {}};
}
