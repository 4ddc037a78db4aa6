// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The packet lists: a transaction composed entry by entry and run on the bus.
// An entry is eight characters: a byte as '0'/'1' (D7 first), the repeated
// START marker "*RSTART*", or the read marker "********" that an execution in
// read mode puts before the bytes it read. Any entry that begins with '*' is
// run as a repeated START.

#include "bus/composed_transaction.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IIC_line;
class MessageBus;

inline constexpr std::string_view kRestartEntry = "*RSTART*";
inline constexpr std::string_view kReadMarkerEntry = "********";

// The check states of the eight bit boxes, element k for data bit Dk.
using BitBoxes = std::array<bool, 8>;

// The entry for the boxes: character 0 from D7 ... character 7 from D0.
std::string EntryFromBoxes(const BitBoxes& boxes);
// The boxes that show a byte entry: Dk is checked where character 7 - k is '1'.
BitBoxes BoxesFromEntry(std::string_view entry);
bool IsMarkerEntry(std::string_view entry);
// The byte a byte entry stands for: each character other than '0' is a one.
std::int16_t EntryByte(std::string_view entry);

enum class TransferMode : std::int16_t { None = 0, Read = 1, Write = -1 };

struct ExecutionResult {
    std::vector<std::string> appended; // lines that go to the end of the list
    // The last value the to-send field was given: the byte entries walked and
    // not acknowledged. None when the walk changed nothing (the field keeps its text).
    std::optional<std::int32_t> remaining;
    // Through whole messages: the transaction failed there, nothing was read.
    std::optional<MessageResult> failure;
};

// Runs a composed transaction: START; the first toSendCount entries in order,
// a marker as a repeated START and a byte with WriteByte (a byte that is not
// acknowledged does not stop the walk); in read mode the read marker and
// toReadCount bytes, acknowledged by the master all but the last, then STOP;
// in write mode STOP; and then STOP once more in every mode. With no mode the
// bus sees a START and a STOP only. Leaves the bus idle.
ExecutionResult ExecutePacketList(IIC_line& line, const std::vector<std::string>& entries,
                                  std::int32_t toSendCount, int toReadCount, TransferMode mode);

// The steps a run sends: the first toSendCount entries (a marker as a
// repeated START), then in read mode one read of toReadCount bytes. None in
// no mode.
std::vector<ComposedStep> PacketListSteps(const std::vector<std::string>& entries,
                                          std::int32_t toSendCount, int toReadCount,
                                          TransferMode mode);

// Whether the list can run on the bus: always bit by bit on a line; on an
// adapter of whole messages only when its steps have a message form.
bool PacketListRuns(const MessageBus& bus, const std::vector<std::string>& entries,
                    std::int32_t toSendCount, int toReadCount, TransferMode mode);

// Runs the list bit by bit on the bus's line; on another adapter as its
// messages (which the caller has checked it has): in read mode the marker and
// the bytes read are appended, the walked entries counted as sent; a failed
// transaction appends the marker only, counts nothing and says why.
ExecutionResult ExecutePacketList(MessageBus& bus, const std::vector<std::string>& entries,
                                  std::int32_t toSendCount, int toReadCount, TransferMode mode);

// What the packet lists dialog holds: the entries, the composed byte, the
// counters, the mode, and the texts of its three fields (empty until first
// written). Selections are list indices, -1 for none.
class PacketList {
public:
    static constexpr int kMaxReads = 256;

    // Toggles bit k of the composed byte (the box toggles itself).
    void ToggleBit(int k);
    // Adds the entry before the selected one, or at the end with none
    // selected, and counts it. Returns the index it now has.
    int AddEntry(std::string entry, int selected);
    // Loads the selected byte entry into the composed byte and returns the
    // boxes to show; nothing for no selection or a marker.
    std::optional<BitBoxes> TakeEntry(int selected);
    // Deletes the selected entry, whichever it is, and lowers the count (it
    // has no lower bound). Returns whether an entry was deleted.
    bool DeleteEntry(int selected);
    void DeleteAll();
    void FewerReads();
    void MoreReads();
    void SetMode(TransferMode mode) { mode_ = mode; }
    // Runs the list (ExecutePacketList) and appends its lines. The count, the
    // composed byte and the selection stay as they are.
    ExecutionResult Execute(MessageBus& bus);
    // Whether Execute can send the list on that bus (PacketListRuns).
    bool RunsOn(const MessageBus& bus) const;

    const std::vector<std::string>& entries() const { return entries_; }
    int composedByte() const { return composedByte_; }
    std::int32_t toSendCount() const { return toSendCount_; }
    int toReadCount() const { return toReadCount_; }
    TransferMode mode() const { return mode_; }

    const std::string& byteViewText() const { return byteViewText_; }
    const std::string& toSendViewText() const { return toSendViewText_; }
    const std::string& toReadViewText() const { return toReadViewText_; }

private:
    bool isEntry(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < entries_.size();
    }
    void showComposedByte();
    void showToSend(std::int32_t count);
    void showToRead();

    std::vector<std::string> entries_;
    int composedByte_ = 0;
    // Wider than the 16 bits it needs, so deleting many appended lines cannot wrap it.
    std::int32_t toSendCount_ = 0;
    int toReadCount_ = 0;
    TransferMode mode_ = TransferMode::None;
    std::string byteViewText_;
    std::string toSendViewText_;
    std::string toReadViewText_;
};
