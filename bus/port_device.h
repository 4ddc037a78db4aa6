#pragma once
// A port device is whatever actually reaches the parallel port's registers:
// the kernel's ppdev driver, raw I/O instructions, the simulated adapter, or a
// recorder in tests. Addresses are absolute I/O addresses (portBase + offset).

#include <cstdint>

class PortDevice {
public:
    virtual ~PortDevice() = default;
    virtual void write(int address, std::uint8_t value) = 0;
    virtual std::uint8_t read(int address) = 0;
};
