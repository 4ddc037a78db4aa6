// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a parallel port could not be had, in words a user can act on.

#include "bus/port_device.h"

#include <memory>
#include <string>

enum class PortFailure {
    NoSuchPort,       // no parport at that base address
    NoPpdev,          // the kernel lists the port, but ppdev gives no node for it
    PermissionDenied, // the device node exists but this user may not open it
    Busy,             // another driver or program holds the port
    DirectIoDenied,   // no ppdev, and raw port access is not allowed to this process
    NotSupported,     // this build or machine has no way to reach I/O ports
    Other,
};

struct PortOpenError {
    PortOpenError() = default;
    PortOpenError(int onBase, PortFailure failure, std::string text)
        : base(onBase), why(failure), detail(std::move(text)) {}

    int base = 0;
    PortFailure why = PortFailure::Other;
    std::string detail; // device path, system message
    std::string node;   // the device node the user named the port by, if so

    bool operator==(const PortOpenError&) const = default;

    // The port as the user named it: its node, else its base ("0x378").
    std::string port() const;
    // "port 0x378: ..." — one line naming the port and the reason.
    std::string message() const;
};

// Result of opening a port: a device, or the reason there is none.
struct PortOpening {
    std::unique_ptr<PortDevice> device;
    PortOpenError error;

    explicit operator bool() const { return device != nullptr; }
};

// The failure an errno value stands for: ENOENT, ENODEV, ENXIO -> NoSuchPort;
// EACCES, EPERM -> PermissionDenied; EBUSY -> Busy; ENOSYS, EOPNOTSUPP ->
// NotSupported (e.g. a kernel built without ioperm); anything else -> Other.
PortFailure FailureFromErrno(int err);

// The error for a failed system call on the port at base: its failure from
// FailureFromErrno, detail "what: <system message>".
PortOpenError ErrnoError(int base, int err, const std::string& what);
