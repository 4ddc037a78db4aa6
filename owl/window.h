// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TWindow: what every window object of the program has — a parent, an id, the
// Qt widget it stands for once created, the child controls it owns, and the
// command routing through its response table.

#include "owl/response_table.h"
#include "owl/win_constants.h"

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class TApplication;

class TWindow {
public:
    explicit TWindow(TWindow* parent, int id = 0);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TWindow* GetParent() const { return parent_; }
    int GetId() const { return id_; }
    // The Qt widget of this window; null until the window is created.
    QWidget* GetHandle() const { return handle_; }
    // The top-level widget above this window: the owner of the dialogs and
    // message boxes opened from here.
    QWidget* GetOwnerWidget() const;
    // Child controls, in the order they were made.
    const std::vector<TWindow*>& GetChildren() const { return children_; }

    // The application, as given to this window or to one of its parents.
    TApplication* GetApplication() const;
    void SetApplication(TApplication* app) { application_ = app; }

    // Called once the window exists; a derived class runs its base's first.
    virtual void SetupWindow() {}

    // The member answering id with this notification, searched in this
    // window's response table and then its bases'; empty when none answers.
    virtual TResponse FindResponse(int id, TNotification code);
    // The command enabler of id, or empty when this window has none.
    virtual TEnabler FindEnabler(int id);
    // Runs the response to id; false when nothing answers it.
    bool EvCommand(int id, TNotification code = TNotification::Command);

    // The window's text (caption, or a control's text), UTF-8.
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);

    // A message box owned by this window's top-level window.
    int MessageBox(const std::string& text, const std::string& caption, unsigned type = MB_OK);

protected:
    void SetHandle(QWidget* widget) { handle_ = widget; }
    // Makes child a child of this window, destroyed with it.
    void AdoptChild(TWindow* child) { children_.push_back(child); }

private:
    TWindow* parent_;
    int id_;
    TApplication* application_ = nullptr;
    QPointer<QWidget> handle_;
    std::vector<TWindow*> children_;
    bool owned_ = false; // true when the parent deletes this window
    friend class TControl;
};
