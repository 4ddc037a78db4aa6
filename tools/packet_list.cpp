// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/packet_list.h"

#include "bus/byte_bits.h"
#include "bus/iic_line.h"
#include "tools/address_text.h"

#include <algorithm>

std::string EntryFromBoxes(const BitBoxes& boxes) {
    std::string entry(8, '0');
    for (int k = 0; k < 8; ++k) {
        if (boxes[static_cast<std::size_t>(k)]) {
            entry[static_cast<std::size_t>(7 - k)] = '1';
        }
    }
    return entry;
}

BitBoxes BoxesFromEntry(std::string_view entry) {
    BitBoxes boxes{};
    for (std::size_t k = 0; k < 8 && 7 - k < entry.size(); ++k) {
        boxes[k] = entry[7 - k] == '1';
    }
    return boxes;
}

bool IsMarkerEntry(std::string_view entry) {
    return !entry.empty() && entry.front() == '*';
}

std::int16_t EntryByte(std::string_view entry) {
    std::string text(entry.substr(0, 8)); // entries are eight characters; a short one reads as 0s
    text.resize(8, '0');
    return AddressByte(text.c_str());
}

ExecutionResult ExecutePacketList(IIC_line& line, const std::vector<std::string>& entries,
                                  std::int32_t toSendCount, int toReadCount, TransferMode mode) {
    ExecutionResult result;
    std::int32_t remaining = toSendCount;
    auto walk = [&] {
        for (std::size_t i = 0; static_cast<std::int64_t>(i) < toSendCount && i < entries.size();
             ++i) {
            const std::string& entry = entries[i];
            if (IsMarkerEntry(entry)) {
                line.RepeatedStart();
            } else if (line.WriteByte(EntryByte(entry)) != LINE_OK) {
                continue; // not acknowledged: not counted as sent, the walk goes on
            }
            result.remaining = --remaining;
        }
    };

    line.Start(); // idle -> SCL low, SDA low
    if (mode == TransferMode::Read) {
        walk();
        result.appended.emplace_back(kReadMarkerEntry);
        for (int k = 0; k < toReadCount; ++k) {
            std::int16_t value = 0;
            line.ReadByte(value);
            result.appended.push_back(ByteBits(value).ToText());
            if (k < toReadCount - 1) {
                line.Ack(); // every byte but the last
            }
        }
        line.Stop();
    } else if (mode == TransferMode::Write) {
        walk();
        line.Stop();
    }
    line.Stop(); // always: read and write runs end with two STOPs in a row
    return result;
}

std::vector<ComposedStep> PacketListSteps(const std::vector<std::string>& entries,
                                          std::int32_t toSendCount, int toReadCount,
                                          TransferMode mode) {
    std::vector<ComposedStep> steps;
    if (mode == TransferMode::None) {
        return steps;
    }
    for (std::size_t i = 0; static_cast<std::int64_t>(i) < toSendCount && i < entries.size(); ++i) {
        if (IsMarkerEntry(entries[i])) {
            steps.push_back({ComposedStep::Kind::RepeatedStart, 0});
        } else {
            steps.push_back({ComposedStep::Kind::Byte, EntryByte(entries[i])});
        }
    }
    if (mode == TransferMode::Read) {
        steps.push_back({ComposedStep::Kind::Read, toReadCount});
    }
    return steps;
}

bool PacketListRuns(const MessageBus& bus, const std::vector<std::string>& entries,
                    std::int32_t toSendCount, int toReadCount, TransferMode mode) {
    if (bus.abilities().bitLevel || mode == TransferMode::None) {
        return true;
    }
    return MessagesOf(PacketListSteps(entries, toSendCount, toReadCount, mode)).has_value();
}

ExecutionResult ExecutePacketList(MessageBus& bus, const std::vector<std::string>& entries,
                                  std::int32_t toSendCount, int toReadCount, TransferMode mode) {
    if (IIC_line* line = bus.bitLine()) {
        return ExecutePacketList(*line, entries, toSendCount, toReadCount, mode);
    }
    ExecutionResult result;
    const std::vector<ComposedStep> steps =
        PacketListSteps(entries, toSendCount, toReadCount, mode);
    std::optional<ComposedMessages> composed = MessagesOf(steps);
    if (mode == TransferMode::None || !composed) {
        return result; // nothing goes on the bus
    }
    if (mode == TransferMode::Read) {
        result.appended.emplace_back(kReadMarkerEntry);
    }
    // A bus held low would make every byte look acknowledged.
    if (MessageResult lines = bus.checkLines(); !lines.ok()) {
        result.failure = std::move(lines);
        return result;
    }
    if (MessageResult sent = composed->run(bus); !sent.ok()) {
        result.failure = std::move(sent);
        return result;
    }
    const auto walked = static_cast<std::int32_t>(
        std::count_if(steps.begin(), steps.end(),
                      [](const ComposedStep& s) { return s.kind != ComposedStep::Kind::Read; }));
    if (walked > 0) {
        result.remaining = toSendCount - walked;
    }
    if (mode == TransferMode::Read) {
        for (std::uint8_t value : composed->parts.back().bytes) {
            result.appended.push_back(ByteBits(value).ToText());
        }
    }
    return result;
}

void PacketList::ToggleBit(int k) {
    composedByte_ ^= 1 << k;
    showComposedByte();
}

int PacketList::AddEntry(std::string entry, int selected) {
    int index = static_cast<int>(entries_.size());
    if (isEntry(selected)) {
        index = selected;
    }
    entries_.insert(entries_.begin() + index, std::move(entry));
    showToSend(++toSendCount_);
    return index;
}

std::optional<BitBoxes> PacketList::TakeEntry(int selected) {
    if (!isEntry(selected)) {
        return std::nullopt;
    }
    const std::string& entry = entries_[static_cast<std::size_t>(selected)];
    if (IsMarkerEntry(entry)) {
        return std::nullopt;
    }
    composedByte_ = EntryByte(entry);
    showComposedByte();
    return BoxesFromEntry(entry);
}

bool PacketList::DeleteEntry(int selected) {
    const bool deleted = isEntry(selected);
    if (deleted) {
        entries_.erase(entries_.begin() + selected);
        --toSendCount_;
    }
    showToSend(toSendCount_);
    return deleted;
}

void PacketList::DeleteAll() {
    entries_.clear();
    toSendCount_ = 0;
    showToSend(toSendCount_);
}

void PacketList::FewerReads() {
    if (toReadCount_ != 0) {
        --toReadCount_;
    }
    showToRead();
}

void PacketList::MoreReads() {
    if (toReadCount_ < kMaxReads) {
        ++toReadCount_;
    }
    showToRead();
}

bool PacketList::RunsOn(const MessageBus& bus) const {
    return PacketListRuns(bus, entries_, toSendCount_, toReadCount_, mode_);
}

ExecutionResult PacketList::Execute(MessageBus& bus) {
    ExecutionResult run = ExecutePacketList(bus, entries_, toSendCount_, toReadCount_, mode_);
    entries_.insert(entries_.end(), run.appended.begin(), run.appended.end());
    if (run.remaining) {
        showToSend(*run.remaining);
    }
    return run;
}

void PacketList::showComposedByte() {
    byteViewText_ = ComposedByteText(composedByte_);
}

void PacketList::showToSend(std::int32_t count) {
    toSendViewText_ = std::to_string(count);
}

void PacketList::showToRead() {
    toReadViewText_ = std::to_string(toReadCount_);
}
