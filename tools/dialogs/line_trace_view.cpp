// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dialogs/line_trace_view.h"

#include "tools/dialogs/monitor_texts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kEventsTop = 4;
constexpr int kEventsHeight = 18;
constexpr int kLinesTop = 30;
constexpr int kLineGap = 14;
constexpr int kAxisHeight = 24;
constexpr int kLeastLineHeight = 34;
constexpr int kMostLineHeight = 90;
constexpr double kFinestNsPerPixel = 5;

QColor ColourOf(const I2cEvent& e) {
    switch (e.kind) {
    case I2cEvent::Start:
        return {0, 140, 0};
    case I2cEvent::RepeatedStart:
        return {210, 120, 0};
    case I2cEvent::Stop:
        return {200, 0, 0};
    case I2cEvent::Byte:
        break;
    default:
        return {120, 120, 120};
    }
    return e.role == I2cEvent::Data ? QColor(90, 60, 160) : QColor(0, 90, 200);
}

// The first change at or after t (in monitor time).
template <class Deque, class Time>
auto FirstAtOrAfter(const Deque& items, Time at, std::chrono::nanoseconds t) {
    return std::partition_point(items.begin(), items.end(),
                                [&](const auto& item) { return at(item) < t; });
}

} // namespace

LineTraceView::LineTraceView(const BusMonitor& monitor, QWidget* parent)
    : QWidget(parent), monitor_(monitor) {
    setMouseTracking(true);
    setMinimumHeight(kLinesTop + 2 * kLeastLineHeight + kLineGap + kAxisHeight + 8);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

double LineTraceView::span() const {
    if (monitor_.empty()) {
        return 0;
    }
    return static_cast<double>((monitor_.changes().back().at - monitor_.origin()).count());
}

void LineTraceView::setStart(double start) {
    start_ = std::clamp(start, 0.0, std::max(0.0, span()));
    update();
}

void LineTraceView::zoomBy(double factor, int aroundX) {
    const double t = timeAt(aroundX - kLabelWidth);
    nsPerPixel_ = std::clamp(nsPerPixel_ / factor, kFinestNsPerPixel, 1e9);
    setStart(t - (aroundX - kLabelWidth) * nsPerPixel_);
}

void LineTraceView::fitAll() {
    const int width = std::max(1, this->width() - kLabelWidth - 8);
    nsPerPixel_ = std::max(kFinestNsPerPixel, span() / width);
    setStart(0);
}

void LineTraceView::centreOn(std::chrono::nanoseconds at) {
    const int width = this->width() - kLabelWidth;
    setStart(static_cast<double>((at - monitor_.origin()).count()) - width / 2.0 * nsPerPixel_);
}

void LineTraceView::showNewest() {
    // The newest change a little left of the edge, so that it stands out.
    const int width = (this->width() - kLabelWidth) * 9 / 10;
    setStart(span() - width * nsPerPixel_);
}

int LineTraceView::xOf(std::chrono::nanoseconds at) const {
    const double t = static_cast<double>((at - monitor_.origin()).count());
    // Far outside the view every place is as good as the edge.
    return kLabelWidth +
           static_cast<int>(std::clamp(std::floor((t - start_) / nsPerPixel_), -1e6, 1e6));
}

LineTraceView::Rows LineTraceView::rows() const {
    // The two lines share the height left by the events and the axis.
    const int free = height() - kLinesTop - kLineGap - kAxisHeight - 8;
    Rows r;
    r.lineHeight = std::clamp(free / 2, kLeastLineHeight, kMostLineHeight);
    r.sclTop = kLinesTop;
    r.sdaTop = r.sclTop + r.lineHeight + kLineGap;
    r.axisTop = r.sdaTop + r.lineHeight + 6;
    return r;
}

void LineTraceView::paintEvent(QPaintEvent*) {
    const Rows r = rows();
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawText(QRect(2, r.sclTop, kLabelWidth - 4, r.lineHeight), Qt::AlignVCenter, "SCL");
    p.drawText(QRect(2, r.sdaTop, kLabelWidth - 4, r.lineHeight), Qt::AlignVCenter, "SDA");
    if (monitor_.empty()) {
        p.drawText(rect(), Qt::AlignCenter, "Brak zapisu linii");
        return;
    }
    drawLine(p, r.sclTop, r.lineHeight, true);
    drawLine(p, r.sdaTop, r.lineHeight, false);
    drawEvents(p, r.sdaTop + r.lineHeight);
    drawAxis(p, r.axisTop);
}

void LineTraceView::drawLine(QPainter& p, int top, int lineHeight, bool scl) {
    const auto& changes = monitor_.changes();
    const std::chrono::nanoseconds origin = monitor_.origin();
    auto levelOf = [&](const LineChange& c) { return scl ? c.scl : c.sda; };
    const int high = top + 4;
    const int low = top + lineHeight - 4;
    p.setPen(QPen(scl ? QColor(0, 100, 0) : QColor(0, 0, 160), 1));
    // Walk the pixels: a pixel with a change of this line gets a full edge,
    // the others the level that holds there.
    auto next = FirstAtOrAfter(
        changes, [](const LineChange& c) { return c.at; },
        origin + std::chrono::nanoseconds(static_cast<long long>(start_)));
    // Before the first change nothing is known: no level is drawn there.
    bool known = next != changes.begin();
    bool level = known && levelOf(*(next - 1));
    for (int x = kLabelWidth; x < width(); ++x) {
        const auto until =
            origin + std::chrono::nanoseconds(static_cast<long long>(timeAt(x - kLabelWidth + 1)));
        bool edge = false;
        while (next != changes.end() && next->at < until) {
            edge = edge || (known && levelOf(*next) != level);
            level = levelOf(*next);
            known = true;
            ++next;
        }
        if (!known) {
            continue;
        }
        if (edge) {
            p.drawLine(x, high, x, low);
        } else {
            const int y = level ? high : low;
            p.drawLine(x, y, x + 1, y);
        }
    }
}

void LineTraceView::drawEvents(QPainter& p, int linesBottom) {
    const auto& events = monitor_.events();
    const std::chrono::nanoseconds origin = monitor_.origin();
    const auto from = origin + std::chrono::nanoseconds(static_cast<long long>(start_));
    const auto to = origin + std::chrono::nanoseconds(static_cast<long long>(timeAt(width())));
    const QFontMetrics metrics(font());
    auto it = FirstAtOrAfter(
        events, [](const I2cEvent& e) { return e.at; }, from);
    if (it != events.begin()) {
        --it; // a byte that began left of the view may reach into it
    }
    int lastX = std::numeric_limits<int>::min();
    for (; it != events.end() && it->at <= to; ++it) {
        const I2cEvent& e = *it;
        const int x = xOf(e.at);
        if (x == lastX) {
            continue; // more events than pixels here: one glyph per pixel
        }
        lastX = x;
        const QColor colour = ColourOf(e);
        if (e.kind != I2cEvent::Byte) {
            p.setPen(QPen(colour, 1, Qt::DashLine));
            p.drawLine(x, kEventsTop + kEventsHeight, x, linesBottom);
            const char* label = e.kind == I2cEvent::Start           ? "S"
                                : e.kind == I2cEvent::RepeatedStart ? "Sr"
                                                                    : "P";
            p.setPen(colour);
            p.drawText(QRect(x - 10, kEventsTop, 20, kEventsHeight), Qt::AlignCenter, label);
            continue;
        }
        // The byte from its first bit to its eighth, the acknowledge on the ninth.
        const double bit = static_cast<double>((e.ackAt - e.at).count()) / 8.0;
        const int x0 = xOf(e.at - std::chrono::nanoseconds(static_cast<long long>(bit / 2)));
        const int x1 = xOf(e.ackAt - std::chrono::nanoseconds(static_cast<long long>(bit / 2)));
        const int x2 = xOf(e.ackAt + std::chrono::nanoseconds(static_cast<long long>(bit / 2)));
        const QRect byteBox(x0, kEventsTop, std::max(1, x1 - x0 - 1), kEventsHeight);
        const QRect ackBox(x1, kEventsTop, std::max(1, x2 - x1 - 1), kEventsHeight);
        p.fillRect(byteBox, colour.lighter(175));
        p.setPen(colour);
        p.drawRect(byteBox);
        const QString text = QString::fromStdString(I2cByteLabel(e));
        if (metrics.horizontalAdvance(text) < byteBox.width() - 2) {
            p.drawText(byteBox, Qt::AlignCenter, text);
        }
        const QColor ackColour = e.ack ? QColor(0, 140, 0) : QColor(200, 0, 0);
        p.fillRect(ackBox, ackColour.lighter(180));
        p.setPen(ackColour);
        p.drawRect(ackBox);
        if (metrics.horizontalAdvance("N") < ackBox.width() - 2) {
            p.drawText(ackBox, Qt::AlignCenter, e.ack ? "A" : "N");
        }
    }
}

void LineTraceView::drawAxis(QPainter& p, int axisTop) {
    p.setPen(Qt::gray);
    p.drawLine(kLabelWidth, axisTop, width(), axisTop);
    // A step of 1, 2 or 5 times a power of ten, at least 90 pixels wide.
    const double least = 90 * nsPerPixel_;
    double step = std::pow(10.0, std::floor(std::log10(least)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (step * m >= least) {
            step *= m;
            break;
        }
    }
    const double end = timeAt(width() - kLabelWidth);
    for (double t = std::ceil(start_ / step) * step; t <= end; t += step) {
        const int x = kLabelWidth + static_cast<int>((t - start_) / nsPerPixel_);
        p.drawLine(x, axisTop, x, axisTop + 4);
        p.drawText(x + 2, axisTop + 16,
                   QString::fromStdString(
                       MonitorTimeText(std::chrono::nanoseconds(static_cast<long long>(t)),
                                       std::chrono::nanoseconds(static_cast<long long>(step)))));
    }
}

void LineTraceView::wheelEvent(QWheelEvent* event) {
    // The wheel zooms around the pointer; with Shift, or sideways, it scrolls.
    const QPoint delta = event->angleDelta();
    const bool scroll = (event->modifiers() & Qt::ShiftModifier) != 0 || delta.x() != 0;
    const int steps = (scroll && delta.x() != 0 ? delta.x() : delta.y()) / 120;
    if (steps != 0) {
        if (scroll) {
            setStart(start_ - steps * (width() - kLabelWidth) / 10.0 * nsPerPixel_);
        } else {
            zoomBy(std::pow(1.5, steps), static_cast<int>(event->position().x()));
        }
        if (onMoved) {
            onMoved();
        }
    }
    event->accept();
}

void LineTraceView::mouseMoveEvent(QMouseEvent* event) {
    if (!onCursor || monitor_.empty()) {
        return;
    }
    const int x = static_cast<int>(event->position().x()) - kLabelWidth;
    if (x < 0) {
        onCursor("");
        return;
    }
    const auto at = monitor_.origin() + std::chrono::nanoseconds(static_cast<long long>(timeAt(x)));
    const std::chrono::nanoseconds resolution(static_cast<long long>(std::max(1.0, nsPerPixel_)));
    onCursor(MonitorCursorText(monitor_.changes(), monitor_.origin(), at, resolution));
}
