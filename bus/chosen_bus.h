// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The adapter the programmer and the bus tools work through: the parallel
// port's line (theLine) or, chosen instead of it, an adapter of whole
// messages (a kernel I2C adapter, a CH341A).

class MessageBus;

// The adapter of whole messages in use; null on the parallel port.
extern MessageBus* theAdapter;

// theAdapter when there is one, else theLine; null until a port is chosen.
MessageBus* ChosenBus();
