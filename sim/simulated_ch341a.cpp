// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/simulated_ch341a.h"

#include "bus/ch341a_commands.h"

#include <algorithm>
#include <chrono>
#include <libusb.h>

// Plays the USB side of the adapter: an OUT transfer is cut into packets, each is run at once on
// the bus controller, and the bytes it answers are queued until bulk reads collect them. Whether a
// transaction is open, and whether its START found SDA low, is kept across packets, so one
// transaction may span several transfers. Both directions first pass a common check that counts
// the transfer and runs the unplug countdown.
SimulatedCh341a::SimulatedCh341a(std::unique_ptr<SimulatedPort> port)
    : controller_(std::move(port), 100) {}

bool SimulatedCh341a::present() {
    ++transfers_;
    // The countdown stays at 0 once it gets there, so every later transfer fails too:
    // unplugAfter(2) lets two through and fails the third.
    if (unplugIn_) {
        if (*unplugIn_ <= 0) {
            return false;
        }
        --*unplugIn_;
    }
    return true;
}

int SimulatedCh341a::bulkOut(std::span<const std::uint8_t> data, int& done,
                             std::chrono::milliseconds) {
    done = 0;
    if (!present()) {
        return LIBUSB_ERROR_NO_DEVICE;
    }
    // Each packet is interpreted on its own, so a command's data bytes cannot run on into the next
    // one.
    for (std::size_t at = 0; at < data.size(); at += kCh341aPacket) {
        packet(data.subspan(at, std::min<std::size_t>(kCh341aPacket, data.size() - at)));
    }
    done = static_cast<int>(data.size());
    return 0;
}

int SimulatedCh341a::bulkIn(std::span<std::uint8_t> data, int& done, std::chrono::milliseconds) {
    done = 0;
    if (!present()) {
        return LIBUSB_ERROR_NO_DEVICE;
    }
    // With nothing queued the timeout is reported at once, without waiting.
    if (packets_.empty()) {
        return LIBUSB_ERROR_TIMEOUT;
    }
    // Only whole packets are taken; one too big for the room left stays queued for the next read.
    while (!packets_.empty() &&
           packets_.front().size() <= data.size() - static_cast<std::size_t>(done)) {
        const std::vector<std::uint8_t> packet = std::move(packets_.front());
        packets_.pop_front();
        std::copy(packet.begin(), packet.end(), data.begin() + done);
        done += static_cast<int>(packet.size());
        if (packet.size() < static_cast<std::size_t>(kCh341aPacket)) {
            break; // a short packet ends the transfer
        }
    }
    return 0;
}

void SimulatedCh341a::packet(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    answers_.clear();
    if (bytes[0] == kCh341aGetStatus) {
        answers_.push_back(0);
        answers_.push_back(0);
        answers_.push_back(controller_.port().bus().sda() ? kCh341aStatusSda : 0);
    } else if (bytes[0] == kCh341aI2cStream) {
        stream(bytes.subspan(1));
    }
    // A long answer is split: 40 bytes queue as 32 and 8. No answer queues nothing.
    for (std::size_t at = 0; at < answers_.size(); at += kCh341aPacket) {
        const auto end =
            answers_.begin() + static_cast<long>(std::min(answers_.size(), at + kCh341aPacket));
        packets_.emplace_back(answers_.begin() + static_cast<long>(at), end);
    }
}

// While stuck, the byte never reaches the controller and counts as acknowledged.
bool SimulatedCh341a::write(std::uint8_t byte) {
    return stuck_ || controller_.writeByte(byte);
}

std::uint8_t SimulatedCh341a::read(bool acknowledge) {
    // The controller reads even while stuck; only the value is replaced by 0.
    const std::uint8_t value = controller_.readByte(acknowledge);
    return stuck_ ? 0 : value;
}

void SimulatedCh341a::stream(std::span<const std::uint8_t> commands) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::uint8_t command = commands[i];
        const int length = command & 0x1F;
        switch (command & 0xE0) {
        case 0x00:
            return; // the end command
        case kCh341aStreamSet & 0xE0:
            if ((command & 0xF0) == kCh341aStreamSet) {
                controller_.setClock(kCh341aSpeeds[command & 0x03]);
            } else if (command == kCh341aStreamStart) {
                if (inTransaction_) {
                    controller_.repeatedStart();
                } else {
                    // Decided only at the first START and kept until STOP; a repeated START leaves
                    // it alone.
                    stuck_ = !controller_.start();
                    inTransaction_ = true;
                }
            } else if (command == kCh341aStreamStop) {
                controller_.stop();
                inTransaction_ = false;
                stuck_ = false;
            }
            break;
        case kCh341aStreamDelayUs & 0xE0:
            controller_.port().wait(std::chrono::microseconds(length));
            break;
        case kCh341aStreamOut:
        // The count takes six bits, so bit 0x20 belongs to it: 33 bytes is 0x21.
        case kCh341aStreamOut | 0x20:
            // A zero count sends one byte and answers with its acknowledge; other counts send
            // without answering.
            if ((command & 0x3F) == 0) {
                if (++i < commands.size()) {
                    answers_.push_back(write(commands[i]) ? 0x00 : kCh341aNotAcknowledged);
                }
            } else {
                // Advancing i here keeps data bytes from being read as commands.
                for (int k = 0; k < (command & 0x3F) && ++i < commands.size(); ++k) {
                    write(commands[i]);
                }
            }
            break;
        case kCh341aStreamIn:
        case kCh341aStreamIn | 0x20:
            // A zero count reads one byte unacknowledged, which ends a read; other counts
            // acknowledge every byte.
            if ((command & 0x3F) == 0) {
                answers_.push_back(read(false));
            } else {
                for (int k = 0; k < (command & 0x3F); ++k) {
                    answers_.push_back(read(true));
                }
            }
            break;
        default:
            break;
        }
    }
}
