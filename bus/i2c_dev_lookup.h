// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kernel's I2C adapters that i2c-dev offers as /dev/i2c-N, with the
// names the kernel gives them (/sys/class/i2c-dev/i2c-N/name).

#include <filesystem>
#include <string>
#include <vector>

inline const std::filesystem::path kI2cDevSysRoot = "/sys/class/i2c-dev";

struct ListedI2cAdapter {
    int number = 0;
    std::string node; // /dev/i2c-N
    std::string name; // "i2c-tiny-usb at bus 001 device 005"; empty when unnamed
};

// In rising number order.
std::vector<ListedI2cAdapter> ListI2cAdapters(const std::filesystem::path& sysRoot = kI2cDevSysRoot,
                                              const std::filesystem::path& devRoot = "/dev");

// The kernel's name of adapter N, empty when it has none.
std::string I2cAdapterName(int number, const std::filesystem::path& sysRoot = kI2cDevSysRoot);
