// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the lines move after the event that moves them, on the adapter and on
// the bus behind it. The simulated adapter moves its lines by these times,
// and the bus monitor dates the changes it rebuilds from a recording by
// them, so that the two tell the same times for the same run.

#include <chrono>

// A write of the data register moves SCL at once and SDA this much later:
// the adapter's SDA output settles after its SCL output.
inline constexpr std::chrono::nanoseconds kAdapterSdaSettle{500};

// A slave changes its SDA output this long after the SCL fall it answers.
inline constexpr std::chrono::nanoseconds kSlaveResponse{300};
