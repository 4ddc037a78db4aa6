// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Register access to the adapter's parallel port and the bus wait that follows
// every write. The wait is the bus clock: everything about I2C timing lives here.
//
// Adapter registers, relative to portBase:
//   data   (portBase)     bit 1 = SCL (1 high), bit 0 = SDA inverted (1 pulls low)
//   status (portBase + 1) bit 7 = 1 while SDA is low

#include "bus/adapter_registers.h"
#include "bus/port_device.h"
#include "bus/port_observer.h"

#include <cstdint>
#include <memory>

class IIC_line;

extern int portBase;      // data register address (0x0001..0xFFFF); 0 = no port chosen yet
extern IIC_line* theLine; // the one bus master, null until a port is chosen

// Writes the low byte of value to port if portBase <= port <= portBase + 15,
// drops it otherwise; then runs the bus wait either way, unless the attached
// device keeps time of its own (needsBusWait).
void PortOut(int port, std::int16_t value);

// Reads one byte from port. No window test, no wait.
std::uint8_t PortIn(int port);

// The bus wait: (busDelay - 1)^2 dummy computations when busDelay >= 2, none
// otherwise. The arguments only feed the computation.
void BusWait(int port, std::int16_t value);

// Dummy computations run by BusWait since the program started; lets a test
// see that the wait really ran, without timing it.
std::uint64_t BusWaitIterations();

// The device PortOut and PortIn talk to. With none attached writes go nowhere
// and reads see a floating bus (0).
void AttachPortDevice(std::unique_ptr<PortDevice> device);
// Attaches device and hands back the one attached before, for a caller that
// puts it back afterwards.
std::unique_ptr<PortDevice> ExchangePortDevice(std::unique_ptr<PortDevice> device);
PortDevice* AttachedPortDevice();

// The observer of data-register writes and status-register reads (null: none).
// Set it while no bus operation runs; it must outlive its attachment.
void SetPortObserver(PortObserver* observer);
