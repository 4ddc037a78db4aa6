// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/sys_colors.h"

#include "owl/win_constants.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

QColor GetSysColor(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_BTNFACE:
        return palette.color(QPalette::Active, QPalette::Button);
    case COLOR_BTNSHADOW:
        return palette.color(QPalette::Active, QPalette::Dark);
    case COLOR_BTNHIGHLIGHT:
        return palette.color(QPalette::Active, QPalette::Light);
    default:
        return Qt::black;
    }
}

namespace {

// The platform's 3-D style with its narrower gap between a check box's or
// radio button's mark and its text, which the dialog templates count on.
class DialogStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) {
            return (value + 1) / 2;
        }
        return value;
    }
};

} // namespace

bool EnableCtl3d(bool enable) {
    if (!enable) {
        return false;
    }
    QStyle* windows = QStyleFactory::create("Windows");
    if (windows == nullptr) {
        return false;
    }
    auto* style = new DialogStyle(windows); // takes windows over
    QApplication::setStyle(style);          // the application takes ownership
    QApplication::setPalette(style->standardPalette());
    return true;
}
