#pragma once
// Why a parallel port could not be had, in words a user can act on.

#include <memory>
#include <string>

#include "bus/port_device.h"

enum class PortFailure {
    NoSuchPort,       // no parport at that base address
    PermissionDenied, // the device node exists but this user may not open it
    Busy,             // another driver or program holds the port
    NotSupported,     // this build or machine has no way to reach I/O ports
    Other,
};

struct PortOpenError {
    int base = 0;
    PortFailure why = PortFailure::Other;
    std::string detail; // device path, system message

    // "Port 0x378: ..." — one line naming the port and the reason.
    std::string message() const;
};

// Result of opening a port: a device, or the reason there is none.
struct PortOpening {
    std::unique_ptr<PortDevice> device;
    PortOpenError error;

    explicit operator bool() const { return device != nullptr; }
};
