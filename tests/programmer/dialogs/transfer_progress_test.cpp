// SPDX-License-Identifier: GPL-3.0-or-later
// Chip transfers under the progress window: the bus work on a worker thread,
// the window showing how far it got, "Przerwij" stopping it at a boundary.

#include "programmer/dialogs/programmer_messages.h"
#include "programmer/dialogs/transfer_progress.h"
#include "programmer/transfer_meter.h"
#include "tests/owl/qt_test_support.h"
#include "tests/programmer/simulated_line.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(TransferMeter, ReportsUntilAStopIsAskedFor) {
    TransferMeter meter;
    EXPECT_EQ(meter.Percent(), 0);
    EXPECT_TRUE(meter.Report(256, 1024));
    EXPECT_EQ(meter.Percent(), 25);
    EXPECT_EQ(meter.Done(), 256);
    meter.RequestStop();
    EXPECT_FALSE(meter.Progress()(512, 1024));
    EXPECT_EQ(meter.Done(), 512) << "the report still counts";
}

TEST(TransferMeter, Texts) {
    EXPECT_EQ(BytesDoneText(0, 0), "0 bajtów");
    EXPECT_EQ(BytesDoneText(1024, 65536), "1024 z 65536 bajtów");
    const struct {
        long long seconds;
        const char* text;
    } rows[] = {{0, "0:00"}, {7, "0:07"}, {723, "12:03"}, {3723, "1:02:03"}};
    for (const auto& row : rows) {
        EXPECT_EQ(ElapsedText(row.seconds), row.text) << row.seconds;
    }
}

// What the test saw of the progress window.
struct Seen {
    QString title, bytes;
    int percent = -1;
    bool workerOffTheUiThread = false;
};

template <class T> T* Child(QWidget* window) {
    return window->findChild<T*>();
}

// Holds the transfer after `bytes` bytes until the window says stop, so that
// the test presses "Przerwij" at a known point (and fails, not hangs, if the
// stop never comes).
TransferProgress HoldAt(int bytes, const TransferProgress& report, Seen& seen,
                        std::thread::id uiThread) {
    return [=, &seen](int done, int total) {
        seen.workerOffTheUiThread = std::this_thread::get_id() != uiThread;
        bool goOn = report(done, total);
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (done == bytes && goOn && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(1ms);
            goOn = report(done, total);
        }
        return goOn;
    };
}

// Looks for the progress window every few milliseconds; once it shows `bytes`
// done, notes what it shows and presses "Przerwij".
void PressStopWhenShowing(const QString& bytes, Seen& seen) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, bytes, &seen] {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr || window->objectName() != "transferProgress") {
            return;
        }
        const QString shown = Child<QLabel>(window)->text();
        if (!shown.startsWith(bytes)) {
            return;
        }
        seen.title = window->windowTitle();
        seen.bytes = shown;
        seen.percent = Child<QProgressBar>(window)->value();
        Child<QPushButton>(window)->click();
        timer->deleteLater();
    });
    timer->start(5);
}

// The progress window's runner, the transfer held at `bytes` until stopped.
BusRunner UnderWindowHeldAt(int bytes, Seen& seen) {
    const std::thread::id ui = std::this_thread::get_id();
    return [bytes, ui, &seen](const BusWork& work) {
        return RunWithProgress(nullptr)(
            [&](const TransferProgress& report) { return work(HoldAt(bytes, report, seen, ui)); });
    };
}

class ProgressWindow : public SimulatedLine {};

TEST_F(ProgressWindow, PrzerwijStopsALoadAtABlockAndKeepsTheImage) {
    AddChip("24C512", Pattern(65536, 3));
    programmerState.eepPages = 1;
    programmerState.largeTypePages = 256;
    programmerState.eepCount = 1234;
    Seen seen;
    const BusRunner run = UnderWindowHeldAt(16384, seen);
    PressStopWhenShowing("16384 z 65536", seen);
    const TransferOutcome outcome = LoadChip(run, *line, programmerState);

    EXPECT_EQ(seen.title, "Operacja na IIC");
    EXPECT_EQ(seen.bytes, "16384 z 65536 bajtów");
    EXPECT_EQ(seen.percent, 25);
    EXPECT_TRUE(seen.workerOffTheUiThread);
    EXPECT_EQ(outcome.result, TransferResult::Stopped);
    EXPECT_EQ(outcome.stoppedAt, 16384);
    EXPECT_TRUE(ImageUntouched());
    EXPECT_EQ(programmerState.eepCount, 1234);
    EXPECT_TRUE(BusIdle()) << "the STOP after the last block read";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window is gone";
}

TEST_F(ProgressWindow, PrzerwijStopsAWriteAtAPageAndSaysWhere) {
    Eeprom24cxx& chip = AddChip("24C16", Bytes(2048, 0x5A));
    programmerState.eepPages = 8;
    programmerState.eepCount = 2048;
    Seen seen;
    const BusRunner run = UnderWindowHeldAt(1024, seen);
    // The write and its read-back count as one run of twice the bytes.
    PressStopWhenShowing("1024 z 4096", seen);
    const TransferOutcome outcome = WriteChip(run, *line, programmerState);

    EXPECT_EQ(seen.percent, 25);
    EXPECT_EQ(outcome.result, TransferResult::Stopped);
    EXPECT_EQ(TransferMessage(outcome).text,
              "Zapis przerwany przez użytkownika\nAdres: $0400H  #1024");
    const Bytes stored(chip.memory().begin(), chip.memory().end());
    EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + 1024, kImageBefore().begin()));
    EXPECT_EQ(stored[1024], 0x5A) << "no page after the stop";
    EXPECT_TRUE(BusIdle());
}

TEST_F(ProgressWindow, AWorkThatEndsClosesTheWindowWithItsOutcome) {
    AddChip("24C16", Pattern(2048, 4));
    programmerState.eepPages = 8;
    const TransferOutcome outcome = LoadChip(RunWithProgress(nullptr), *line, programmerState);
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(CopyFromImage(2048) == Pattern(2048, 4));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
