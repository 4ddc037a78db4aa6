// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/widget_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// Reads and writes the one text a widget is known by, whatever its class, and strips mnemonic
// marks from such texts. WidgetText and SetWidgetText try the same cases in the same order, so a
// text that is set can be read back from the same property. Being a window is tested before the
// class: a label that is itself top-level answers with its window title. A null widget or a class
// not listed reads as an empty string and ignores a set.
QString WidgetText(const QWidget* widget) {
    if (widget == nullptr) {
        return {};
    }
    if (widget->isWindow()) {
        return widget->windowTitle();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return line->text();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return plain->toPlainText();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentText();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return group->title();
    }
    return {};
}

void SetWidgetText(QWidget* widget, const QString& text) {
    if (widget == nullptr) {
        return;
    }
    if (widget->isWindow()) {
        widget->setWindowTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlainText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            // findText gives -1 for a text that is not in the list, and setting index -1 leaves
            // the combo box with nothing selected.
            combo->setCurrentIndex(combo->findText(text));
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    }
}

QString TextWithoutPrefix(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping the mark and then copying the character after it unexamined handles both forms:
        // "&File" becomes "File" and "A&&B" becomes "A&B". An "&" at the very end has nothing to
        // mark and is kept.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}
