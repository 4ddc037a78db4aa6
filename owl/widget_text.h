#pragma once
// The text of a widget the way the window-text calls see it: a caption for a
// top-level window, the label of a button or static, the contents of an edit.

#include <QString>

class QWidget;

QString WidgetText(const QWidget* widget);
void SetWidgetText(QWidget* widget, const QString& text);
