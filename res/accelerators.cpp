// SPDX-License-Identifier: GPL-3.0-or-later
// Accelerator table 100: the keys of the main window's commands.

#include "owl/resource_format.h"

namespace res {
namespace {

constexpr Accelerator kMainAccelerators[] = {
    {VK_F1, 30241},         // open buffer
    {VK_F2, 30242},         // save buffer
    {VK_F3, 30208},         // bus delay
    {VK_F4, 24322},         // port base address
    {VK_F5, 24354},         // IIC bus operations
    {VK_F6, 24355},         // bus monitor
    {'G', 30281, FCONTROL}, // go to an address of the buffer
};

} // namespace

std::span<const Accelerator> FindAccelerators(int id) {
    if (id == 100) {
        return kMainAccelerators;
    }
    return {};
}

} // namespace res
