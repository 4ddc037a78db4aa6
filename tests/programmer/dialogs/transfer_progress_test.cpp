// SPDX-License-Identifier: GPL-3.0-or-later
// Chip transfers under the progress window: the bus work on a worker thread,
// the window showing how far it got, "Przerwij" stopping it at a boundary.

#include "programmer/dialogs/programmer_messages.h"
#include "programmer/dialogs/transfer_progress.h"
#include "programmer/transfer_meter.h"
#include "tests/owl/qt_test_support.h"
#include "tests/programmer/simulated_line.h"

#include <QApplication>
#include <QKeyEvent>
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
    bool enterStopped = false; // Enter, pressed before "Przerwij", asked for a stop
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
// done, notes what it shows, presses Enter, and then "Przerwij".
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
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                                &enter);
        QApplication::sendEvent(window, &enter);
        seen.enterStopped = !Child<QPushButton>(window)->isEnabled();
        Child<QPushButton>(window)->click();
        timer->deleteLater();
    });
    timer->start(5);
}

// The progress window's runner, the transfer held at `bytes` until stopped.
BusRunner UnderWindowHeldAt(int bytes, Seen& seen) {
    const std::thread::id ui = std::this_thread::get_id();
    return [bytes, ui, &seen](const BusWork& work) {
        return RunWithProgress(nullptr)([&](const TransferReporting& report) {
            return work({HoldAt(bytes, report.progress, seen, ui), report.phase});
        });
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
    PressStopWhenShowing("Odczyt: 16384 z 65536", seen);
    const TransferOutcome outcome = LoadChip(run, *line, programmerState);

    EXPECT_EQ(seen.title, "Operacja na IIC");
    EXPECT_EQ(seen.bytes, "Odczyt: 16384 z 65536 bajtów");
    EXPECT_EQ(seen.percent, 25);
    EXPECT_TRUE(seen.workerOffTheUiThread);
    EXPECT_EQ(outcome.result, TransferResult::Stopped);
    EXPECT_EQ(outcome.stoppedAt, 16384);
    EXPECT_TRUE(ImageUntouched());
    EXPECT_EQ(programmerState.eepCount, 1234);
    EXPECT_TRUE(BusIdle()) << "the STOP after the last block read";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window is gone";
}

// The window names the phase and counts its bytes; Enter does not stop the
// write, "Przerwij" does, in the write or in its read-back.
TEST_F(ProgressWindow, PrzerwijStopsAWriteAtAPageAndSaysWhere) {
    const struct {
        const char* name;
        int heldAt; // bytes of write and read-back together
        const char* shown;
        int percent;
        Transfer stopped;
        const char* text;
        int written; // chip bytes written before the stop
    } rows[] = {
        {"in the write", 1024, "Zapis: 1024 z 2048 bajtów", 50, Transfer::Write,
         "Zapis przerwany przez użytkownika\nAdres: $0400H  #1024", 1024},
        {"in the read-back", 3072, "Weryfikacja: 1024 z 2048 bajtów", 50, Transfer::Verify,
         "Weryfikacja przerwana przez użytkownika\nAdres: $0400H  #1024", 2048},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FreshBus();
        Eeprom24cxx& chip = AddChip("24C16", Bytes(2048, 0x5A));
        programmerState.eepPages = 8;
        programmerState.eepCount = 2048;
        Seen seen;
        const BusRunner run = UnderWindowHeldAt(row.heldAt, seen);
        PressStopWhenShowing(row.shown, seen);
        const TransferOutcome outcome = WriteChip(run, *line, programmerState);

        EXPECT_EQ(seen.bytes, row.shown);
        EXPECT_EQ(seen.percent, row.percent);
        EXPECT_FALSE(seen.enterStopped) << "a stray Enter goes on";
        EXPECT_EQ(outcome.result, TransferResult::Stopped);
        EXPECT_EQ(outcome.transfer, row.stopped);
        EXPECT_EQ(TransferMessage(outcome).text, row.text);
        const Bytes stored(chip.memory().begin(), chip.memory().end());
        EXPECT_TRUE(
            std::equal(stored.begin(), stored.begin() + row.written, kImageBefore().begin()));
        if (row.written < 2048) {
            EXPECT_EQ(stored[static_cast<std::size_t>(row.written)], 0x5A)
                << "no page after the stop";
        }
        EXPECT_TRUE(BusIdle());
    }
}

TEST_F(ProgressWindow, AWorkThatEndsClosesTheWindowWithItsOutcome) {
    AddChip("24C16", Pattern(2048, 4));
    programmerState.eepPages = 8;
    const TransferOutcome outcome = LoadChip(RunWithProgress(nullptr), *line, programmerState);
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(CopyFromImage(2048) == Pattern(2048, 4));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Notes whether the progress window was ever shown.
class ShownWatch : public QObject {
public:
    ShownWatch() { qApp->installEventFilter(this); }
    ~ShownWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->objectName() == "transferProgress") {
            shown = true;
        }
        return false;
    }
    bool shown = false;
};

// A transfer over before anyone could read a window shows none; one that
// lasts longer than about 0.3 s shows it.
TEST_F(ProgressWindow, OnlyATransferOfMoreThanAMomentShowsTheWindow) {
    const struct {
        const char* name;
        std::chrono::milliseconds pause; // within the transfer
        bool shown;
    } rows[] = {
        {"a 24C02 load", 0ms, false},
        {"a load that lasts half a second", 500ms, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FreshBus();
        AddChip("24C02", Pattern(256, 5));
        programmerState = ProgrammerState{};
        programmerState.eepPages = 1;
        const ShownWatch watch;
        const BusRunner run = [&row](const BusWork& work) {
            return RunWithProgress(nullptr)([&](const TransferReporting& report) {
                std::this_thread::sleep_for(row.pause);
                return work(report);
            });
        };
        const TransferOutcome outcome = LoadChip(run, *line, programmerState);
        EXPECT_TRUE(outcome.ok());
        EXPECT_EQ(watch.shown, row.shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
