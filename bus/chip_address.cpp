#include "bus/chip_address.h"

#include "base/hex_text.h"

namespace {

// The device-byte bits that carry the block number.
unsigned BlockBits(const ChipType& type) {
    return ((1u << type.blockBits) - 1u) << 1;
}

} // namespace

ChipAddress ChipAddressOf(int blocks, std::uint8_t device, int offset) {
    const auto high = static_cast<std::uint8_t>((offset >> 8) & 0xFF);
    const auto low = static_cast<std::uint8_t>(offset & 0xFF);
    if (TakesTwoAddressBytes(blocks)) {
        return {device, {high, low}, 2};
    }
    return {static_cast<std::uint8_t>((device + 2 * high) & 0xFF), {low, 0}, 1};
}

std::uint8_t ChipDeviceMask(const ChipType& type) {
    return static_cast<std::uint8_t>(0xFEu & ~BlockBits(type));
}

bool ChipCanSitAt(const ChipType& type, unsigned device) {
    return (device & 0xF1u) == kChipDeviceA0 && (device & BlockBits(type)) == 0;
}

std::string ChipAddressRule(const ChipType& type) {
    std::string allowed;
    for (unsigned a = kChipDeviceA0; a <= 0xAE; a += 2) {
        if (ChipCanSitAt(type, a)) {
            allowed += (allowed.empty() ? "" : " ") + HexNumber(a, 2);
        }
    }
    return "a " + std::string(type.name) + " answers only at " + allowed +
           (type.blockBits > 0 ? " (its block number travels in the lower address bits)" : "");
}
