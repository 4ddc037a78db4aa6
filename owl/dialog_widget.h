#pragma once
// The QDialog behind a TDialog: hands the platform's events (cancel, erase,
// colour change) to the dialog object.

#include <QDialog>

class TDialog;

class TDialogWidget : public QDialog {
public:
    TDialogWidget(TDialog& owner, QWidget* parent);

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    TDialog& owner_;
};
