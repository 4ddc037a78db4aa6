// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Monitor magistrali": a window beside the others (not modal) that shows the
// adapter's lines as they were driven and sampled, decoded into I2C events,
// and keeps up with the bus a few times a second while the other dialogs run.

#include "tools/bus_monitor.h"

#include <QPointer>
#include <QWidget>

class LineRecorder;
class LineTraceView;
class QCheckBox;
class QLabel;
class QListView;
class QScrollBar;
class QTimer;
class TWindow;
class MonitorEventModel;

class BusMonitorWindow : public QWidget {
public:
    static constexpr int kRefreshMs = 250;

    // owner: the main window (file and message dialogs go over it).
    BusMonitorWindow(TWindow* owner, const LineRecorder& recorder);
    ~BusMonitorWindow() override;

    // Takes in what was recorded since the last look (the timer calls it).
    void refresh();

    BusMonitor& monitor() { return monitor_; }
    LineTraceView* traces() { return traces_; }
    QListView* list() { return list_; }

    void saveAsVcd();
    void clearAll();

private:
    void syncScrollBar();
    void entrySelected(int row);

    TWindow* owner_;
    BusMonitor monitor_;
    LineTraceView* traces_;
    QScrollBar* scroll_;
    QListView* list_;
    MonitorEventModel* model_;
    QCheckBox* follow_;
    QLabel* cursor_;
    QTimer* timer_;
};

// Opens the monitor over the recording, or brings the open one to the front.
void ShowBusMonitor(TWindow* owner, const LineRecorder& recorder,
                    QPointer<BusMonitorWindow>& window);
