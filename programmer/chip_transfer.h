#pragma once
// Whole-chip transfers between a 24Cxx EEPROM and a block of bytes: block
// reads and page writes with acknowledge polling. The chip is addressed with
// its device byte, 0xA0 (all chip-select pins low) unless the caller wires it
// elsewhere; chips of up to 15 blocks carry the block number in the device
// byte and take one address byte, larger chips take the block number as a
// high address byte.
//
// The bus functions work on plain byte blocks, so that a command-line front
// end can move any number of bytes; LoadChip and WriteChip are the two
// buttons of the detection dialog, on the programmer state and the image.

#include "bus/chip_address.h"
#include "bus/chip_types.h"
#include "programmer/byte_runs.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class IIC_line;
struct ProgrammerState;

enum class Transfer { Load, Write, Verify }; // Verify: the read-back after a write

enum class TransferResult {
    Done,
    NoChip,            // eepPages 0: nothing to transfer
    BufferEmpty,       // a write with no buffer file and eepCount 0
    NoAnswer,          // a device, address or data byte was not acknowledged
    WriteCycleEndless, // the chip stayed silent after a page write
    Differs,           // the read-back after a write differs from what was written
    Stopped            // the progress callback asked to stop
};

struct TransferOutcome {
    Transfer transfer = Transfer::Load;
    TransferResult result = TransferResult::Done;
    int address = 0;   // where it stopped (NoAnswer, WriteCycleEndless, Stopped), the
                       // first differing byte (Differs); Done: bytes moved
    int differing = 0; // Differs: how many bytes

    bool ok() const { return result == TransferResult::Done; }
};

// Called after every block read and every page written: bytes done, total.
// False stops the transfer there, with the bus idle (result Stopped, the
// address of the first byte not moved).
using TransferProgress = std::function<bool(int done, int total)>;

// The device byte (write form) of block b of a chip of `blocks` blocks at
// `device`: device for chips over 15 blocks, otherwise the low eight bits of
// device + 2b.
std::int16_t DeviceByte(int blocks, int block, std::uint8_t device = kChipDeviceA0);

// Page size of the chip write for the state's settings (after the large type
// is applied): 8 for eepPages 1 or with "8B", else 16; then 32 for the large
// types of 16 and 32 blocks, 64 for 64 and 128, 128 for 256.
int WritePageSize(const ProgrammerState& state);

// How long the acknowledge polling after a page write waits for the chip: it
// gives up once the chip has been silent for at least `quiet` AND at least
// `attempts` polls have been made. The time bounds it on hardware; the count
// keeps a simulated bus, whose time runs with its accesses, from giving up
// early. Tests inject `now`.
struct AckPolling {
    std::chrono::nanoseconds quiet = std::chrono::milliseconds(25);
    int attempts = 100;
    std::function<std::chrono::nanoseconds()> now = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
};

// Idle -> idle. Reads bytes.size() bytes from byte `from` of a chip of
// `blocks` blocks (from + bytes.size() at most 65536), in reads that stay
// within a block: START, device byte, address byte(s), repeated START, read
// form of the device byte, the bytes with a master acknowledge after all but
// the read's last, STOP. A byte not acknowledged ends the read with a STOP;
// `bytes` then holds a partial result and the outcome the chip address of the
// read that failed. After the last read the chip must still acknowledge its
// device byte (START, device byte, STOP): a chip that stopped answering
// inside it would otherwise pass with a tail of 0xFF bytes; that fails at the
// last read. Progress counts the bytes of the range.
TransferOutcome ReadChipRange(IIC_line& line, int blocks, int from, std::span<std::uint8_t> bytes,
                              const TransferProgress& progress = {},
                              std::uint8_t device = kChipDeviceA0);

// The same from byte 0.
inline TransferOutcome ReadChipBytes(IIC_line& line, int blocks, std::span<std::uint8_t> bytes,
                                     const TransferProgress& progress = {},
                                     std::uint8_t device = kChipDeviceA0) {
    return ReadChipRange(line, blocks, 0, bytes, progress, device);
}

// Idle -> idle. Writes `bytes` from byte `from` of a chip of `blocks` blocks
// (from + bytes.size() at most 65536) in page writes of at most `pageSize`
// bytes (a divisor of 256) that never cross a page boundary, so the first and
// the last page may be partial: START, device byte, address byte(s), the
// page's bytes, STOP, then acknowledge polling (START, device byte, STOP)
// until the chip answers. A byte not acknowledged, or polling that gives up,
// ends the write with the bus idle; the outcome holds the chip address.
TransferOutcome WriteChipRange(IIC_line& line, int blocks, int pageSize, int from,
                               std::span<const std::uint8_t> bytes, const AckPolling& polling = {},
                               const TransferProgress& progress = {},
                               std::uint8_t device = kChipDeviceA0);

// The same from byte 0.
inline TransferOutcome WriteChipBytes(IIC_line& line, int blocks, int pageSize,
                                      std::span<const std::uint8_t> bytes,
                                      const AckPolling& polling = {},
                                      const TransferProgress& progress = {},
                                      std::uint8_t device = kChipDeviceA0) {
    return WriteChipRange(line, blocks, pageSize, 0, bytes, polling, progress, device);
}

// Each run of `image` (indexed by chip address) written as WriteChipRange
// writes it, in rising order; progress counts the runs' bytes together. The
// first failure ends it.
TransferOutcome WriteRuns(IIC_line& line, int blocks, int pageSize,
                          std::span<const std::uint8_t> image, const std::vector<ByteRun>& runs,
                          const AckPolling& polling = {}, const TransferProgress& progress = {},
                          std::uint8_t device = kChipDeviceA0);

// Each run read back and compared with `image`: a Verify outcome, Differs
// with the first differing address and the count over all runs.
TransferOutcome VerifyRuns(IIC_line& line, int blocks, std::span<const std::uint8_t> image,
                           const std::vector<ByteRun>& runs, const TransferProgress& progress = {},
                           std::uint8_t device = kChipDeviceA0);

// "Ładuj": refuses with eepPages 0, applies the large type, reads eepPages
// blocks into a scratch block and only on success copies them into the image,
// sets eepCount = eepPages x 256 and records the load as the image's origin.
TransferOutcome LoadChip(IIC_line& line, ProgrammerState& state,
                         const TransferProgress& progress = {});

// The bus part of a transfer, given where to report its progress.
using BusWork = std::function<TransferOutcome(const TransferProgress& progress)>;
// Runs the bus part of a transfer. The functions below touch the state and
// the image only before and after it, on the caller's thread, so that a
// runner may do the bus work on another thread (under a progress window).
using BusRunner = std::function<TransferOutcome(const BusWork& work)>;

// Runs the work at once, on this thread, reporting to progress.
BusRunner RunAtOnce(TransferProgress progress = {});

// "Ładuj" without the image: refuses with eepPages 0, applies the large type
// and reads eepPages blocks into `bytes`.
TransferOutcome ReadChip(const BusRunner& run, IIC_line& line, ProgrammerState& state,
                         std::vector<std::uint8_t>& bytes);
// ReadChip, then on success the bytes become the image, eepCount eepPages x 256.
TransferOutcome LoadChip(const BusRunner& run, IIC_line& line, ProgrammerState& state);

// The refusals of "Zapisz", before anything goes on the bus: no buffer file
// was used and eepCount is 0 (BufferEmpty); then the large type is applied,
// and eepPages 0 is NoChip; no defined byte among the chip's is BufferEmpty.
// Done: the write may go on.
TransferOutcome WriteRefusal(ProgrammerState& state);

// The runs of defined image bytes among the eepPages x 256 of the chip: what
// "Zapisz" writes (all of them after a chip load or a raw file).
std::vector<ByteRun> PlannedWriteRuns(const ProgrammerState& state);

// "Zapisz": the refusals of WriteRefusal, then each run of PlannedWriteRuns
// written in pages of WritePageSize (partial pages kept inside their
// boundaries), then those runs read back and compared (a Verify outcome
// when the read-back fails or differs). Progress counts
// both passes: done runs up to twice the bytes. On success the image counts
// as written out.
TransferOutcome WriteChip(IIC_line& line, ProgrammerState& state, const AckPolling& polling = {},
                          const TransferProgress& progress = {});
// The same with the bus work (write and read-back) run by `run`.
TransferOutcome WriteChip(const BusRunner& run, IIC_line& line, ProgrammerState& state,
                          const AckPolling& polling = {});
