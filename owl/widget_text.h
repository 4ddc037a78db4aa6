// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a widget the way the window-text calls see it: a caption for a
// top-level window, the label of a button or static, the contents of an edit.

#include <QString>

class QWidget;

QString WidgetText(const QWidget* widget);
void SetWidgetText(QWidget* widget, const QString& text);

// A text without its mnemonic marks, as a static shows it and a screen reader
// speaks it: "&&" stands for one "&", a single "&" is dropped.
QString TextWithoutPrefix(const QString& text);
