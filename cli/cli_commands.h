#pragma once
// The commands of tirvesk-cli over a line to the adapter: each returns the
// program's exit status and writes its results to `out`, its failures to `err`
// (after the program name), and its progress to the progress line.

#include "bus/bus_check.h"
#include "bus/chip_types.h"
#include "cli/cli_options.h"
#include "programmer/chip_transfer.h"

#include <ostream>
#include <span>
#include <string>

class IIC_line;
class ProgressLine;
struct ProgrammerState;

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1; // the port, the bus, the chip or a file failed
inline constexpr int kExitUsage = 2;
inline constexpr int kExitDiffers = 3; // the chip differs from the file (verify, write's check)

struct CliOutput {
    std::ostream& out;
    std::ostream& err;
    ProgressLine& progress;
};

// At most this many differing bytes are listed by verify (and by write's check).
inline constexpr std::size_t kListedDifferences = 16;

// Leaves the state as the detection dialog leaves it once the type is chosen
// (a scan, a large-type button for the 24C32..24C512, "8B", OK), so that the
// programmer's own rules pick the page size.
void SelectChipType(ProgrammerState& state, const ChipType& type, bool smallPages);

// The detection scan: one line per answering address, "0xa0  0x50" (write
// form, 7-bit form), then "type: 24C16" or "type: unknown (N addresses)".
// Records the guess in programmerState as the dialog's scan does.
int RunScan(IIC_line& line, CliOutput& output);

// The whole chip into the file; the file is written only if the read succeeded.
// `device`: where the chip's address pins put it (write form).
int RunRead(IIC_line& line, const ChipType& type, const std::string& file, CliOutput& output,
            std::uint8_t device = kChipDeviceA0);

// The file's bytes into the chip from byte 0 (the rest of the chip keeps its
// contents), then read back and compared. A file larger than the chip is refused.
int RunWrite(IIC_line& line, const ChipType& type, bool smallPages, const std::string& file,
             CliOutput& output, const AckPolling& polling = {},
             std::uint8_t device = kChipDeviceA0);

// The chip's first bytes, as many as the file holds, compared with the file.
int RunVerify(IIC_line& line, const ChipType& type, const std::string& file, CliOutput& output,
              std::uint8_t device = kChipDeviceA0);

// START, the items, STOP; every r:N item prints its bytes on one line. A byte
// not acknowledged ends the transaction with a STOP and prints nothing.
int RunTransfer(IIC_line& line, std::span<const TransferItem> items, CliOutput& output);

// The bus check in words: what was found on the port at base.
std::string BusCheckText(const BusCheck& check, int base);

// The bus check before a command on the chip: done when the bus is usable (a
// bus that had to be freed says so on err), else the failure.
int RunBusCheck(int base, CliOutput& output);

// "check": the port's identity, then what the bus check found; done only
// when the bus is usable.
int RunCheck(int base, const std::string& identity, CliOutput& output);

// The command the options name, on programmerState with their bus delay;
// scan, read, write and verify run the bus check first. transfer does not:
// it is the user's own control of the lines.
int RunCommand(IIC_line& line, const CliOptions& options, CliOutput& output);
