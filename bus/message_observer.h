// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hook through which an adapter of whole messages (a kernel I2C adapter,
// a CH341A) tells who is listening, the bus monitor, each transaction it
// carried: it has no lines to record, only its messages and how they ended.

#include "bus/message_bus.h"

#include <span>

class MessageObserver {
public:
    virtual ~MessageObserver() = default;
    // One transaction, once it ended; read messages hold what was read. It is
    // called on the thread that runs the transfer (a progress window's worker
    // during a long one): an observer that shows it hands it to its own thread.
    virtual void transaction(std::span<const I2cMessage> messages, const MessageResult& result) = 0;
};

// The observer of the adapters' transactions (null: none). Set it while no
// transfer runs; it must outlive its attachment.
void SetMessageObserver(MessageObserver* observer);

// What the adapters call at the end of every transaction.
void ReportTransaction(std::span<const I2cMessage> messages, const MessageResult& result);
