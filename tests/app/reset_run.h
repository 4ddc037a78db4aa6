// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the application tests share: back to the start of a run.

#include "bus/chosen_bus.h"
#include "bus/iic_line.h"
#include "bus/message_bus.h"
#include "bus/port_access.h"
#include "programmer/memory_image.h"
#include "state/programmer_state.h"

// No port, no line, no other adapter, default settings.
inline void ResetRun() {
    delete theLine;
    theLine = nullptr;
    delete theAdapter;
    theAdapter = nullptr;
    portBase = 0;
    AttachPortDevice(nullptr);
    ResetProgrammerState();
    ResetMemoryImage();
}
