// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/transfer_meter.h"

#include <cstdio>

// known (bit 63), the phase (bits 48..55), before (bits 24..47), bytes (bits 0..23):
// counts of bytes up to 16 MiB, far more than any chip.
std::uint64_t TransferMeter::PhaseWord::Packed() const {
    constexpr std::uint64_t kMask = (1u << 24) - 1;
    return (known ? std::uint64_t{1} << 63 : 0) |
           std::uint64_t{static_cast<std::uint8_t>(phase)} << 48 |
           (static_cast<std::uint64_t>(before) & kMask) << 24 |
           (static_cast<std::uint64_t>(bytes) & kMask);
}

TransferMeter::PhaseWord TransferMeter::PhaseWord::Unpacked(std::uint64_t word) {
    constexpr std::uint64_t kMask = (1u << 24) - 1;
    return {(word >> 63) != 0, static_cast<TransferPhase>((word >> 48) & 0xFF),
            static_cast<int>((word >> 24) & kMask), static_cast<int>(word & kMask)};
}

int TransferMeter::PercentOf(int done, int total) {
    return total > 0 ? static_cast<int>(100LL * done / total) : 0;
}

std::string ElapsedText(long long seconds) {
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    }
    return text;
}
