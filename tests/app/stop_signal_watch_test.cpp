// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM in the middle of a chip write under the progress window: the
// transfer stops after its page as "Przerwij" stops it, the trace of the
// simulated bus is finished once the bus is idle, and the program ends as
// signalled.

#include "app/stop_signal_watch.h"
#include "bus/chip_types.h"
#include "bus/iic_line.h"
#include "bus/port_access.h"
#include "programmer/chip_transfer.h"
#include "programmer/dialogs/transfer_progress.h"
#include "programmer/memory_image.h"
#include "sim/eeprom_24cxx.h"
#include "sim/simulated_adapter.h"
#include "sim/simulated_port.h"
#include "state/programmer_state.h"
#include "tests/app/reset_run.h"
#include "tests/owl/qt_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_bytes.h"
#include "tests/support/vcd_end.h"

#include <QApplication>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int kBase = 0x378;

} // namespace

TEST(StopSignalWatch, ATransferStopsAtItsPageThenTheTraceIsFinished) {
    TempFolder folder;
    const std::string trace = folder.path("bus.vcd");
    const auto program = [&] {
        ResetRun();
        AllocateEepBuffer();
        const std::unique_ptr<QSocketNotifier> watch = EndOnStopSignal();
        // Real time: every page's write cycle ends in real time too, so the
        // write of a 24C512 lasts far longer than the way of the signal.
        auto device = std::make_unique<SimulatedPort>(kBase, SimClock::FollowRealTime);
        device->bus().add<Eeprom24cxx>(*FindChipType("24C512"), 0xA0);
        if (watch == nullptr || !AttachVcdTrace(*device, trace).empty()) {
            std::_Exit(2);
        }
        AttachPortDevice(std::move(device));
        portBase = kBase;
        IIC_line line(kBase);
        programmerState.eepPages = 256;
        programmerState.largeTypePages = 256;
        programmerState.eepCount = 65536;
        StoreInImage(Pattern(65536, 3));
        // The signal comes as soon as the progress window's event loop runs,
        // with the transfer on its way.
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        const TransferOutcome outcome = WriteChip(RunWithProgress(nullptr), line, programmerState);
        if (outcome.result != TransferResult::Stopped) {
            std::_Exit(3); // the program must not end under the transfer either
        }
        QTimer::singleShot(5000, [] { std::_Exit(4); });
        QApplication::exec(); // where the watch sees the signal
        std::_Exit(5);
    };
    EXPECT_EXIT(program(), ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(EndOfDump(folder.text("bus.vcd")).idleAndClosed())
        << "the bus left idle, the closing stamp there";
}
