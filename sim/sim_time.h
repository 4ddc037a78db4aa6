// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Virtual time of the simulated adapter: nanoseconds since the port was made.
// Every port access takes one microsecond of it, like an ISA I/O cycle.

#include <chrono>

using SimTime = std::chrono::nanoseconds;
