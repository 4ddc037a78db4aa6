#include "bus/port_open_error.h"

#include <cstdio>

std::string PortOpenError::message() const {
    char port[16];
    std::snprintf(port, sizeof port, "0x%x", static_cast<unsigned>(base));
    std::string text = std::string("Port ") + port + ": ";
    switch (why) {
    case PortFailure::NoSuchPort: text += "no parallel port at this address"; break;
    case PortFailure::PermissionDenied:
        text += "permission denied (the user must be in the lp group)";
        break;
    case PortFailure::Busy: text += "the port is busy (used by another driver or program)"; break;
    case PortFailure::NotSupported: text += "port access is not supported here"; break;
    case PortFailure::Other: text += "cannot be opened"; break;
    }
    if (!detail.empty()) {
        text += " - " + detail;
    }
    return text;
}
