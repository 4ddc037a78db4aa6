// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening the port the user chose, the best way the machine offers.

#include "bus/direct_io_port.h"
#include "bus/parport_lookup.h"
#include "bus/port_open_error.h"

#include <filesystem>

// ppdev when the machine has it (PpdevPresent); then its answer stands, even a
// failure, because the parport driver owns the port and raw access behind its
// back is not wanted. Direct I/O only when there is no ppdev at all, and only
// at a port the kernel lists or a classic base; if that fails too, the error
// says that ppdev is missing as well, and when the kernel lists ports (so only
// the ppdev module is missing) that is its cause. `grant` stands for ioperm.
PortOpening OpenParallelPort(int base, const std::filesystem::path& procRoot = kParportProcRoot,
                             const std::filesystem::path& devRoot = kDeviceRoot,
                             const RawPortGrant& grant = SystemPortGrant);
