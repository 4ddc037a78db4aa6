// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/message_observer.h"

namespace {
MessageObserver* observer = nullptr;
} // namespace

void SetMessageObserver(MessageObserver* o) {
    observer = o;
}

void ReportTransaction(std::span<const I2cMessage> messages, const MessageResult& result) {
    if (observer != nullptr) {
        observer->transaction(messages, result);
    }
}
