#include "cli/cli_help.h"

std::string CliHelpText() {
    return R"(Usage: tirvesk-cli [OPTION]... COMMAND [ARGUMENT]...
Drives a 24Cxx EEPROM and other I2C devices through the parallel-port I2C adapter.

Commands:
  scan                          probe every address 0x10..0xee; print each that answers
                                in 8-bit write form and in 7-bit form, then the guessed type
  read   --type T FILE          read the whole chip into FILE (raw bytes)
  write  --type T [--8b] FILE   write FILE from byte 0, then read it back and compare;
                                a shorter file leaves the rest of the chip as it was
  verify --type T FILE          compare the chip with FILE, from byte 0
  transfer ITEM...              one transaction: START, the items in order, STOP;
                                ITEM is a byte (0xa0, 160), rs (repeated START) or
                                r:N (read N bytes, acknowledging all but the last)
  check                         check the port, the adapter and the bus (SDA free,
                                or clocked free); print the port and what was found

Options:
  --port BASE       parallel-port base address: 0x378 (default), 0x3bc or 0x278
  --delay N         bus delay, 1..1000 (default 3): the wait after every port write
                    and the number of polls for an acknowledge
  --type T          chip type: 24c02 24c04 24c08 24c16 24c32 24c64 24c128 24c256 24c512
  --8b              write 24C04/08/16 chips in 8-byte pages
  --simulate LIST   use a simulated adapter instead of the port; LIST is
                    comma-separated TYPE[@ADDR][=FILE]: TYPE a chip type or device,
                    ADDR its device byte (default 0xa0; required for device),
                    FILE its initial contents (default: erased, all 0xff);
                    faults as items: hold-sda (a chip holds SDA low until clocked
                    free), short-sda (SDA tied low), no-adapter (nothing plugged
                    in), no-port (nothing at the port address)
  --trace FILE.vcd  record SCL and SDA of the simulated bus as a VCD file
  -h, --help        show this text

Numbers are decimal or 0x hexadecimal.

scan, read, write and verify check the bus first: nothing at the port, no adapter
or SDA stuck low stop them; a chip holding SDA low is clocked free first.

Exit status: 0 done, 1 the port, the bus, the chip or a file failed, 2 usage error,
3 the chip differs from the file (verify, or write's read-back).

Examples:
  tirvesk-cli scan
  tirvesk-cli read --type 24c16 backup.eep
  tirvesk-cli write --type 24c16 backup.eep
  tirvesk-cli verify --type 24c256 firmware.eep
  tirvesk-cli transfer 0xa0 0 rs 0xa1 r:2
  tirvesk-cli --simulate 24c02,device@0x40 scan
  tirvesk-cli --simulate 24c16=old.eep --trace bus.vcd verify --type 24c16 new.eep
  tirvesk-cli --simulate 24c16,hold-sda check
)";
}

std::string CliHelpHint() {
    return "Try 'tirvesk-cli --help'.\n";
}
