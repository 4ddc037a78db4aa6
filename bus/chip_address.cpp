#include "bus/chip_address.h"

#include "bus/chip_types.h"

ChipAddress ChipAddressOf(int blocks, std::uint8_t device, int offset) {
    const auto high = static_cast<std::uint8_t>((offset >> 8) & 0xFF);
    const auto low = static_cast<std::uint8_t>(offset & 0xFF);
    if (TakesTwoAddressBytes(blocks)) {
        return {device, {high, low}, 2};
    }
    return {static_cast<std::uint8_t>((device + 2 * high) & 0xFF), {low, 0}, 1};
}
