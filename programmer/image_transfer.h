// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The detection dialog's two buttons, "Ładuj" and "Zapisz", and the same
// commands of the command line: whole-chip transfers between the chip and the
// image, on the programmer state's settings.

#include "programmer/chip_transfer.h"
#include "programmer/transfer_reporting.h"

#include <cstdint>
#include <functional>
#include <vector>

struct ProgrammerState;

// Page size of the chip write for the state's settings (after the large type
// is applied): 8 for eepPages 1 or with "8B", else 16; then 32 for the large
// types of 16 and 32 blocks, 64 for 64 and 128, 128 for 256; a type chosen by
// name beyond those (24C01, 24C1024, 24LC1025, 24CM02) writes in its own pages.
int WritePageSize(const ProgrammerState& state);

// "Ładuj": refuses with eepPages 0, applies the large type, reads the type in
// force (eepPages blocks, or the type chosen by name) at the chosen device
// byte into a scratch block and only on success copies it into the image,
// sets eepCount to its size (eepPages x 256 for the detection dialog's types)
// and records the load as the image's origin.
TransferOutcome LoadChip(MessageBus& bus, ProgrammerState& state,
                         const TransferProgress& progress = {});

// The bus part of a transfer, given where to report.
using BusWork = std::function<TransferOutcome(const TransferReporting& report)>;
// Runs the bus part of a transfer. The functions below touch the state and
// the image only before and after it, on the caller's thread, so that a
// runner may do the bus work on another thread (under a progress window).
using BusRunner = std::function<TransferOutcome(const BusWork& work)>;

// Runs the work at once, on this thread, reporting to progress.
BusRunner RunAtOnce(TransferProgress progress = {});

// "Ładuj" without the image: refuses with eepPages 0, applies the large type
// and reads eepPages blocks into `bytes`, as `phase` (Read, or Compare for a
// comparison with the chip).
TransferOutcome ReadChip(const BusRunner& run, MessageBus& bus, ProgrammerState& state,
                         std::vector<std::uint8_t>& bytes,
                         TransferPhase phase = TransferPhase::Read);
// ReadChip, then on success the bytes become the image, eepCount eepPages x 256.
TransferOutcome LoadChip(const BusRunner& run, MessageBus& bus, ProgrammerState& state);

// The refusals of "Zapisz", before anything goes on the bus: no buffer file
// was used and eepCount is 0 (BufferEmpty); then the large type is applied,
// and eepPages 0 is NoChip; no defined byte among the chip's is BufferEmpty.
// Done: the write may go on.
TransferOutcome WriteRefusal(ProgrammerState& state);

// The runs of defined image bytes among those of the type in force: what
// "Zapisz" writes (all of them after a chip load or a raw file).
std::vector<ByteRun> PlannedWriteRuns(const ProgrammerState& state);

// What "Zapisz" writes on the state's settings, the large type applied (as
// WriteRefusal leaves them): the type in force, the page size of
// WritePageSize, the chosen device byte, the image over the type's bytes and
// the runs of PlannedWriteRuns.
struct PlannedWrite {
    ChipType type;
    int pageSize = 16;
    std::uint8_t device = kChipDeviceA0;
    std::vector<std::uint8_t> image;
    std::vector<ByteRun> runs;
};
PlannedWrite PlanWrite(const ProgrammerState& state);

// "Zapisz": the refusals of WriteRefusal, then each run of PlannedWriteRuns
// written in pages of WritePageSize (partial pages kept inside their
// boundaries), then those runs read back and compared (a Verify outcome
// when the read-back fails or differs). Progress counts
// both passes: done runs up to twice the bytes. On success the image counts
// as written out.
TransferOutcome WriteChip(MessageBus& bus, ProgrammerState& state, const AckPolling& polling = {},
                          const TransferProgress& progress = {});
// The same with the bus work (write and read-back) run by `run`.
TransferOutcome WriteChip(const BusRunner& run, MessageBus& bus, ProgrammerState& state,
                          const AckPolling& polling = {});
