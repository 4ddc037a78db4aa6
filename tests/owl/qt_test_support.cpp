// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/owl/qt_test_support.h"

#include "owl/resource_format.h"
#include "owl/widget_text.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// One QApplication for the whole test program, made before the first test.
class QtEnvironment : public testing::Environment {
public:
    // GoogleTest calls this once before the first test, so fixtures may create widgets in their
    // own SetUp.
    void SetUp() override {
        // The last argument, 0, keeps a platform already set in the environment. The call must
        // come before QApplication is constructed, because that is when the platform is chosen.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QApplication keeps referring to argc and argv for as long as it lives, so all three are
        // static rather than locals of SetUp.
        static int argc = 1;
        static char name[] = "tirvesk-test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

// This initializer runs before main, which registers the environment ahead of the test run.
// GoogleTest takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const qtEnvironment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

MessageBoxRecorder::MessageBoxRecorder(int answer) {
    // The hook holds a pointer to this recorder, which is why the class cannot be copied. onShow
    // runs before the push, so at that moment boxes holds only the earlier requests.
    previous_ = SetMessageBoxHook([this, answer](const TMessageBoxRequest& request) {
        if (onShow) {
            onShow(request);
        }
        boxes.push_back(request);
        return answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    // Putting the previous hook back lets recorders nest, provided they are destroyed in the
    // reverse order of their creation.
    SetMessageBoxHook(std::move(previous_));
}

FileDialogRecorder::FileDialogRecorder() {
    previous_ = SetFileDialogHook([this](TFileDialogKind kind, TOpenSaveDialog::TData& data) {
        // The copy is taken before FileName is overwritten, so calls keeps what the dialog was
        // given.
        calls.push_back({kind, data});
        if (confirm) {
            data.FileName = fileName;
        }
        return confirm;
    });
}

FileDialogRecorder::~FileDialogRecorder() {
    SetFileDialogHook(std::move(previous_));
}

DialogScript::DialogScript() {
    previous_ = TDialog::SetExecuteHook([this](TDialog& dialog) {
        // The id is noted before the check for steps, so an unexpected dialog also appears in
        // Opened().
        opened_.push_back(dialog.GetResId());
        if (steps_.empty()) {
            ADD_FAILURE() << "dialog " << dialog.GetResId() << " opened with no step left";
            return;
        }
        // The step leaves the queue before it runs. If it opens another dialog, that one gets the
        // next step instead of this one again.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(dialog);
    });
}

DialogScript::DialogScript(std::initializer_list<Step> steps) : DialogScript() {
    for (const Step& s : steps) {
        steps_.push_back(s);
    }
}

DialogScript::~DialogScript() {
    TDialog::SetExecuteHook(std::move(previous_));
}

void Click(TDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    // A failed ASSERT returns from Click only; the calling step goes on with the failure recorded.
    ASSERT_NE(button, nullptr) << "no button " << id << " in dialog " << dialog.GetResId();
    button->click();
}

void ToggleAccessibly(TDialog& dialog, int id) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(dialog.GetDlgItem(id));
    ASSERT_NE(button, nullptr) << "no control " << id << " in dialog " << dialog.GetResId();
    QAccessibleActionInterface* actions = button->actionInterface();
    ASSERT_NE(actions, nullptr) << id;
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction())) << id;
    actions->doAction(QAccessibleActionInterface::toggleAction());
}

void PressEscape(TDialog& dialog) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.GetDialogWidget(), &escape);
}

void TypeText(TDialog& dialog, int id, const std::string& text) {
    QWidget* widget = dialog.GetDlgItem(id);
    ASSERT_NE(widget, nullptr) << "no control " << id;
    // Only a QLineEdit is emptied first; in another kind of widget the typed characters are added
    // to what is there.
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->selectAll();
        line->del();
    }
    for (const QChar c : QString::fromStdString(text)) {
        // The key code is 0 because an edit inserts the event's text. One event per character
        // makes handlers run as they would for real typing.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

std::string ControlText(TDialog& dialog, int id) {
    return WidgetText(dialog.GetDlgItem(id)).toStdString();
}

std::vector<std::string> ComboItems(TDialog& dialog, int id) {
    auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
    std::vector<std::string> items;
    // A missing control or one that is not a combo box gives an empty list, the same as an empty
    // combo box.
    for (int i = 0; combo != nullptr && i < combo->count(); ++i) {
        items.push_back(combo->itemText(i).toStdString());
    }
    return items;
}

bool IsChecked(TDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    // A missing control or one that is not a button reads as unchecked, so a false result alone
    // does not show that the control exists.
    return button != nullptr && button->isChecked();
}

DialogScript::Step ClickStep(int id) {
    return [id](TDialog& dialog) { Click(dialog, id); };
}

std::string ResourceString(int id) {
    const char* text = res::FindString(id);
    return text != nullptr ? text : "";
}
