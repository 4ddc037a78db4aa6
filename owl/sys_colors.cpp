// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/sys_colors.h"

#include "owl/win_constants.h"

#include <QApplication>
#include <QIconEngine>
#include <QPalette>
#include <QPointer>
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

// A style's standard icon, fetched from the style the first time it is drawn
// or measured. The tool bars' and the menu bar's overflow buttons ask for
// theirs when they are made, and fetching it loads every image format
// plug-in; most windows never overflow.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(const QProxyStyle* style, QStyle::StandardPixmap which)
        : style_(const_cast<QProxyStyle*>(style)), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }
    bool isNull() override { return false; }

private:
    const QIcon& Icon() {
        if (!fetched_) {
            fetched_ = true;
            if (style_) {
                icon_ = style_->baseStyle()->standardIcon(which_);
            }
        }
        return icon_;
    }

    QPointer<QProxyStyle> style_;
    QStyle::StandardPixmap which_;
    bool fetched_ = false;
    QIcon icon_;
};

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

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton) {
            return QIcon(new DeferredStandardIcon(this, which));
        }
        return QProxyStyle::standardIcon(which, option, widget);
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
