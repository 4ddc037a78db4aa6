// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/button_accessible.h"

#include "owl/modal_block.h"
#include "owl/widget_text.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr const char* kClickedProperty = "owlAccessibleAsClicked";

class ClickedButtonAccessible : public QAccessibleWidget {
public:
    explicit ClickedButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, RoleOf(button)) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = Button()->accessibleName();
            return name.isEmpty() ? TextWithoutPrefix(Button()->text()) : name;
        }
        if (t == QAccessible::Accelerator) { // the key of its "&" mark, as Alt+key
            const QKeySequence key = QKeySequence::mnemonic(Button()->text());
            if (!key.isEmpty()) {
                return key.toString(QKeySequence::NativeText);
            }
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const auto* push = qobject_cast<const QPushButton*>(Button());
        s.checkable = push == nullptr || push->isCheckable();
        s.checked = Button()->isChecked();
        s.pressed = Button()->isDown();
        s.defaultButton = push != nullptr && push->isDefault();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (Button()->isEnabled()) {
            if (qobject_cast<const QPushButton*>(Button()) == nullptr) {
                names << toggleAction();
            }
            names << pressAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == toggleAction() || name == pressAction()) {
            // A button a modal window blocks takes no click, from a mouse or from here.
            if (Button()->isEnabled() && !BlockedByModal(Button())) {
                Button()->click(); // clicked, and the check state as a click leaves it
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        return name == toggleAction() || name == pressAction()
                   ? QStringList()
                   : QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    static QAccessible::Role RoleOf(const QAbstractButton* button) {
        if (qobject_cast<const QRadioButton*>(button) != nullptr) {
            return QAccessible::RadioButton;
        }
        return qobject_cast<const QPushButton*>(button) != nullptr ? QAccessible::Button
                                                                   : QAccessible::CheckBox;
    }

    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (button != nullptr && button->property(kClickedProperty).toBool()) {
        return new ClickedButtonAccessible(button);
    }
    return nullptr;
}

} // namespace

void MakeAccessibleAsClicked(QAbstractButton* button) {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
    button->setProperty(kClickedProperty, true);
    // Qt may have made the button its usual interface while building it.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(button);
    if (dynamic_cast<ClickedButtonAccessible*>(made) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}
