// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Something that watches the adapter's lines as the program drives and
// samples them: every write of the data register and every read of the status
// register, with the port device's time of the access. The bus driver does not
// know whether anyone watches; the watcher must be cheap, since it runs on
// every access.

#include <chrono>
#include <cstdint>

class PortObserver {
public:
    virtual ~PortObserver() = default;
    // value reached the data register (after the device took it).
    virtual void dataWritten(std::uint8_t value, std::chrono::nanoseconds at) = 0;
    // value was read from the status register.
    virtual void statusRead(std::uint8_t value, std::chrono::nanoseconds at) = 0;
    // A port device is there to watch from `at` (its time) on: attached
    // while watched, or watched once attached.
    virtual void portAttached(std::chrono::nanoseconds at) { (void)at; }
};
