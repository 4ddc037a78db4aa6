// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/window_buttons.h"

#include "owl/resource_format.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(TIRVESK_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <qguiapplication_platform.h>
#endif

// Turns a dialog template's style bits into window-manager hints, and those into Qt flags or an
// X11 property. WindowButtonsOf is the single place where the styles are judged; the other two
// functions start from its result, so both routes agree on what a dialog may do. The result begins
// with moving and a plain border already granted, and styles only add to that.
TWindowButtons WindowButtonsOf(std::uint32_t style) {
    TWindowButtons b;
    const bool caption = res::HasStyle(style, res::WS_CAPTION);
    if (caption) {
        b.decorations |= TWindowButtons::kTitle;
    }
    if (res::HasStyle(style, res::WS_THICKFRAME)) {
        b.functions |= TWindowButtons::kResize;
        b.decorations |= TWindowButtons::kResizeBorder;
    }
    // Close, minimise and maximise all hang on a caption with a system menu; the box styles alone
    // give nothing. A caption and system menu without boxes or sizing border yields functions 4 +
    // 32 = 36 and decorations 2 + 8 + 16 = 26.
    if (caption && res::HasStyle(style, res::WS_SYSMENU)) {
        b.functions |= TWindowButtons::kClose;
        b.decorations |= TWindowButtons::kMenu;
        if (res::HasStyle(style, res::WS_MINIMIZEBOX)) {
            b.functions |= TWindowButtons::kMinimize;
            b.decorations |= TWindowButtons::kMinimizeButton;
        }
        if (res::HasStyle(style, res::WS_MAXIMIZEBOX)) {
            b.functions |= TWindowButtons::kMaximize;
            b.decorations |= TWindowButtons::kMaximizeButton;
        }
    }
    return b;
}

Qt::WindowFlags DialogWindowFlags(std::uint32_t style) {
    const TWindowButtons b = WindowButtonsOf(style);
    // CustomizeWindowHint turns off Qt's default title bar hints, so the dialog asks only for
    // those added below.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((b.decorations & TWindowButtons::kTitle) != 0) {
        flags |= Qt::WindowTitleHint;
    }
    if ((b.functions & TWindowButtons::kClose) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if ((b.functions & TWindowButtons::kMinimize) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if ((b.functions & TWindowButtons::kMaximize) != 0) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

void ApplyWindowButtons(QWidget* window, std::uint32_t style) {
#if defined(TIRVESK_HAVE_X11)
    // The native interface and the property exist only under the xcb platform plug-in; a build
    // with X11 support may still run on another, such as Wayland.
    if (window == nullptr || QGuiApplication::platformName() != "xcb") {
        return;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return;
    }
    const TWindowButtons b = WindowButtonsOf(style);
    // Xlib takes format 32 data as an array of long, even where long has 64 bits, so the elements
    // must not be narrowed to 32-bit integers. The last two fields stay 0, as flags announces only
    // functions and decorations.
    long hints[5] = {static_cast<long>(b.flags), static_cast<long>(b.functions),
                     static_cast<long>(b.decorations), 0, 0};
    const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // winId() creates the native window if there is none yet, so the property can be set before
    // the dialog is shown.
    XChangeProperty(display, static_cast<Window>(window->winId()), atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    // Xlib buffers requests; flushing sends the property now instead of with some later call.
    XFlush(display);
#else
    (void)window;
    (void)style;
#endif
}
