// The commands in this process, on a simulated adapter with the virtual
// clock: what the separate runs of the program cannot show.

#include "bus/hex_text.h"
#include "cli/cli_commands.h"
#include "cli/cli_help.h"
#include "cli/progress_line.h"
#include "cli/run_cli.h"
#include "sim/eeprom_24cxx.h"
#include "state/programmer_state.h"
#include "tests/sim/sim_fixture.h"
#include "tests/support/temp_folder.h"

#include <sstream>

namespace {

TEST(SelectChipType, PageSizesFollowTheProgrammersRule) {
    const struct {
        const char* type;
        bool smallPages;
        int page;
    } rows[] = {
        {"24c02", false, 8},  {"24c04", false, 16},  {"24c16", false, 16},
        {"24c16", true, 8},   {"24c32", true, 32},   {"24c64", false, 32},
        {"24c128", true, 64}, {"24c256", false, 64}, {"24c512", true, 128},
    };
    for (const auto& row : rows) {
        ProgrammerState state;
        SelectChipType(state, *FindChipType(row.type), row.smallPages);
        EXPECT_EQ(WritePageSize(state), row.page) << row.type << (row.smallPages ? " --8b" : "");
        EXPECT_EQ(state.eepPages, FindChipType(row.type)->blocks) << row.type;
    }
}

class CliCommands : public SimFixture {
protected:
    static ChipType Type(const char* name) { return *FindChipType(name); }

    TempFolder folder;
    std::ostringstream out, err, progressText;
    ProgressLine progress{progressText, false};
    CliOutput output{out, err, progress};
};

TEST_F(CliCommands, AShortFileLeavesTheRestOfTheChipAsItWas) {
    const struct {
        const char* type;
        std::size_t size, fileSize; // the last page of each file is a partial one
    } rows[] = {{"24c16", 2048, 300}, {"24c256", 32768, 1000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        const Bytes before = Pattern(row.size, 7);
        const Bytes file = Pattern(row.fileSize, 8);
        Eeprom24cxx& chip = AddChip(row.type, before);
        AckPolling polling; // on the bus's own time, however busy the machine is
        polling.now = [&] { return port->now(); };

        EXPECT_EQ(
            RunWrite(*line, Type(row.type), false, folder.write("f.eep", file), output, polling),
            kExitDone)
            << err.str();
        Bytes expected = before;
        std::copy(file.begin(), file.end(), expected.begin());
        EXPECT_EQ(Bytes(chip.memory().begin(), chip.memory().end()), expected);
        bus().remove(chip, port->now()); // the next row's chip takes its place
    }
}

TEST_F(CliCommands, AReadThatStopsNamesTheAddressAndWritesNoFile) {
    AddChip("24c16").failAcknowledgeAfter(3); // block 0: device, address, read form
    EXPECT_EQ(RunRead(*line, Type("24c16"), folder.path("out.eep"), output), kExitFailed);
    EXPECT_EQ(err.str(), "tirvesk-cli: Pamięć nie odpowiada - odczyt przerwany\n"
                         "Adres: $0100H  #256\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(folder.exists("out.eep"));
}

TEST_F(CliCommands, AWriteCycleThatNeverEndsStopsTheWrite) {
    AddChip("24c02").neverEndWriteCycle();
    AckPolling polling;
    polling.quiet = std::chrono::nanoseconds(0);
    polling.attempts = 20;
    EXPECT_EQ(RunWrite(*line, Type("24c02"), false, folder.write("f.eep", Pattern(256, 9)), output,
                       polling),
              kExitFailed);
    EXPECT_EQ(err.str(), "tirvesk-cli: Pamięć nie odpowiada - zapis przerwany\n"
                         "Adres: $0000H  #0\n");
}

TEST_F(CliCommands, ProgressFollowsTheBlocksRead) {
    AddChip("24c04");
    ProgressLine shown(progressText, true);
    CliOutput withProgress{out, err, shown};
    EXPECT_EQ(RunRead(*line, Type("24c04"), folder.path("out.eep"), withProgress), kExitDone);
    const std::string text = progressText.str();
    EXPECT_TRUE(text.starts_with("\rread    256/  512 bytes")) << text;
    EXPECT_NE(text.find("\rread    512/  512 bytes"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(" s\n")) << text;
    EXPECT_EQ(out.str(), "read 512 bytes of the 24C04 into " + folder.path("out.eep") + "\n");
}

TEST(RunCli, APortThatCannotBeOpenedExitsWithOne) {
    for (const int base : {0x278, 0xD010}) {
        std::ostringstream out, err;
        const PortOpenError error{base, PortFailure::Busy, "/dev/parport1"};
        int asked = 0;
        const int status = RunCli(std::vector<std::string>{"--port", HexNumber(base), "scan"}, out,
                                  err, false, [&](int at) {
                                      asked = at;
                                      return PortOpening{nullptr, error};
                                  });
        EXPECT_EQ(status, kExitFailed);
        EXPECT_EQ(asked, base);
        EXPECT_EQ(err.str(), "tirvesk-cli: " + error.message() + "\n");
        EXPECT_EQ(out.str(), "");
    }
}

TEST(RunCli, ANodeTheKernelDoesNotListExitsWithOneNamingIt) {
    std::ostringstream out, err;
    const std::string node = "/dev/parport97"; // beyond any machine's ports
    const int status = RunCli(std::vector<std::string>{"--port", node, "scan"}, out, err, false,
                              [](int) -> PortOpening {
                                  ADD_FAILURE() << "an unlisted node reached the opener";
                                  return {};
                              });
    EXPECT_EQ(status, kExitFailed);
    EXPECT_TRUE(err.str().starts_with("tirvesk-cli: Port " + node + ": no parallel port"))
        << err.str();
}

TEST(RunCli, HelpNeedsNoPort) {
    std::ostringstream out, err;
    const int status =
        RunCli(std::vector<std::string>{"--help"}, out, err, false, [](int) -> PortOpening {
            ADD_FAILURE() << "help opened the port";
            return {};
        });
    EXPECT_EQ(status, kExitDone);
    EXPECT_EQ(out.str(), CliHelpText());
}

} // namespace
