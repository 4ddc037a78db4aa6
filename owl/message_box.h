// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes. Every box of the program goes through MessageBox(); tests
// put a hook in its place that records what was asked and gives the answer.

#include "owl/win_constants.h"

#include <functional>
#include <string>

class QWidget;
class TWindow;

struct TMessageBoxRequest {
    QWidget* owner; // top-level window that owns the box; null for none
    std::string text;
    std::string caption;
    unsigned type; // MB_ buttons | MB_ icon
};

// Answers a request with IDOK, IDCANCEL, IDYES, ...
using TMessageBoxHook = std::function<int(const TMessageBoxRequest&)>;

// Installs hook (an empty one brings back the real box); returns the previous.
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);

// Shows a box owned by owner's top-level window (none when owner is null) and
// waits for the user's answer.
int MessageBox(TWindow* owner, const std::string& text, const std::string& caption,
               unsigned type = MB_OK);
