#pragma once
// The parallel port reached with the processor's own port instructions
// (inb/outb), for machines without ppdev. Needs the right to raw I/O (root or
// CAP_SYS_RAWIO) and exists on x86 only; elsewhere OpenDirectIoPort always
// answers NotSupported.
//
// The device reaches the sixteen addresses from its base and nothing else:
// writes elsewhere are dropped, reads elsewhere give 0xFF.

#include "bus/port_device.h"
#include "bus/port_open_error.h"

#include <cstdint>

inline constexpr int kDirectIoWindow = 16;

#if defined(__x86_64__) || defined(__i386__)

class DirectIoPort final : public PortDevice {
public:
    // Takes over the permission ioperm(base, 16, 1) has granted.
    explicit DirectIoPort(int base) : base_(base) {}
    // Gives the permission back.
    ~DirectIoPort() override;

    DirectIoPort(const DirectIoPort&) = delete;
    DirectIoPort& operator=(const DirectIoPort&) = delete;

    void write(int address, std::uint8_t value) override;
    std::uint8_t read(int address) override;

private:
    bool inWindow(int address) const {
        return base_ <= address && address < base_ + kDirectIoWindow;
    }

    int base_;
};

#endif

// Asks for the right to the sixteen addresses from base (ioperm). A base of 0
// or one whose window does not fit below 0x10000 is no port (NoSuchPort), and
// ioperm is not tried.
PortOpening OpenDirectIoPort(int base);
