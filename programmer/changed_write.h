#pragma once
// Writing only what differs: the chip's range is read and compared page by
// page with the bytes wanted, only the pages that differ are written (each
// as the run from its first differing byte to its last), and what was
// written is read back. A range that already holds the bytes wanted gets no
// write at all. Worst case (every page differs) it costs a whole write plus
// the compare read; a few changes on a large chip cost little more than the
// read.

#include "programmer/change_plan.h"
#include "programmer/chip_transfer.h"

#include <cstdint>
#include <span>

struct ChangedWrite {
    TransferOutcome outcome;
    ChangePlan plan; // empty when the compare read failed

    bool ok() const { return outcome.ok(); }
};

// Idle -> idle. Writes the plan's runs of `wanted` (whose first byte is chip
// address `from`) in page writes with acknowledge polling, then reads the
// runs back and compares them. The outcome is a Write one when a page write
// fails, a Verify one when the read-back fails or differs (its address the
// chip address of the first differing byte); Done holds the bytes written.
// Progress counts the bytes of the runs, written and read back.
TransferOutcome WritePlannedRuns(MessageBus& bus, const ChipType& type, int from,
                                 std::span<const std::uint8_t> wanted, const ChangePlan& plan,
                                 const AckPolling& polling = {},
                                 const TransferProgress& progress = {},
                                 std::uint8_t device = kChipDeviceA0);

// Idle -> idle. The compare read of the range (a Load outcome when it
// fails), the plan in pages of `pageSize`, then WritePlannedRuns. Progress
// counts the compare read first; once the plan is known, its total grows by
// the bytes to write and read back.
ChangedWrite WriteChangedRange(MessageBus& bus, const ChipType& type, int pageSize, int from,
                               std::span<const std::uint8_t> wanted, const AckPolling& polling = {},
                               const TransferProgress& progress = {},
                               std::uint8_t device = kChipDeviceA0);

// Idle -> idle. The whole of `bytes` written from chip address `from` in
// pages of `pageSize`, then read back and compared (a Verify outcome when
// the read-back fails or differs). Progress counts both passes.
TransferOutcome WriteVerifiedRange(MessageBus& bus, const ChipType& type, int pageSize, int from,
                                   std::span<const std::uint8_t> bytes,
                                   const AckPolling& polling = {},
                                   const TransferProgress& progress = {},
                                   std::uint8_t device = kChipDeviceA0);
