// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TDecoratedFrame: the main window — a menu bar, bars inserted at the top
// and at the bottom, accelerators, and a client widget between them. Commands of the
// menu, the accelerators and the toolbar go to the frame's response table
// and on to the application's; a command runs only while it is enabled.

#include "owl/resource_format.h"
#include "owl/window.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class TControlBar;
class TMenuDescr;
class TStatusBar;

class TDecoratedFrame : public TWindow {
public:
    enum TLocation { Top, Bottom };

    TDecoratedFrame(TWindow* parent, const std::string& title, TWindow* client,
                    bool trackMenuSelection, TApplication* module);
    ~TDecoratedFrame() override;

    QMainWindow* GetFrameWidget() const { return frame_; }

    void SetIcon(TApplication* module, int iconId);
    // Menu resource menuId on the menu bar.
    void AssignMenu(int menuId);
    // The menu bar from a menu descriptor: its popups, the separators gone.
    void SetMenuDescr(const TMenuDescr& descr);
    // The accelerators of table accelId: each sends its command while enabled.
    void SetAcceleratorTable(int accelId);
    // The widget between the bars; the frame's widget owns it.
    void SetClientWidget(QWidget* client);
    // Takes the bar over.
    void Insert(std::unique_ptr<TControlBar> bar, TLocation location);
    void Insert(std::unique_ptr<TStatusBar> bar, TLocation location);

    TControlBar* GetControlBar() const { return controlBar_.get(); }
    TStatusBar* GetStatusBar() const { return statusBar_.get(); }
    // The menu-bar action of a command, searched through all popups.
    QAction* GetMenuItem(int command) const;
    const std::vector<QMenu*>& GetPopups() const { return popups_; }

    // The command enabling: the enabler's answer, or, without an enabler,
    // whether anything handles the command.
    bool IsCommandEnabled(int command);
    // Runs command if it is enabled; false if it did not run.
    bool ProcessCommand(int command);
    // Command enabling of a popup's items, as when it is about to open.
    void EnablePopup(QMenu* popup);
    // The frame's idle work: toolbar enabling, status indicators.
    void IdleAction();

    // Menu-selection tracking: the hint of a string id, or none (0).
    void ShowHint(int hintId);
    // A hint shown for the menu ends when the menu bar is let go of with no
    // popup open; a hint from elsewhere stays.
    void EndMenuHint();

    void CloseWindow();

    TResponse FindResponse(int id, TNotification code) override;
    TEnabler FindEnabler(int id) override;

private:
    // A command the user gave by menu, toolbar or key: done unless a modal
    // window blocks the frame (a screen reader's action reaches a blocked
    // menu or toolbar, the mouse does not).
    void UserCommand(int command);
    void BuildMenuBar(const std::vector<const res::MenuItemTemplate*>& popups);
    QMenu* BuildPopup(const res::MenuItemTemplate& popup, QWidget* parent);
    void ShowMenuHint(int hintId);

    QPointer<QMainWindow> frame_;
    bool trackMenuSelection_;
    bool menuHintShown_ = false;
    std::unique_ptr<TControlBar> controlBar_;
    std::unique_ptr<TStatusBar> statusBar_;
    std::vector<QMenu*> popups_;
    std::vector<QObject*> accelerators_;
};
