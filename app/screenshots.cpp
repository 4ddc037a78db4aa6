#include "app/screenshots.h"

#include "app/tirvesk_app.h"
#include "bus/port_access.h"
#include "owl/decorated_frame.h"
#include "owl/status_bar.h"
#include "state/programmer_state.h"
#include "tools/bus_monitor_window.h"
#include "tools/line_trace_view.h"
#include "tools/packet_list.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <iostream>
#include <memory>

namespace {

constexpr int kSettleMs = 400; // time for a window to be laid out and painted

struct Shooter {
    QDir folder;
    bool failed = false;

    void Save(QWidget* widget, const char* name) {
        const QString path = folder.filePath(name);
        if (widget == nullptr || !widget->grab().save(path, "PNG")) {
            std::cerr << "tirvesk: cannot save " << path.toStdString() << "\n";
            failed = true;
        }
    }
};

void ClickButton(QWidget* window, const QString& text) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->text() == text) {
            b->click();
            return;
        }
    }
}

// Runs command (which opens a modal dialog); once the dialog is up, saves it
// and lets finish close it.
void ShootDialog(TDecoratedFrame* frame, int command, std::shared_ptr<Shooter> shooter,
                 const char* name, std::function<void(QWidget*)> finish) {
    QTimer::singleShot(kSettleMs, [shooter, name, finish] {
        QWidget* dialog = QApplication::activeModalWidget();
        shooter->Save(dialog, name);
        if (dialog != nullptr) {
            finish(dialog);
        }
    });
    frame->ProcessCommand(command);
}

// Accepts the message box that comes up next.
void AcceptNextBox(std::shared_ptr<Shooter> shooter, const char* name) {
    QTimer::singleShot(kSettleMs, [shooter, name] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (name != nullptr) {
                shooter->Save(box, name);
            }
            box->accept();
        }
    });
}

// "Ładuj" twice: once slowed down, so that the progress window can be seen
// and stopped, then at the usual speed, so that the main window shows the
// chip's bytes.
void LoadUnderProgressWindow(QWidget* detection, std::shared_ptr<Shooter> shooter) {
    const std::int32_t delay = programmerState.busDelay;
    programmerState.busDelay = 200;
    QTimer::singleShot(3 * kSettleMs, [shooter] {
        QWidget* progress = QApplication::activeModalWidget();
        shooter->Save(progress, "progress-window.png");
        ClickButton(progress, "Przerwij");
        AcceptNextBox(shooter, "stopped-load.png");
    });
    ClickButton(detection, "Ładuj");
    programmerState.busDelay = delay;
    AcceptNextBox(shooter, nullptr);
    ClickButton(detection, "Ładuj");
}

// The bus monitor after a packet-list transaction with a repeated START (a
// random read of three bytes), the whole transaction in view.
void ShootBusMonitor(TDecoratedFrame* frame, Shooter& shooter) {
    frame->ProcessCommand(tirveskApp::CmBusMonitorId);
    BusMonitorWindow* monitor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = dynamic_cast<BusMonitorWindow*>(w); m != nullptr && m->isVisible()) {
            monitor = m;
        }
    }
    if (monitor == nullptr || theLine == nullptr) {
        shooter.Save(nullptr, "bus-monitor.png");
        return;
    }
    monitor->clearAll();
    ExecutePacketList(*theLine, {"10100000", "00000000", "*RSTART*", "10100001"}, 4, 3,
                      TransferMode::Read);
    monitor->refresh();
    QApplication::processEvents();
    monitor->traces()->fitAll();
    shooter.Save(monitor, "bus-monitor.png");
    monitor->close();
}

} // namespace

void ScheduleScreenshots(tirveskApp& app, const std::string& folder) {
    auto shooter = std::make_shared<Shooter>();
    shooter->folder = QDir(QString::fromStdString(folder));
    if (!shooter->folder.mkpath(".")) {
        std::cerr << "tirvesk: cannot make the folder " << folder << "\n";
    }
    QTimer::singleShot(kSettleMs, [&app, shooter] {
        TDecoratedFrame* frame = app.GetMainWindow();
        ShootDialog(frame, tirveskApp::CmBaseAddressId, shooter, "base-address-dialog.png",
                    [](QWidget* dialog) {
                        // OK, then the message that asks for the adapter.
                        QTimer::singleShot(kSettleMs, [] {
                            if (auto* box =
                                    qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                                box->accept();
                            }
                        });
                        ClickButton(dialog, "OK");
                    });
        // The bus operations: "Wykryj" scans the simulated chip, OK takes its
        // first address, and the operations dialog then shows it.
        ShootDialog(frame, tirveskApp::CmIICOperationsId, shooter, "iic-dialog-empty.png",
                    [shooter](QWidget* iic) {
                        QTimer::singleShot(kSettleMs, [shooter] {
                            QWidget* detection = QApplication::activeModalWidget();
                            ClickButton(detection, "Wykryj");
                            QTimer::singleShot(kSettleMs, [shooter, detection] {
                                shooter->Save(detection, "detection-dialog.png");
                                LoadUnderProgressWindow(detection, shooter);
                                ClickButton(detection, "OK");
                            });
                        });
                        QTimer::singleShot(4 * kSettleMs, [shooter, iic] {
                            shooter->Save(iic, "iic-dialog.png");
                            ClickButton(iic, "Koniec");
                        });
                        ClickButton(iic, "Wykryj");
                    });
        ShootBusMonitor(frame, *shooter);
        ShootDialog(frame, tirveskApp::CmGoToId, shooter, "goto-dialog.png",
                    [](QWidget* dialog) { ClickButton(dialog, "Cancel"); });
        ShootDialog(frame, tirveskApp::CmFillId, shooter, "fill-dialog.png",
                    [](QWidget* dialog) { ClickButton(dialog, "Cancel"); });
        ShootDialog(frame, tirveskApp::CmCompareMemoryId, shooter, "compare-box.png",
                    [](QWidget* box) {
                        if (auto* b = qobject_cast<QMessageBox*>(box)) {
                            b->accept();
                        }
                    });
        ShootDialog(frame, tirveskApp::CmBusDelayId, shooter, "delay-dialog.png",
                    [](QWidget* dialog) { ClickButton(dialog, "Cancel"); });
        ShootDialog(frame, tirveskApp::CmAboutId, shooter, "about-dialog.png",
                    [](QWidget* dialog) { ClickButton(dialog, "OK"); });
        app.IdleAction();
        frame->ShowHint(tirveskApp::CmIICOperationsId);
        QTimer::singleShot(kSettleMs, [frame, shooter] {
            shooter->Save(frame->GetHandle(), "main-window.png");
            frame->CloseWindow();
            QCoreApplication::exit(shooter->failed ? 1 : 0);
        });
    });
}
