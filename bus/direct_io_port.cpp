#include "bus/direct_io_port.h"

#if defined(__x86_64__) || defined(__i386__)

#include <cerrno>
#include <memory>
#include <sys/io.h>

DirectIoPort::~DirectIoPort() {
    ::ioperm(static_cast<unsigned long>(base_), kDirectIoWindow, 0);
}

void DirectIoPort::write(int address, std::uint8_t value) {
    if (inWindow(address)) {
        ::outb(value, static_cast<unsigned short>(address));
    }
}

std::uint8_t DirectIoPort::read(int address) {
    return inWindow(address) ? ::inb(static_cast<unsigned short>(address)) : 0xFF;
}

#endif

PortOpening OpenDirectIoPort(int base) {
    if (base <= 0 || base + kDirectIoWindow > 0x10000) {
        return {nullptr, {base, PortFailure::NoSuchPort, "not an I/O port address"}};
    }
#if defined(__x86_64__) || defined(__i386__)
    if (::ioperm(static_cast<unsigned long>(base), kDirectIoWindow, 1) != 0) {
        PortOpenError error = ErrnoError(base, errno, "direct port access (ioperm)");
        if (error.why == PortFailure::PermissionDenied) {
            error.why = PortFailure::DirectIoDenied;
        }
        return {nullptr, std::move(error)};
    }
    return {std::make_unique<DirectIoPort>(base), {}};
#else
    return {nullptr, {base, PortFailure::NotSupported, "no direct port access on this processor"}};
#endif
}
