// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command line says about the chip the bus shows and about a type
// the bus contradicts (the dialogs' Polish words are in
// programmer/dialogs/programmer_messages.h).

#include "programmer/chip_guard.h"

#include <string>
#include <vector>

// Device bytes as the scan lists them: "0xa0 0xa2".
std::string DeviceList(const std::vector<int>& devices);

// The type line of a scan, after "type: ": "24C256 (two address bytes,
// mirrors at 0x8000)", "24C02, or 24C32…24C512 undecided", "none (nothing
// answers at 0xa0…0xae)".
std::string FindingText(const ChipFinding& finding);

// Why the chosen type was refused: "the bus answers at 8 addresses, as a
// 24C16 does; --type 24c32 would send it two address bytes", and the other
// devices on the bus, if any.
std::string VerdictText(const GuardVerdict& verdict);
