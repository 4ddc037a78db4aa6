// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/port_open_error.h"

#include "base/hex_text.h"

#include <cerrno>
#include <system_error>

std::string PortOpenError::port() const {
    return node.empty() ? HexNumber(static_cast<unsigned>(base)) : node;
}

std::string PortOpenError::message() const {
    std::string text = "port " + port() + ": ";
    switch (why) {
    case PortFailure::NoSuchPort:
        text += "no parallel port at this address";
        break;
    case PortFailure::NoPpdev:
        text += "no ppdev node for this port (is the ppdev module loaded?)";
        break;
    case PortFailure::PermissionDenied:
        text += "permission denied (the user must be in the lp group)";
        break;
    case PortFailure::Busy:
        text += "the port is busy (used by another driver or program)";
        break;
    case PortFailure::DirectIoDenied:
        text += "direct port access is not allowed (it needs the CAP_SYS_RAWIO capability)";
        break;
    case PortFailure::NotSupported:
        text += "port access is not supported here";
        break;
    case PortFailure::Other:
        text += "cannot be opened";
        break;
    }
    if (!detail.empty()) {
        text += " - " + detail;
    }
    return text;
}

PortFailure FailureFromErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return PortFailure::NoSuchPort;
    case EACCES:
    case EPERM:
        return PortFailure::PermissionDenied;
    case EBUSY:
        return PortFailure::Busy;
    case ENOSYS:
    case EOPNOTSUPP:
        return PortFailure::NotSupported;
    default:
        return PortFailure::Other;
    }
}

PortOpenError ErrnoError(int base, int err, const std::string& what) {
    return {base, FailureFromErrno(err), what + ": " + std::generic_category().message(err)};
}
