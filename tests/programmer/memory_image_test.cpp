// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/memory_image.h"

#include <gtest/gtest.h>

// SetImageByte and ImageByte send address 65535 to eepLastByte, so the reset has to clear that
// variable as well.
TEST(MemoryImage, Byte65535LivesBesideTheBufferAndResetClearsIt) {
    AllocateEepBuffer();
    SetImageByte(65534, 0x12);
    SetImageByte(65535, 0x34);
    EXPECT_EQ(eepBuffer[65534], 0x12);
    EXPECT_EQ(eepLastByte, 0x34);
    EXPECT_EQ(ImageByte(65535), 0x34);
    ResetMemoryImage();
    EXPECT_EQ(eepLastByte, 0);
}
