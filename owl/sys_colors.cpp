#include "owl/sys_colors.h"

#include "owl/win_constants.h"

#include <QApplication>
#include <QPalette>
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

bool EnableCtl3d(bool enable) {
    if (!enable) {
        return false;
    }
    QStyle* style = QStyleFactory::create("Windows");
    if (style == nullptr) {
        return false;
    }
    QApplication::setStyle(style); // the application takes ownership
    QApplication::setPalette(style->standardPalette());
    return true;
}
