// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window tests share: one QApplication for the whole test program,
// and stand-ins for the person in front of the screen — message boxes and
// file dialogs answered and recorded, dialogs driven by a script.

#include "owl/dialog.h"
#include "owl/file_dialog.h"
#include "owl/message_box.h"

#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Records every message box and answers each with `answer`.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int answer = IDOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // Runs before each box is answered (to look at the world at that moment).
    std::function<void(const TMessageBoxRequest&)> onShow;
    std::vector<TMessageBoxRequest> boxes;

private:
    TMessageBoxHook previous_;
};

// Records the settings each file dialog was given and answers it: OK with
// `fileName`, or Cancel when `confirm` is false.
class FileDialogRecorder {
public:
    FileDialogRecorder();
    ~FileDialogRecorder();
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    bool confirm = true;
    std::string fileName;

    struct Call {
        TFileDialogKind kind;
        TOpenSaveDialog::TData data; // as the dialog got it
    };
    std::vector<Call> calls;

private:
    TFileDialogHook previous_;
};

// Drives the dialogs that Execute runs, one step per Execute in order; a
// dialog opened with no step left is a test failure and is cancelled.
class DialogScript {
public:
    using Step = std::function<void(TDialog&)>;

    DialogScript();
    explicit DialogScript(std::initializer_list<Step> steps);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    void Then(Step step) { steps_.push_back(std::move(step)); }
    bool Done() const { return steps_.empty(); }
    // Resource ids of the dialogs executed so far.
    const std::vector<int>& Opened() const { return opened_; }

private:
    std::deque<Step> steps_;
    std::vector<int> opened_;
    TDialog::ExecuteHook previous_;
};

// Steps and actions on a created dialog.
void Click(TDialog& dialog, int id); // a user's click on a button
// A screen reader's "Toggle" on a check box or radio button.
void ToggleAccessibly(TDialog& dialog, int id);
void PressEscape(TDialog& dialog); // the Esc key
void TypeText(TDialog& dialog, int id,
              const std::string& text); // replaces an edit's text by typing
std::string ControlText(TDialog& dialog, int id);
// The entries of a combo box, in its order.
std::vector<std::string> ComboItems(TDialog& dialog, int id);
bool IsChecked(TDialog& dialog, int id);
DialogScript::Step ClickStep(int id);

// The string of a string resource, or "".
std::string ResourceString(int id);
