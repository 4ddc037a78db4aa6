// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Chip transfers that leave the window alive: the bus work runs on a worker
// thread while the modal progress window "Operacja na IIC" shows a bar, the
// bytes done of all and the time taken, and offers "Przerwij". The main
// window and the dialogs below keep repainting; only the progress window
// takes input, so nothing else reaches the bus until the work is over.
// Closing the progress window asks for a stop as "Przerwij" does; the window
// goes once the work has ended. A transfer over within 0.3 s shows no window
// at all (a 24C02 load): the windows keep painting meanwhile, input waits.

#include "programmer/image_transfer.h"

class TWindow;

// A runner for the chip-transfer functions; owner is the window the progress
// window sits over.
BusRunner RunWithProgress(TWindow* owner);
