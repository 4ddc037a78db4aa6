// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/application.h"

#include "owl/decorated_frame.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>
#include <stdexcept>

// Carries a program from start to exit on top of Qt: Run has the derived class build the main
// window, shows it as nCmdShow asks and enters Qt's event loop. The constructor ties IdleAction to
// the dispatcher's aboutToBlock signal, so idle work runs whenever the loop is about to wait for
// events. CM_EXIT is routed through FindResponse to CmExit, which asks the main window to close.
TApplication::TApplication(const std::string& name) : name_(name) {
    if (QApplication::instance() == nullptr) {
        throw std::logic_error("TApplication needs a QApplication");
    }
    idleWatch_ = std::make_unique<QObject>();
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, idleWatch_.get(),
                         [this] { IdleAction(); });
    }
}

TApplication::~TApplication() {
    // Destroying the connection's context object first disconnects the idle handler, so it cannot
    // run while the main window is being torn down.
    idleWatch_.reset();
    mainWindow_.reset();
}

void TApplication::SetMainWindow(std::unique_ptr<TDecoratedFrame> frame) {
    mainWindow_ = std::move(frame);
}

int TApplication::Run() {
    InitMainWindow();
    // The base InitMainWindow does nothing, so a derived class has to call SetMainWindow in its
    // own.
    if (mainWindow_ == nullptr) {
        throw std::logic_error("InitMainWindow made no main window");
    }
    ShowWithCommand(mainWindow_->GetHandle(), nCmdShow);
    return MessageLoop();
}

int TApplication::MessageLoop() {
    return QApplication::exec();
}

void TApplication::IdleAction() {
    if (mainWindow_ != nullptr) {
        mainWindow_->IdleAction();
    }
}

TResponse TApplication::FindResponse(int id, TNotification code) {
    static constexpr auto table = ResponseTable<TApplication>({
        {CM_EXIT, &TApplication::CmExit},
    });
    return table.Find(*this, id, code);
}

TEnabler TApplication::FindEnabler(int) {
    return {};
}

void TApplication::CmExit() {
    if (mainWindow_ != nullptr) {
        mainWindow_->CloseWindow();
    }
}

void ShowWithCommand(QWidget* widget, int showCommand) {
    if (widget == nullptr) {
        return;
    }
    switch (showCommand) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        widget->showMinimized();
        break;
    case SW_SHOWMINNOACTIVE:
        // Set before showing, because Qt reads this attribute when the window is shown.
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->show();
        break;
    default:
        widget->showNormal();
        break;
    }
}
