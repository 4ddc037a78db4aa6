// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/ch341a_adapter.h"

#include "bus/message_observer.h"

#include <algorithm>
#include <libusb.h>

namespace {

// Where one answered byte of a stream belongs.
struct AnswerSlot {
    int message = 0;
    int byte = -1;     // a status: the byte of the message (-1 its address byte)
    bool data = false; // a byte read: message.in[byte]
};

// Lays commands out in packets: each begins with the stream command and ends
// with the end command, and answers at most one packet's worth of bytes.
class StreamLayout {
public:
    void command(std::initializer_list<std::uint8_t> bytes, int answers, int message) {
        command(std::vector<std::uint8_t>(bytes), answers, message);
    }
    void command(const std::vector<std::uint8_t>& bytes, int answers, int message) {
        const int room = kCh341aPacket - 1; // the end command
        if (packets_.empty() ||
            static_cast<int>(packets_.back().bytes.size() + bytes.size()) > room ||
            packets_.back().answers + answers > kCh341aPacket) {
            finish();
            packets_.push_back({{kCh341aI2cStream}, 0, message});
        }
        Packet& p = packets_.back();
        p.bytes.insert(p.bytes.end(), bytes.begin(), bytes.end());
        p.answers += answers;
    }
    void finish() {
        if (!packets_.empty() && packets_.back().bytes.back() != kCh341aStreamEnd) {
            packets_.back().bytes.push_back(kCh341aStreamEnd);
        }
    }

    struct Packet {
        std::vector<std::uint8_t> bytes;
        int answers = 0;
        int message = 0; // the message its first command belongs to
    };
    std::vector<Packet> packets_;
};

} // namespace

int Ch341aSpeedCode(int kHz) {
    int code = 0;
    for (int c = 0; c < 4; ++c) {
        if (kCh341aSpeeds[c] <= kHz) {
            code = c;
        }
    }
    return code;
}

Ch341aAdapter::Ch341aAdapter(std::unique_ptr<UsbEndpoints> usb) : usb_(std::move(usb)) {}

BusAbilities Ch341aAdapter::abilities() const {
    return {.bitLevel = false, .clockSetting = true, .readChunk = 4096};
}

MessageResult Ch341aAdapter::usbFault(int error) const {
    switch (error) {
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_IO:
    case LIBUSB_ERROR_PIPE:
        return {MessageFault::AdapterGone, 0, -1, libusb_error_name(error)};
    case LIBUSB_ERROR_TIMEOUT:
        return {MessageFault::Failed, 0, -1,
                "the CH341A did not answer within " + std::to_string(kTimeout.count()) + " ms"};
    default:
        return {MessageFault::Failed, 0, -1, libusb_error_name(error)};
    }
}

MessageResult Ch341aAdapter::send(const std::vector<Packet>& packets,
                                  std::vector<std::uint8_t>& answers) {
    answers.clear();
    for (std::size_t first = 0, end = 0; first < packets.size(); first = end) {
        std::vector<std::uint8_t> out;
        int expected = 0;
        for (end = first; end < packets.size() && end - first < kPacketsPerTransfer &&
                          (end == first || expected + packets[end].answers <= kAnswersPerTransfer);
             ++end) {
            // Every packet but the transfer's last fills its 32 bytes, so that
            // the device sees where the next one begins.
            if (!out.empty()) {
                out.resize(((out.size() - 1) / kCh341aPacket + 1) * kCh341aPacket, 0);
            }
            out.insert(out.end(), packets[end].bytes.begin(), packets[end].bytes.end());
            expected += packets[end].answers;
        }
        int done = 0;
        ++transfers_;
        if (const int error = usb_->bulkOut(out, done, kTimeout); error != 0) {
            return usbFault(error);
        }
        if (expected == 0) {
            continue;
        }
        const std::size_t at = answers.size();
        answers.resize(at + static_cast<std::size_t>(expected));
        for (int got = 0; got < expected;) {
            ++transfers_;
            const int error = usb_->bulkIn(
                std::span(answers).subspan(at + static_cast<std::size_t>(got)), done, kTimeout);
            if (error != 0) {
                return usbFault(error);
            }
            if (done <= 0) {
                return {MessageFault::Failed, 0, -1, "the CH341A answered nothing"};
            }
            got += done;
        }
    }
    return {};
}

MessageResult Ch341aAdapter::transfer(std::span<const I2cMessage> messages, OnNoAcknowledge) {
    const MessageResult result = carry(messages);
    ReportTransaction(messages, result);
    return result;
}

MessageResult Ch341aAdapter::carry(std::span<const I2cMessage> messages) {
    if (messages.empty()) {
        return {};
    }
    StreamLayout layout;
    std::vector<AnswerSlot> slots;
    for (std::size_t m = 0; m < messages.size(); ++m) {
        const I2cMessage& message = messages[m];
        const int index = static_cast<int>(m);
        // A START inside a transaction is a repeated START.
        layout.command({kCh341aStreamStart}, 0, index);
        layout.command({kCh341aStreamOut, message.address}, 1, index);
        slots.push_back({index, -1, false});
        if (message.kind == I2cMessage::Kind::Write) {
            // The bytes before the last go without status: a slave that did not
            // acknowledge one acknowledges nothing after it, so the last
            // byte's status tells for the whole message.
            const std::size_t count = message.out.size();
            for (std::size_t i = 0; i + 1 < count;) {
                const std::size_t n = std::min<std::size_t>(
                    count - 1 - i, static_cast<std::size_t>(kCh341aLongestOut));
                std::vector<std::uint8_t> command{static_cast<std::uint8_t>(kCh341aStreamOut | n)};
                command.insert(command.end(), message.out.begin() + static_cast<long>(i),
                               message.out.begin() + static_cast<long>(i + n));
                layout.command(command, 0, index);
                i += n;
            }
            if (count > 0) {
                layout.command({kCh341aStreamOut, message.out[count - 1]}, 1, index);
                slots.push_back({index, static_cast<int>(count) - 1, false});
            }
            continue;
        }
        const int count = static_cast<int>(message.in.size());
        for (int i = 0; i < count;) {
            // All but the last byte acknowledged, in INs that fill their packets.
            const int n = std::min(kCh341aLongestIn, count - 1 - i);
            if (n > 0) {
                layout.command({static_cast<std::uint8_t>(kCh341aStreamIn | n)}, n, index);
            } else {
                layout.command({kCh341aStreamIn}, 1, index);
            }
            const int taken = n > 0 ? n : 1;
            for (int k = 0; k < taken; ++k) {
                slots.push_back({index, i + k, true});
            }
            i += taken;
        }
    }
    layout.command({kCh341aStreamStop}, 0, static_cast<int>(messages.size()) - 1);
    layout.finish();

    std::vector<Packet> packets;
    for (const auto& p : layout.packets_) {
        packets.push_back({p.bytes, p.answers});
    }
    std::vector<std::uint8_t> answers;
    if (MessageResult sent = send(packets, answers); !sent.ok()) {
        return sent;
    }
    // The first byte not acknowledged decides; the device went on clocking the
    // rest to nobody, and its STOP ended the transaction.
    for (std::size_t a = 0; a < slots.size(); ++a) {
        const AnswerSlot& slot = slots[a];
        const I2cMessage& message = messages[static_cast<std::size_t>(slot.message)];
        if (slot.data) {
            message.in[static_cast<std::size_t>(slot.byte)] = answers[a];
        } else if ((answers[a] & kCh341aNotAcknowledged) != 0) {
            // The address byte's status is exact; a write's last byte stands
            // for the bytes before it, so which of them failed is not known.
            const bool last = slot.byte >= 0;
            return {MessageFault::NoAcknowledge, slot.message, last ? -1 : 0, {}};
        }
    }
    return {};
}

bool Ch341aAdapter::setClock(int kHz) {
    const int code = Ch341aSpeedCode(kHz);
    std::vector<std::uint8_t> answers;
    const std::vector<Packet> packets{
        {{kCh341aI2cStream, static_cast<std::uint8_t>(kCh341aStreamSet | code), kCh341aStreamEnd},
         0}};
    if (!send(packets, answers).ok()) {
        return false;
    }
    kHz_ = kCh341aSpeeds[code];
    return true;
}

MessageResult Ch341aAdapter::checkLines() {
    std::vector<std::uint8_t> answers;
    const std::vector<Packet> packets{{{kCh341aGetStatus}, 3}};
    if (MessageResult sent = send(packets, answers); !sent.ok()) {
        return sent;
    }
    if ((answers[2] & kCh341aStatusSda) == 0) {
        return {MessageFault::BusTimeout, 0, -1, "SDA is held low"};
    }
    return {};
}
