// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bus tools' dialogs on the simulated bus: theLine points at the fixture's
// line, message boxes are answered and recorded, and dialogs opened from a
// dialog run the steps a test scripts (none may open unscripted).

#include "owl/brush.h"
#include "tests/owl/qt_test_support.h"
#include "tests/sim/sim_fixture.h"

#include <QApplication>
#include <QKeyEvent>

// The Enter key in the control with id. The dialog is shown first: a default
// button acts only on a visible dialog.
inline void PressEnter(TDialog& dialog, int id) {
    dialog.GetDialogWidget()->show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.GetDlgItem(id), &enter);
}

// A dialog opened from `opener` is made with the opener's first child, the
// edit `firstChild`, as parent, so the opener's window owns it.
inline void ExpectOwnedThrough(TDialog& nested, TDialog& opener, int firstChild) {
    ASSERT_NE(nested.GetParent(), nullptr);
    EXPECT_EQ(nested.GetParent()->GetId(), firstChild);
    EXPECT_EQ(nested.GetDialogWidget()->parentWidget(), opener.GetDialogWidget());
}

class DialogFixture : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        theLine = &*line;
        brushesBefore = TBrush::LiveCount();
    }
    void TearDown() override {
        EXPECT_TRUE(script.Done()) << "a scripted dialog was never opened";
        EXPECT_EQ(TBrush::LiveCount(), brushesBefore) << "a dialog left its brush behind";
        theLine = nullptr;
        SimFixture::TearDown();
    }

    MessageBoxRecorder boxes;
    DialogScript script;
    int brushesBefore = 0;
};
