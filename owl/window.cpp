// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/window.h"

#include "owl/application.h"
#include "owl/message_box.h"
#include "owl/widget_text.h"

#include <algorithm>

// Keeps the tree of window objects and answers questions by walking it: the owner widget and the
// application are looked up from a window through its parents, nearest first. Commands do not
// climb that way; EvCommand asks only this window's FindResponse, which a derived class overrides
// to supply its answers. Destruction runs down the tree, each window deleting its children before
// it leaves its own parent's list.
TWindow::TWindow(TWindow* parent, int id) : parent_(parent), id_(id) {}

TWindow::~TWindow() {
    // Children go first, newest first, as they were made on top of each other.
    while (!children_.empty()) {
        TWindow* child = children_.back();
        children_.pop_back();
        // With its parent cleared, the child's destructor skips the search through this list,
        // which has already dropped it.
        child->parent_ = nullptr;
        delete child;
    }
    if (owned_ && parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

QWidget* TWindow::GetOwnerWidget() const {
    for (const TWindow* w = this; w != nullptr; w = w->parent_) {
        if (w->handle_ != nullptr) {
            return w->handle_->window();
        }
    }
    return nullptr;
}

TApplication* TWindow::GetApplication() const {
    for (const TWindow* w = this; w != nullptr; w = w->parent_) {
        if (w->application_ != nullptr) {
            return w->application_;
        }
    }
    return nullptr;
}

TResponse TWindow::FindResponse(int, TNotification) {
    return {};
}

TEnabler TWindow::FindEnabler(int) {
    return {};
}

bool TWindow::EvCommand(int id, TNotification code) {
    if (TResponse response = FindResponse(id, code)) {
        response();
        return true;
    }
    return false;
}

std::string TWindow::GetWindowText() const {
    return WidgetText(handle_).toStdString();
}

void TWindow::SetWindowText(const std::string& text) {
    SetWidgetText(handle_, QString::fromStdString(text));
}

int TWindow::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
    // The leading :: is needed: inside the class the plain name finds this member, not the free
    // function.
    return ::MessageBox(this, text, caption, type);
}
