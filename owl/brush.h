// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A solid brush. Brushes are counted while they live, so a test can show that
// opening and closing windows leaves none behind.

#include <QBrush>
#include <QColor>

class TBrush {
public:
    explicit TBrush(const QColor& color);
    ~TBrush();
    TBrush(const TBrush&) = delete;
    TBrush& operator=(const TBrush&) = delete;

    const QBrush& GetBrush() const { return brush_; }
    QColor GetColor() const { return brush_.color(); }

    // Brushes alive in the process right now.
    static int LiveCount();

private:
    QBrush brush_;
};
