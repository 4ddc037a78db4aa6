// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The adapter's lines in the parallel port's registers, for everything that
// drives them (the bus driver) or plays them (the simulated adapter).
//
//   data   (base)     bit 1 = SCL (1 high), bit 0 = SDA inverted (1 pulls low)
//   status (base + 1) bit 7 = 1 while SDA is low

#include <cstdint>

// The register bits of the adapter's lines.
inline constexpr std::uint8_t kDataScl = 0x02;      // data: 1 drives SCL high
inline constexpr std::uint8_t kDataSdaLow = 0x01;   // data: 1 pulls SDA low
inline constexpr std::uint8_t kStatusSdaLow = 0x80; // status: 1 while SDA is low

// The data-register values that drive the bus: the unused bits stay set.
inline constexpr std::uint8_t kSclLowSdaHigh = 0xFC;
inline constexpr std::uint8_t kSclLowSdaLow = 0xFD;
inline constexpr std::uint8_t kSclHighSdaHigh = 0xFE;
inline constexpr std::uint8_t kSclHighSdaLow = 0xFF;
