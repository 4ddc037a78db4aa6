// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a chip transfer tells how far it has got: the bytes done of the
// whole, and the phase it is in, so that the progress window can say
// "Zapis" or "Weryfikacja" and count the bytes of that phase.

#include "programmer/chip_transfer.h"

#include <cstdint>
#include <functional>

// The parts of a transfer a person is told of: reading a chip, writing it,
// reading it back, reading it to compare.
enum class TransferPhase : std::uint8_t { Read, Write, Verify, Compare };

// Where a transfer reports: `progress` counts the bytes of the whole transfer
// (a write and its read-back together), and `phase`, when given, is told of
// each phase as it begins, with the bytes done before it and its own bytes.
struct TransferReporting {
    TransferProgress progress;
    std::function<void(TransferPhase phase, int before, int bytes)> phase;
};

// Tells `report` that `phase` begins, `before` bytes of the whole done ahead
// of it, `bytes` of its own.
void BeginPhase(const TransferReporting& report, TransferPhase phase, int before, int bytes);

// The progress of one part of a longer transfer: `before` bytes of the
// whole done ahead of it, `total` bytes in all. It refers to `progress`,
// which must outlive it; none when `progress` is none.
TransferProgress ProgressPart(const TransferProgress& progress, int before, int total);

// The same for progress and phases together: the part's phases are told
// with `before` added.
TransferReporting ReportingPart(const TransferReporting& report, int before, int total);
