// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The QDialog behind a TDialog: hands the platform's events (cancel, erase,
// colour change) to the dialog object.

#include <QDialog>
#include <cstdint>

class TDialog;

class TDialogWidget : public QDialog {
public:
    TDialogWidget(TDialog& owner, QWidget* parent);

    void reject() override;
    // The template's styles, for the window manager's buttons.
    void SetStyle(std::uint32_t style) { style_ = style; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    TDialog& owner_;
    std::uint32_t style_ = 0;
};
