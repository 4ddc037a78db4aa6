// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monitor's traces: SCL and SDA drawn as a logic analyser draws them, the
// decoded events above them coloured by kind, a time axis below. Zoom with the
// mouse wheel (around the pointer) or zoomBy, scroll with Shift and the wheel;
// the view reports the time and levels under the pointer.

#include "tools/bus_monitor.h"

#include <QWidget>
#include <chrono>
#include <functional>

class LineTraceView : public QWidget {
public:
    static constexpr int kLabelWidth = 36; // the names SCL and SDA left of the traces

    LineTraceView(const BusMonitor& monitor, QWidget* parent);

    // Nanoseconds after the monitor's origin at the left edge, and per pixel.
    double start() const { return start_; }
    double nsPerPixel() const { return nsPerPixel_; }
    void setStart(double start);
    void zoomBy(double factor, int aroundX);
    void fitAll();
    void centreOn(std::chrono::nanoseconds at); // a time of the monitor
    void showNewest();                          // the last change at the right edge
    // The span of the recording, from the origin.
    double span() const;

    // Called with the text for the pointer's place: time and levels.
    std::function<void(const std::string&)> onCursor;
    // Called when the view moved or zoomed by itself (wheel).
    std::function<void()> onMoved;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QSize sizeHint() const override { return {640, 200}; }

private:
    struct Rows {
        int lineHeight, sclTop, sdaTop, axisTop;
    };
    Rows rows() const;
    void drawLine(QPainter& p, int top, int lineHeight, bool scl);
    void drawEvents(QPainter& p, int linesBottom);
    void drawAxis(QPainter& p, int axisTop);
    double timeAt(int x) const { return start_ + x * nsPerPixel_; }
    int xOf(std::chrono::nanoseconds at) const;

    const BusMonitor& monitor_;
    double start_ = 0;
    double nsPerPixel_ = 100;
};
