// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Before a window reads, writes or compares the chip: the type in force is
// held against the bus (programmer/chip_guard.h), and a type the bus
// contradicts is put to the user as a question, "Uwaga !", Yes and No.

class MessageBus;
class TWindow;
struct ProgrammerState;

// True when the bus agrees with the type in force at its device byte (the
// large type applied as the transfer will apply it), or when the user says
// Yes to going on anyway. What the probe found is noted in the state.
bool ChipTypeAgreed(TWindow* owner, MessageBus& bus, ProgrammerState& state);
