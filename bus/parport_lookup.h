// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the kernel shows the machine's parallel ports: the parport driver lists
// port N as procRoot/parportN, whose base-addr file starts with the port's I/O
// address in decimal, and the ppdev driver gives it the node devRoot/parportN.
// The roots are parameters so that a made-up tree can stand in for them.

#include "bus/port_open_error.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kParportProcRoot = "/proc/sys/dev/parport";
inline constexpr const char* kDeviceRoot = "/dev";

// Whether name has the form of the kernel's port entries and nodes: parportN,
// N decimal digits only.
bool IsParportName(std::string_view name);

// One port the kernel lists.
struct ListedParport {
    std::string name;             // "parport1"
    int base = 0;                 // its I/O address
    std::filesystem::path device; // devRoot/parport1

    bool operator==(const ListedParport&) const = default;
};

// The ports listed under procRoot, lowest number first. Entries whose
// base-addr is missing, unreadable or does not start with a decimal number
// are passed over. Whether the nodes exist is left to the open.
std::vector<ListedParport> ListParports(const std::filesystem::path& procRoot = kParportProcRoot,
                                        const std::filesystem::path& devRoot = kDeviceRoot);

struct ParportLookup {
    std::filesystem::path device; // devRoot/parportN; empty when no port has that base
    int base = 0;                 // the port's base, when found
    PortOpenError error;          // why, when device is empty

    explicit operator bool() const { return !device.empty(); }
};

// The ppdev node of the lowest-numbered listed port at base. Not found:
// NoSuchPort, naming the bases the kernel does list.
ParportLookup FindParportDevice(int base, const std::filesystem::path& procRoot = kParportProcRoot,
                                const std::filesystem::path& devRoot = kDeviceRoot);

// The listed port whose node is `node` (devRoot/parportN, as the user names
// it). Not listed: NoSuchPort for that node, naming the nodes the kernel
// does list.
ParportLookup FindParportOfNode(const std::filesystem::path& node,
                                const std::filesystem::path& procRoot = kParportProcRoot,
                                const std::filesystem::path& devRoot = kDeviceRoot);

// True when the machine has ppdev at all: the kernel lists at least one port
// and at least one parportN node exists.
bool PpdevPresent(const std::filesystem::path& procRoot = kParportProcRoot,
                  const std::filesystem::path& devRoot = kDeviceRoot);
