// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs built from templates: geometry, order, transfer, groups, closing.

#include "owl/button.h"
#include "owl/button_face_dialog.h"
#include "owl/combo_box.h"
#include "owl/control_growth.h"
#include "owl/dialog.h"
#include "owl/dialog_font.h"
#include "owl/dialog_place.h"
#include "owl/edit.h"
#include "owl/list_box.h"
#include "owl/resource_format.h"
#include "owl/static.h"
#include "owl/sys_colors.h"
#include "owl/widget_text.h"
#include "owl/window_buttons.h"
#include "tests/owl/qt_test_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The test template's dialog with the control objects a dialog would make,
// counting what reaches its virtual members.
class SampleDlg : public TButtonFaceDialog {
public:
    // The control objects are made in the order of the member declarations, and that order is also
    // the order of the transfer buffer. Moving a member would shift the fields that the transfer
    // test expects.
    explicit SampleDlg(TWindow* parent = nullptr)
        : TButtonFaceDialog(parent, 900), text(new TEdit(this, 901, 6)),
          box(new TCheckBox(this, 904)), radio(new TRadioButton(this, 905)),
          shortText(new TEdit(this, 902, 4)), label(new TStatic(this, 903, 20)),
          list(new TListBox(this, 909)), combo(new TComboBox(this, 910, 12)),
          terms(new TEdit(this, 911)) {}

    void SetupWindow() override {
        TDialog::SetupWindow();
        ++setups;
    }
    // Counts the call and then lets the base class close the dialog. The closing tests use the
    // count to tell which ways of closing come through here.
    void CloseWindow(int retValue) override {
        ++closes;
        TDialog::CloseWindow(retValue);
    }
    // The table is built once, at compile time, and looked up for each notification. What it does
    // not list goes on to TDialog, so OK and Cancel keep their usual handling.
    TResponse FindResponse(int id, TNotification code) override {
        static constexpr auto table = ResponseTable<SampleDlg>({
            {912, &SampleDlg::CmAction},
            {909, &SampleDlg::CmSelection, TNotification::SelChange},
        });
        return table.FindOr<TDialog>(*this, id, code);
    }
    void CmAction() { ++actions; }
    void CmSelection() { ++selections; }

    TEdit* text;
    TCheckBox* box;
    TRadioButton* radio;
    TEdit* shortText;
    TStatic* label;
    TListBox* list;
    TComboBox* combo;
    TEdit* terms;
    int setups = 0, closes = 0, actions = 0, selections = 0;
};

// The built dialogs are compared with this template itself, not with copied numbers. Dialog 900
// must exist, as the result of the search is dereferenced unchecked.
const res::DialogTemplate& Template900() {
    return *res::FindDialog(900);
}

TEST(DialogUnits, RoundLikeThePlatform) {
    // The expected value is a * b / c rounded to the nearest integer, with halves going away from
    // zero: 12 * 13 / 8 is 19.5 and gives 20, -19.5 gives -20, and 10 * 13 / 8 is 16.25 and gives
    // 16.
    struct Row {
        const char* name;
        int a, b, c, expected;
    } rows[] = {
        {"exact", 40, 6, 4, 60},
        {"half rounds up", 12, 13, 8, 20},
        {"below half", 10, 13, 8, 16},
        {"negative half", -12, 13, 8, -20},
        {"negative small", -15, 6, 4, -23},
        {"zero", 0, 13, 8, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(MulDiv(r.a, r.b, r.c), r.expected) << r.name;
    }
}

TEST(DialogUnits, BaseUnitsAreTheFontsAverageLetterWidthAndHeight) {
    const QFont font = ResourceFont("MS Sans Serif", 8);
    const QFontMetrics m(font);
    const TBaseUnits units = DialogBaseUnits(font);
    const int letters = m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The string has 52 letters, so dividing by 26 gives twice the average width; adding 1 before
    // halving rounds it. A total of 338 gives 13 and then 7, a total of 312 gives 12 and then 6.
    EXPECT_EQ(units.x, (letters / 26 + 1) / 2);
    EXPECT_EQ(units.y, m.height());
}

TEST(DialogGeometry, ControlsLandWhereTheirUnitsSayInAKnownFont) {
    SampleDlg dlg;
    dlg.Create();
    // The rectangles below are in pixels and hold for these base units only, so with another font
    // the test is skipped; the next test checks the geometry in whatever font there is.
    if (dlg.GetBaseUnits().x != 6 || dlg.GetBaseUnits().y != 13) {
        GTEST_SKIP() << "the dialog font is "
                     << QFontInfo(ResourceFont("MS Sans Serif", 8)).family().toStdString()
                     << ", not one with base units 6 x 13 (install fonts-dejavu-extra)";
    }
    // Units 6 x 13: x*6/4, y*13/8, rounded.
    EXPECT_EQ(dlg.GetDlgItem(901)->geometry(), QRect(15, 16, 60, 20));
    // With x * 6 / 4 and y * 13 / 8, the edit at units 10, 10 of size 40 by 12 above comes out at
    // 15, 16.25 and 60 by 19.5, which rounds to 15, 16, 60 and 20. This button's y of 114 is 70
    // units, 113.75 before rounding.
    EXPECT_EQ(dlg.GetDlgItem(1)->geometry(), QRect(15, 114, 75, 23));
    EXPECT_EQ(dlg.GetDlgItem(903)->geometry(), QRect(90, 18, 75, 13));
    EXPECT_EQ(dlg.GetDialogWidget()->size(), QSize(480, 146));
}

TEST(DialogGeometry, EveryControlAtItsTemplateRectangle) {
    SampleDlg dlg;
    dlg.Create();
    const TBaseUnits units = dlg.GetBaseUnits();
    for (const res::ControlTemplate& c : Template900().controls) {
        // Controls without a positive id cannot be looked up one by one, so they are left out
        // here.
        if (c.id <= 0 || c.cls == res::ControlClass::ComboBox) {
            continue; // a combo's template height is its dropped list's
        }
        if (c.cls == res::ControlClass::ListBox) {
            // A list box shows whole lines: its height is cut to the last one.
            const QRect t = MapDialogRect(QRect(c.x, c.y, c.cx, c.cy), units);
            auto* list = qobject_cast<QListWidget*>(dlg.GetDlgItem(c.id));
            ASSERT_NE(list, nullptr);
            const QRect r = list->geometry();
            const int line = list->fontMetrics().height();
            EXPECT_EQ(r.topLeft(), t.topLeft());
            EXPECT_EQ(r.width(), t.width());
            // With a template height of 100, a frame of 2 and lines of 15 pixels, the list must be
            // 2 * 2 + 6 * 15 = 94 high: whole lines, no more than 100, and one more line would
            // make 109.
            EXPECT_EQ((r.height() - 2 * list->frameWidth()) % line, 0) << "whole lines";
            EXPECT_LE(r.height(), t.height());
            EXPECT_GT(r.height() + line, t.height()) << "as many as fit";
            continue;
        }
        EXPECT_EQ(dlg.GetDlgItem(c.id)->geometry(),
                  MapDialogRect(QRect(c.x, c.y, c.cx, c.cy), units))
            << "control " << c.id;
    }
}

TEST(DialogBuild, OneDirectChildPerControlInTemplateOrder) {
    SampleDlg dlg;
    dlg.Create();
    QList<QWidget*> children;
    // The children of the dialog may include objects that are not widgets, and the cast leaves
    // those out. A helper widget placed directly in the dialog would upset both the count and the
    // positions, so helpers have to live inside the control they serve.
    for (QObject* o : dlg.GetDialogWidget()->children()) {
        if (auto* w = qobject_cast<QWidget*>(o)) {
            children << w;
        }
    }
    const auto controls = Template900().controls;
    ASSERT_EQ(children.size(), static_cast<qsizetype>(controls.size()));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // A control without a positive id still takes up its position, but there is no id to find
        // it by.
        if (controls[i].id > 0) {
            EXPECT_EQ(children[static_cast<qsizetype>(i)], dlg.GetDlgItem(controls[i].id))
                << "position " << i;
        }
    }
    // Tab order: the tab stops in template order.
    QWidget* w = dlg.GetDlgItem(1);
    std::vector<int> tabs;
    // Walks the focus chain from OK until it comes round to OK again. The limit of 200 steps ends
    // the walk if the chain never leads back.
    for (int n = 0; n < 200; ++n) {
        for (const res::ControlTemplate& c : controls) {
            // The chain can also pass through widgets that are parts of a control. They match no
            // template id and are stepped over, as are controls that Tab does not stop at, such as
            // the static 903.
            if (c.id > 0 && dlg.GetDlgItem(c.id) == w && (w->focusPolicy() & Qt::TabFocus)) {
                tabs.push_back(c.id);
            }
        }
        w = w->nextInFocusChain();
        if (w == dlg.GetDlgItem(1)) {
            break;
        }
    }
    EXPECT_EQ(tabs,
              (std::vector<int>{1, 2, 901, 904, 905, 906, 907, 908, 902, 909, 910, 911, 912}));
}

TEST(DialogBuild, AccessibilityClientsReadTheControlsTexts) {
    SampleDlg dlg;
    dlg.Create();
    struct Row {
        int id;
        const char* name;
    } rows[] = {{1, "OK"}, {904, "Pole"}, {905, "Jeden"}, {903, "Etykieta A:"}};
    for (const Row& r : rows) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dlg.GetDlgItem(r.id));
        ASSERT_NE(a, nullptr) << r.id;
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), r.name) << r.id;
    }
}

// Dialog 930, counting the clicks its buttons report.
class SwitchesDlg : public TDialog {
public:
    SwitchesDlg() : TDialog(nullptr, 930) {}
    // Clicks of 931 to 935 are noted in the order they come, and no answer of the base class is
    // asked for. The returned function holds a pointer to the dialog, so it may run only while the
    // dialog lives.
    TResponse FindResponse(int id, TNotification code) override {
        if (code == TNotification::Command && id > 930 && id < 936) {
            return [this, id] { clicks.push_back(id); };
        }
        return TDialog::FindResponse(id, code);
    }
    std::vector<int> clicks;
};

TEST(DialogAccessibility, ToggleActsAsAClickAndRadioButtonsAreRadioButtons) {
    // The automatic buttons change their own check mark, while the manual ones only report the
    // click, so their rows expect nothing checked afterwards.
    struct Row {
        const char* name;
        std::vector<int> toggled;
        QAccessible::Role role;   // of the last one toggled
        std::vector<int> checked; // afterwards, of 931..935
    } rows[] = {
        {"automatic radio checks itself", {931}, QAccessible::RadioButton, {931}},
        {"its group partner takes over", {931, 932}, QAccessible::RadioButton, {932}},
        {"manual radio is left to the program", {933}, QAccessible::RadioButton, {}},
        {"automatic check box", {934}, QAccessible::CheckBox, {934}},
        {"automatic check box twice", {934, 934}, QAccessible::CheckBox, {}},
        {"manual check box", {935}, QAccessible::CheckBox, {}},
    };
    for (const Row& r : rows) {
        SwitchesDlg dlg;
        dlg.Create();
        // Declared outside the loop because the checks after it look at the button toggled last.
        QAccessibleInterface* a = nullptr;
        for (int id : r.toggled) {
            a = QAccessible::queryAccessibleInterface(dlg.GetDlgItem(id));
            ASSERT_NE(a, nullptr) << r.name;
            ASSERT_NE(a->actionInterface(), nullptr) << r.name;
            const QAccessibleActionInterface& actions = *a->actionInterface();
            EXPECT_TRUE(actions.actionNames().contains(QAccessibleActionInterface::toggleAction()))
                << r.name;
            a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }
        EXPECT_EQ(a->role(), r.role) << r.name;
        // Each toggle must reach the dialog as exactly one click, also from the manual buttons
        // whose mark stays as it was.
        EXPECT_EQ(dlg.clicks, r.toggled) << r.name;
        std::vector<int> checked;
        // Going through all five shows side effects too: after 931 and then 932, only 932 may be
        // left checked.
        for (int id = 931; id <= 935; ++id) {
            if (IsChecked(dlg, id)) {
                checked.push_back(id);
            }
        }
        EXPECT_EQ(checked, r.checked) << r.name;
        // What a screen reader is told must agree with what the program itself sees.
        EXPECT_EQ(a->state().checked != 0, IsChecked(dlg, r.toggled.back())) << r.name;
    }
    // A fresh dialog, since those of the rows are gone. The mnemonic letter is reported as the
    // accelerator and does not show up as a mark in the name.
    SwitchesDlg dlg;
    dlg.Create();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dlg.GetDlgItem(931));
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), "A");
    EXPECT_EQ(a->text(QAccessible::Accelerator).toStdString(), "Alt+A");
}

// The leftmost column of the widget's picture with a dark pixel, or -1.
int FirstInkColumn(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 100) {
                return x;
            }
        }
    }
    return -1;
}

TEST(DialogBuild, ACentredLineTooLongForItShowsItsBeginning) {
    SwitchesDlg dlg;
    dlg.Create();
    QWidget* line = dlg.GetDlgItem(936);
    SetWidgetText(line, "S");
    const int shortAt = FirstInkColumn(line);
    EXPECT_GT(shortAt, line->width() / 3) << "a text that fits stays centred";
    const QString log = "S 10100000 A 00000000 A 11110000 N RS 10100001 A 01010101 N P";
    SetWidgetText(line, log);
    // The text has to be wider than the line, or the comparison below would say nothing about
    // cutting.
    ASSERT_GT(line->fontMetrics().horizontalAdvance(log), line->width());
    // A plain left-aligned label serves as the reference picture. Being a child of the dialog it
    // inherits its font, and it takes palette, background and size from the line, so the alignment
    // of the text is all that could make the two pictures differ.
    QLabel leftAligned(log, dlg.GetDialogWidget());
    leftAligned.setPalette(line->palette());
    leftAligned.setAutoFillBackground(line->autoFillBackground());
    leftAligned.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    leftAligned.resize(line->size());
    EXPECT_EQ(line->grab().toImage(), leftAligned.grab().toImage())
        << "the beginning, cut at the right";
    // Only the picture is cut; accessibility clients still get the whole text.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), log);
}

TEST(DialogBuild, KindsFollowTheStyles) {
    SampleDlg dlg;
    dlg.Create();
    EXPECT_TRUE(qobject_cast<QPushButton*>(dlg.GetDlgItem(1))->isDefault());
    EXPECT_FALSE(qobject_cast<QPushButton*>(dlg.GetDlgItem(2))->isDefault());
    auto* terms = qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(911));
    ASSERT_NE(terms, nullptr);
    EXPECT_TRUE(terms->isReadOnly());
    // Read-only text must still allow selecting by keyboard, which Qt does not include in
    // read-only text by default.
    EXPECT_TRUE(terms->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_EQ(ControlText(dlg, 903), "Etykieta A:"); // mnemonic mark dropped
    EXPECT_EQ(dlg.GetDialogWidget()->windowTitle().toStdString(), "Próba");
    // Equal minimum and maximum sizes are what keeps the user from resizing this dialog; dialog
    // 920 below must leave them apart.
    EXPECT_EQ(dlg.GetDialogWidget()->minimumSize(), dlg.GetDialogWidget()->maximumSize());
    EXPECT_TRUE(dlg.GetDialogWidget()->windowFlags() & Qt::WindowCloseButtonHint);

    TDialog sizable(nullptr, 920);
    sizable.Create();
    EXPECT_NE(sizable.GetDialogWidget()->minimumSize(), sizable.GetDialogWidget()->maximumSize());
    EXPECT_FALSE(sizable.GetDialogWidget()->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(DialogTransfer, RoundTripInCreationOrderAndDeclaredSizes) {
#pragma pack(push, 1)
    // The fields stand in the order the controls were created, each in its control's declared
    // size: text at 0, box at 6, radio at 8, shortText at 10 and guard at 14. The transfer walks
    // through them by size alone, so a field out of place would shift those after it.
    struct Buffer {
        char text[6];
        std::uint16_t box;
        std::uint16_t radio;
        char shortText[4];
        char guard[4];
    };
#pragma pack(pop)
    SampleDlg dlg;
    dlg.Create();
    Buffer in{};
    std::strcpy(in.text, "abcde");
    in.box = 1;
    in.radio = 0;
    std::strcpy(in.shortText, "xyz");
    // The guard lies right behind the last field used here, so a transfer that writes too far
    // changes it.
    std::memcpy(in.guard, "GGGG", 4);
    dlg.SetTransferBuffer(&in);
    dlg.TransferData(TTransferDirection::SetData);
    EXPECT_EQ(ControlText(dlg, 901), "abcde");
    EXPECT_TRUE(IsChecked(dlg, 904));
    EXPECT_FALSE(IsChecked(dlg, 905));
    EXPECT_EQ(ControlText(dlg, 902), "xyz");
    EXPECT_EQ(ControlText(dlg, 903), "Etykieta A:"); // statics take no part

    // In UTF-8 the first three letters take two bytes each. The field of 6 has room for 5 bytes
    // and the ending zero, so the third letter would need bytes 5 and 6 and is left out whole, not
    // split in half.
    TypeText(dlg, 901, "żółwie"); // five characters fit, but only four bytes of them
    // The box was checked by the first transfer, so this click clears it; the radio button was
    // clear and becomes checked. Both values in the second buffer thus differ from those in the
    // first.
    Click(dlg, 904);
    Click(dlg, 905);
    TypeText(dlg, 902, "12345");
    // A second buffer, empty but for its guard, so that what is found in it afterwards can only
    // have come from the controls.
    Buffer out{};
    std::memcpy(out.guard, "GGGG", 4);
    dlg.SetTransferBuffer(&out);
    dlg.TransferData(TTransferDirection::GetData);
    EXPECT_STREQ(out.text, "żó");
    EXPECT_EQ(out.box, 0);
    EXPECT_EQ(out.radio, 1);
    EXPECT_STREQ(out.shortText, "123");
    EXPECT_EQ(std::memcmp(out.guard, "GGGG", 4), 0);
}

// The declared lengths 6 and 4 include the ending zero of the text in the transfer buffer, which
// leaves 5 and 3 characters for typing.
TEST(DialogControls, EditsTakeOneCharacterLessThanTheirTextLength) {
    SampleDlg dlg;
    dlg.Create();
    TypeText(dlg, 901, "abcdefgh");
    TypeText(dlg, 902, "12345");
    EXPECT_EQ(ControlText(dlg, 901), "abcde");
    EXPECT_EQ(ControlText(dlg, 902), "123");
}

TEST(DialogControls, RadioGroupsRunFromOneGroupMarkToTheNext) {
    SampleDlg dlg;
    dlg.Create();
    Click(dlg, 905);
    Click(dlg, 907); // same group, past a static
    EXPECT_FALSE(IsChecked(dlg, 905));
    EXPECT_TRUE(IsChecked(dlg, 907));
    Click(dlg, 908); // a group of its own
    EXPECT_TRUE(IsChecked(dlg, 907));
    EXPECT_TRUE(IsChecked(dlg, 908));
    // Checking from the program must clear the rest of the group just as a click does.
    dlg.radio->Check();
    EXPECT_FALSE(IsChecked(dlg, 907));
    // Unchecking leaves the group with no button checked; no other one takes over.
    dlg.radio->Uncheck();
    EXPECT_EQ(dlg.radio->GetCheck(), BF_UNCHECKED);
}

TEST(DialogControls, ListBoxNotifiesOnlyTheUsersSelections) {
    SampleDlg dlg;
    dlg.Create();
    dlg.list->AddString("b");
    dlg.list->AddString("c");
    // The list is now a, b, c, so index 1 selects b.
    dlg.list->InsertString("a", 0);
    dlg.list->SetSelIndex(1);
    EXPECT_EQ(dlg.selections, 0);
    EXPECT_EQ(dlg.list->GetSelIndex(), 1);
    // The list becomes a, x, b, c. The selection follows the entry and not the number, so it moves
    // from 1 to 2.
    EXPECT_EQ(dlg.list->InsertString("x", 1), 1); // before the selected one, which stays
    EXPECT_EQ(dlg.list->GetSelIndex(), 2);
    EXPECT_EQ(dlg.list->GetString(2), "b");
    // The result is the number of entries left, 3. The deleted entry was the selected one, so
    // nothing is selected afterwards, and an index past the end gives -1.
    EXPECT_EQ(dlg.list->DeleteString(2), 3);
    EXPECT_EQ(dlg.list->GetSelIndex(), -1);
    EXPECT_EQ(dlg.list->DeleteString(7), -1);
    EXPECT_EQ(dlg.selections, 0);

    // Setting the row on the Qt widget goes round the list object's own SetSelIndex, so the change
    // counts as the user's and is reported.
    qobject_cast<QListWidget*>(dlg.GetDlgItem(909))->setCurrentRow(0); // as a click does
    EXPECT_EQ(dlg.selections, 1);
    EXPECT_EQ(dlg.list->GetSelIndex(), 0);
    dlg.list->ClearList();
    EXPECT_EQ(dlg.list->GetCount(), 0);
}

TEST(DialogControls, ComboBoxListIsAsWideAsItsLongestEntry) {
    ASSERT_TRUE(EnableCtl3d(true)); // the program's style, whose list is as wide as the box
    SampleDlg dlg;
    dlg.Create();
    const QString longest = "10100000 10101000 10110000";
    for (const QString& s : {QString("1"), longest, QString("10100000")}) {
        dlg.combo->AddString(s.toStdString());
    }
    auto* combo = qobject_cast<QComboBox*>(dlg.GetDlgItem(910));
    // If the longest entry fitted into the box, a list no wider than the box would pass too.
    ASSERT_LT(combo->width(), combo->fontMetrics().horizontalAdvance(longest));
    // The window must be on the screen before its combo box can drop a visible list.
    dlg.GetDialogWidget()->show();
    dlg.combo->ShowList(true);
    QAbstractItemView* list = combo->view();
    EXPECT_TRUE(list->isVisible());
    // The viewport is the part of the list that shows text, without frame and scroll bar, so it is
    // this width that has to hold the whole entry.
    EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(longest));
    EXPECT_NE(list->textElideMode(), Qt::ElideMiddle);
    dlg.combo->ShowList(false);
}

TEST(DialogControls, SortedComboBoxAddsInOrderAndSelectsNothing) {
    SampleDlg dlg;
    dlg.Create();
    for (const char* s : {"10100110", "10100000", "00010000", "10100010"}) {
        dlg.combo->AddString(s);
    }
    // Adding entries must not select one, even though the list is no longer empty.
    EXPECT_EQ(dlg.combo->GetSelIndex(), -1);
    std::vector<std::string> items;
    for (int i = 0; i < dlg.combo->GetCount(); ++i) {
        items.push_back(dlg.combo->GetString(i));
    }
    EXPECT_EQ(items, (std::vector<std::string>{"00010000", "10100000", "10100010", "10100110"}));
    dlg.combo->SetSelIndex(2);
    // The new entry sorts to the front and moves the selected one from index 2 to 3. The check
    // reads the text at the selected index, so it holds only if the selection moved along.
    dlg.combo->AddString("00000000");
    EXPECT_EQ(dlg.combo->GetString(dlg.combo->GetSelIndex()), "10100010");
}

TEST(DialogControls, ReadOnlyTextTakesReplaceSelectionInserts) {
    SampleDlg dlg;
    dlg.Create();
    dlg.terms->Insert("Pierwsza część.");
    // Insert puts the text at the cursor, which the first call has left at the end, so the second
    // text follows it. Read-only keeps out the user's typing, not the program's inserts.
    dlg.terms->Insert(" Druga.");
    auto* edit = qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(911));
    EXPECT_EQ(edit->toPlainText().toStdString(), "Pierwsza część. Druga.");
    EXPECT_EQ(edit->textCursor().position(), edit->toPlainText().size());
    EXPECT_TRUE(dlg.terms->IsReadOnly());
}

TEST(DialogClosing, OkRunsCloseWindowCancelEscAndCloseDoNot) {
    // The four ways to close differ in the result and in whether CloseWindow runs: only OK goes
    // through it, the others end with IDCANCEL directly.
    struct Row {
        const char* name;
        std::function<void(TDialog&)> act;
        int result;
        int closes;
    } rows[] = {
        {"OK", ClickStep(IDOK), IDOK, 1},
        {"Cancel", ClickStep(IDCANCEL), IDCANCEL, 0},
        {"Esc", PressEscape, IDCANCEL, 0},
        {"title bar", [](TDialog& d) { d.GetDialogWidget()->close(); }, IDCANCEL, 0},
    };
    for (const Row& r : rows) {
        SampleDlg dlg;
        // The script has to be set up before Execute(), which returns only when the dialog has
        // closed; the row's action is what closes it.
        DialogScript script{[&](TDialog& d) {
            d.GetDialogWidget()->show();
            r.act(d);
        }};
        EXPECT_EQ(dlg.Execute(), r.result) << r.name;
        EXPECT_EQ(dlg.closes, r.closes) << r.name;
        // Running the dialog must set it up exactly once, and afterwards it may not count as open.
        EXPECT_EQ(dlg.setups, 1) << r.name;
        EXPECT_FALSE(dlg.IsOpen()) << r.name;
    }
}

TEST(DialogClosing, ResponseTableRoutesButtonClicks) {
    SampleDlg dlg;
    dlg.Create();
    // The button has a response of its own and does not close the dialog, so a second click must
    // arrive as well.
    Click(dlg, 912);
    Click(dlg, 912);
    EXPECT_EQ(dlg.actions, 2);
    EXPECT_TRUE(dlg.IsOpen());
}

TEST(DialogClosing, RealModalLoopEndsOnOk) {
    SampleDlg dlg;
    // The timer fires only once an event loop is running, so the click happens inside Execute(),
    // after the dialog has been built.
    QTimer::singleShot(0, [&] { Click(dlg, IDOK); });
    QTimer::singleShot(5000, [&] { dlg.Destroy(-1); }); // never hang
    EXPECT_EQ(dlg.Execute(), IDOK);
}

TEST(DialogOwner, NestedDialogIsOwnedByTheTopLevelAboveItsParentControl) {
    // The parent given is an edit control, but a window cannot sensibly be owned by a control, so
    // the owner must be the dialog around it.
    SampleDlg outer;
    outer.Create();
    SampleDlg inner(outer.text); // the first child window as parent
    inner.Create();
    EXPECT_EQ(inner.GetDialogWidget()->parentWidget(), outer.GetDialogWidget());
}

TEST(DialogWindowButtons, OnlyWhatTheStylesGive) {
    using B = TWindowButtons;
    constexpr std::uint32_t kCaption = res::WS_POPUP | res::WS_CAPTION | res::DS_SETFONT;
    // Moving comes with the caption, resizing with the thick frame, and closing with the system
    // menu. The minimise and maximise boxes each add their own button to these.
    struct Row {
        const char* name;
        std::uint32_t style;
        unsigned long functions;
        Qt::WindowFlags buttons; // of close, minimise, maximise
    } rows[] = {
        {"caption only", kCaption | res::DS_MODALFRAME, B::kMove, {}},
        {"sizing border, no system menu", kCaption | res::WS_THICKFRAME, B::kMove | B::kResize, {}},
        {"system menu", kCaption | res::WS_SYSMENU | res::DS_MODALFRAME, B::kMove | B::kClose,
         Qt::WindowCloseButtonHint},
        {"system menu and sizing border", kCaption | res::WS_SYSMENU | res::WS_THICKFRAME,
         B::kMove | B::kResize | B::kClose, Qt::WindowCloseButtonHint},
        {"minimise box", kCaption | res::WS_SYSMENU | res::WS_MINIMIZEBOX,
         B::kMove | B::kClose | B::kMinimize,
         Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint},
        {"maximise box", kCaption | res::WS_SYSMENU | res::WS_MAXIMIZEBOX,
         B::kMove | B::kClose | B::kMaximize,
         Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint},
    };
    // DialogWindowFlags also returns flags that are no buttons, so the comparison is limited to
    // these three.
    const Qt::WindowFlags kButtons =
        Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    for (const Row& r : rows) {
        const TWindowButtons b = WindowButtonsOf(r.style);
        // Both marks must be set, for they say that the functions and the decorations fields are
        // filled in.
        EXPECT_EQ(b.flags, B::kFunctionsGiven | B::kDecorationsGiven) << r.name;
        EXPECT_EQ(b.functions, r.functions) << r.name;
        EXPECT_TRUE(b.decorations & B::kTitle) << r.name;
        EXPECT_EQ(DialogWindowFlags(r.style) & kButtons, r.buttons) << r.name;
        // Without this flag Qt would add the title bar buttons it gives a window by default.
        EXPECT_TRUE(DialogWindowFlags(r.style) & Qt::CustomizeWindowHint) << r.name;
    }
}

TEST(ControlGrowth, RoomEndsAtNeighboursFramesAndTheDialogsEdge) {
    // The rectangles are x, y, width, height, and the room is given as first and last column.
    // Control 1 starts at column 40, so control 0 may reach 39; control 0 ends at 29, so control 1
    // may start at 30. The frame covers 5 to 104, which leaves 6 to 103 inside it. The width of
    // 300 ends at column 299.
    const std::vector<QRect> controls = {
        {10, 0, 20, 10},   // 0: a text
        {40, 0, 20, 10},   // 1: its neighbour on the same lines
        {10, 30, 20, 10},  // 2: a text inside frame 3
        {5, 25, 100, 30},  // 3: the frame
        {200, 12, 20, 10}, // 4: on lines of its own
    };
    struct Row {
        const char* name;
        std::size_t index;
        int left, right;
    } rows[] = {
        {"up to the neighbour", 0, 0, 39},
        {"from the neighbour to the edge", 1, 30, 299},
        {"inside the frame", 2, 6, 103},
        {"alone: the whole width", 4, 0, 299},
    };
    for (const Row& r : rows) {
        const TRoom room = RoomBeside(controls, r.index, 300);
        EXPECT_EQ(room.left, r.left) << r.name;
        EXPECT_EQ(room.right, r.right) << r.name;
    }
}

TEST(ControlGrowth, AroundTheAlignmentPointIntoFreeRoomOnly) {
    const QRect rect(100, 0, 50, 10); // columns 100..149
    // The rectangle is 50 wide, so a need of 60 means 10 more columns: all on one side, or 5 on
    // each when centred. With room only up to 152 the right gives 3 and the left the other 7,
    // ending at 93. With room from 98 the left gives 2 and the right 8, ending at 157.
    struct Row {
        const char* name;
        int needed;
        Qt::Alignment alignment;
        TRoom room;
        int left, right; // of the result
    } rows[] = {
        {"fits already", 40, Qt::AlignLeft, {0, 299}, 100, 149},
        {"left-aligned grows right", 60, Qt::AlignLeft, {0, 299}, 100, 159},
        {"right-aligned grows left", 60, Qt::AlignRight, {0, 299}, 90, 149},
        {"centred grows both ways", 60, Qt::AlignHCenter, {0, 299}, 95, 154},
        {"no room right: the left takes it", 60, Qt::AlignLeft, {0, 152}, 93, 152},
        {"no room left: the right takes it", 60, Qt::AlignRight, {98, 299}, 98, 157},
        {"no room at all: as it was", 60, Qt::AlignHCenter, {100, 149}, 100, 149},
    };
    // Growth is sideways only; top and height must come back unchanged.
    for (const Row& r : rows) {
        const QRect grown = Grown(rect, r.needed, r.alignment, r.room);
        EXPECT_EQ(grown.left(), r.left) << r.name;
        EXPECT_EQ(grown.right(), r.right) << r.name;
        EXPECT_EQ(grown.top(), rect.top()) << r.name;
        EXPECT_EQ(grown.height(), rect.height()) << r.name;
    }
}

TEST(DialogPlacement, KeptInsideTheAvailableAreaWithItsSize) {
    const QRect area(0, 30, 1000, 700); // a panel along the top
    struct Row {
        const char* name;
        QPoint wanted;
        QSize size;
        QPoint expected;
    } rows[] = {
        {"inside stays", {100, 100}, {300, 200}, {100, 100}},
        {"above the top", {100, -15}, {300, 200}, {100, 30}},
        {"left of the edge", {-40, 100}, {300, 200}, {0, 100}},
        {"beyond the right", {900, 100}, {300, 200}, {700, 100}},
        {"beyond the bottom", {100, 650}, {300, 200}, {100, 530}},
        {"exactly fits", {700, 530}, {300, 200}, {700, 530}},
        {"larger than the area: top-left wins", {50, 50}, {1200, 800}, {0, 30}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(KeptInside(r.wanted, r.size, area), r.expected) << r.name;
    }
}

TEST(DialogPlacement, MeasuredFromBelowTheMainWindowsMenuBar) {
    QMainWindow frame;
    frame.menuBar()->addMenu("&Plik");
    frame.setGeometry(100, 120, 400, 300);
    // The menu bar gets its real height when the window is laid out, so the frame is shown before
    // the height is read.
    frame.show();
    const int menuHeight = frame.menuBar()->height();
    ASSERT_GT(menuHeight, 0);
    EXPECT_EQ(ClientOrigin(&frame), frame.mapToGlobal(QPoint(0, menuHeight)));

    // A dialog owned by a dialog: from that dialog's own client area.
    SampleDlg outer;
    outer.Create();
    outer.GetDialogWidget()->move(200, 200);
    outer.GetDialogWidget()->show();
    // The parent is a check box, yet the position must be counted from the client area of the
    // dialog that holds it.
    TDialog inner(outer.box, 920);
    inner.Create();
    // Position 10, 20 is in dialog units and is turned into pixels with the inner dialog's own
    // base units, not the outer one's.
    const QRect units = MapDialogRect(QRect(10, 20, 0, 0), inner.GetBaseUnits());
    EXPECT_EQ(inner.GetDialogWidget()->pos(),
              outer.GetDialogWidget()->mapToGlobal(QPoint(0, 0)) + units.topLeft());
    // Without an owner, positions count from the corner of the screen.
    EXPECT_EQ(ClientOrigin(nullptr), QPoint(0, 0));
}

TEST(DialogColours, EveryControlGetsTheAnsweredBrush) {
    SampleDlg dlg;
    dlg.Create();
    const QColor face = GetSysColor(COLOR_BTNFACE);
    // Both palette roles are checked because widgets differ in which one they paint with: text
    // fields and lists use Base, labels and buttons Window.
    for (int id : {901, 903, 904, 909, 911, 1}) {
        EXPECT_EQ(dlg.GetDlgItem(id)->palette().color(QPalette::Window), face) << id;
        EXPECT_EQ(dlg.GetDlgItem(id)->palette().color(QPalette::Base), face) << id;
    }
    // A Qt label normally lets its parent show through, so it must be told to fill its own
    // background for the colour to appear.
    EXPECT_TRUE(dlg.GetDlgItem(903)->autoFillBackground());
}

// A change of the system colours reaches an open dialog: its brush is made
// anew in the new button face and every control takes it, none left behind.
TEST(DialogColours, AColourChangeRemakesTheBrush) {
    SampleDlg dlg;
    dlg.Create();
    dlg.GetDialogWidget()->show(); // colour changes reach the windows on the screen
    // Counted while the dialog already has its brush. The equal count at the end shows that the
    // new brush replaced the old one and was not added to it.
    const int brushes = TBrush::LiveCount();
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    const QColor face(0x20, 0x60, 0xA0);
    changed.setColor(QPalette::Button, face);
    QApplication::setPalette(changed);
    // Lets the events caused by the new palette reach the dialog before its controls are looked
    // at.
    QApplication::processEvents();
    for (int id : {901, 903, 909}) {
        EXPECT_EQ(dlg.GetDlgItem(id)->palette().color(QPalette::Window), face) << id;
        EXPECT_EQ(dlg.GetDlgItem(id)->palette().color(QPalette::Base), face) << id;
    }
    EXPECT_EQ(TBrush::LiveCount(), brushes);
    // The palette belongs to the whole application, so it is put back for the tests that run after
    // this one.
    QApplication::setPalette(before);
}

TEST(DialogColours, BrushesAreCountedWhileTheyLive) {
    const int before = TBrush::LiveCount();
    {
        SampleDlg dlg;
        // The constructor alone makes the brush; no window has been created yet.
        EXPECT_EQ(TBrush::LiveCount(), before + 1);
    }
    EXPECT_EQ(TBrush::LiveCount(), before);
}

} // namespace

// Dialog 900, counting what its "Akcja" button reports and noting the clicks
// of its radio buttons.
class ActionDlg : public TDialog {
public:
    explicit ActionDlg(TWindow* parent = nullptr) : TDialog(parent, 900) {}
    // The push button 912 and the radio buttons 905 to 908 are answered here and never passed to
    // the base class; the rest, OK and Cancel among them, is.
    TResponse FindResponse(int id, TNotification code) override {
        if (code == TNotification::Command && id == 912) {
            return [this] { ++pressed; };
        }
        if (code == TNotification::Command && id >= 905 && id <= 908) {
            return [this, id] { clicks.push_back(id); };
        }
        return TDialog::FindResponse(id, code);
    }
    int pressed = 0;
    std::vector<int> clicks;
};

// A screen reader's press or toggle reaches a dialog's buttons only when no
// modal window blocks the dialog: one it opened (a message box) blocks it,
// one that opened it does not.
TEST(DialogAccessibility, NoActionWhileAModalWindowBlocksTheDialog) {
    // A failed ASSERT leaves only this function, not the test around it, so the checks after the
    // call still run.
    const auto act = [](TDialog& dlg, int id, const QString& action) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dlg.GetDlgItem(id));
        ASSERT_NE(a, nullptr) << id;
        ASSERT_NE(a->actionInterface(), nullptr) << id;
        a->actionInterface()->doAction(action);
    };
    SwitchesDlg switches;
    switches.Create();
    ActionDlg buttons;
    buttons.Create();
    buttons.GetDialogWidget()->show();
    // A Qt combo box without entries opens no list, so without this one the checks below would
    // pass or fail for the wrong reason.
    qobject_cast<QComboBox*>(buttons.GetDlgItem(910))->addItem("A");
    QAccessibleInterface* push = QAccessible::queryAccessibleInterface(buttons.GetDlgItem(912));
    EXPECT_EQ(push->role(), QAccessible::Button);
    EXPECT_EQ(push->text(QAccessible::Name).toStdString(), "Akcja");
    {
        QDialog box(switches.GetDialogWidget()); // a message box of the dialog
        // Application-wide blocking also covers the second dialog, which is not related to the box
        // at all.
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        act(switches, 931, QAccessibleActionInterface::toggleAction());
        act(switches, 934, QAccessibleActionInterface::pressAction());
        act(buttons, 912, QAccessibleActionInterface::pressAction());
        act(buttons, 910, QAccessibleActionInterface::pressAction()); // the combo box's list
        EXPECT_FALSE(qobject_cast<QComboBox*>(buttons.GetDlgItem(910))->view()->isVisible())
            << "the list opened under the box";
        EXPECT_TRUE(switches.clicks.empty());
        EXPECT_FALSE(IsChecked(switches, 931) || IsChecked(switches, 934));
        EXPECT_EQ(buttons.pressed, 0);
    }
    {
        ActionDlg opener; // a modal dialog, and one opened from it
        opener.Create();
        opener.GetDialogWidget()->setWindowModality(Qt::ApplicationModal);
        opener.GetDialogWidget()->show();
        // Opened with the modal dialog as its parent, and Qt does not block windows that descend
        // from the modal one.
        ActionDlg opened(&opener);
        opened.Create();
        act(opened, 912, QAccessibleActionInterface::pressAction());
        EXPECT_EQ(opened.pressed, 1) << "not blocked by the window it came from";
        // Ends the blocking that this modal dialog causes.
        opener.GetDialogWidget()->hide();
    }
    // The same actions again, now with nothing in the way. One click each at the end shows that
    // the earlier ones were dropped, not kept and delivered late.
    act(switches, 934, QAccessibleActionInterface::toggleAction());
    act(buttons, 912, QAccessibleActionInterface::pressAction());
    act(buttons, 910, QAccessibleActionInterface::pressAction());
    auto* combo = qobject_cast<QComboBox*>(buttons.GetDlgItem(910));
    EXPECT_TRUE(combo->view()->isVisible()) << "once the box is gone, the list opens";
    combo->hidePopup();
    EXPECT_EQ(switches.clicks, std::vector<int>{934});
    EXPECT_EQ(buttons.pressed, 1);
}

// The arrow keys in the group 905, 906, 907 of dialog 900 (one above the
// other): Down and Right go on in template order, Up and Left back, round at
// the ends and past a disabled button; the button reached is checked and
// the dialog hears its click, whether or not one was checked before.
TEST(DialogKeyboard, ArrowsInAnAutomaticRadioGroupCheckWhereTheyGo) {
    // The step starts from the button with the focus, not from the checked one: with the focus on
    // 907 and 905 checked, Up leads to 906. With 906 disabled, Right from 905 goes on to 907.
    struct Row {
        const char* name;
        int from;     // focused, nothing checked unless `checked`
        int checked;  // 0: none
        int disabled; // 0: none
        std::vector<Qt::Key> keys;
        int to; // focused and checked afterwards
        std::vector<int> clicks;
    } rows[] = {
        {"Down with none checked", 905, 0, 0, {Qt::Key_Down}, 906, {906}},
        {"Right as Down", 905, 0, 0, {Qt::Key_Right}, 906, {906}},
        {"Up as Left", 907, 905, 0, {Qt::Key_Up}, 906, {906}},
        {"Left as Up", 907, 0, 0, {Qt::Key_Left}, 906, {906}},
        {"round at the end", 907, 907, 0, {Qt::Key_Down}, 905, {905}},
        {"round at the start", 905, 0, 0, {Qt::Key_Left}, 907, {907}},
        {"past a disabled one", 905, 905, 906, {Qt::Key_Right}, 907, {907}},
        {"two steps", 905, 0, 0, {Qt::Key_Down, Qt::Key_Down}, 907, {906, 907}},
    };
    for (const Row& r : rows) {
        ActionDlg dlg;
        dlg.Create();
        if (r.checked != 0) {
            // Setting the mark directly reports no click, so the clicks noted later come from the
            // arrow keys alone.
            qobject_cast<QAbstractButton*>(dlg.GetDlgItem(r.checked))->setChecked(true);
        }
        if (r.disabled != 0) {
            dlg.GetDlgItem(r.disabled)->setEnabled(false);
        }
        // The dialog is never shown, but it still remembers which child has its focus, and
        // focusWidget() returns that one.
        dlg.GetDlgItem(r.from)->setFocus();
        for (const Qt::Key key : r.keys) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            // The focus widget is looked up anew for each key, because the key before may have
            // moved it: two Downs from 905 go to 906 and then from there to 907.
            QApplication::sendEvent(dlg.GetDialogWidget()->focusWidget(), &press);
        }
        EXPECT_EQ(dlg.GetDialogWidget()->focusWidget(), dlg.GetDlgItem(r.to)) << r.name;
        for (const int id : {905, 906, 907}) {
            // Exactly the button reached may be checked, so the one checked at the start must have
            // been cleared.
            EXPECT_EQ(IsChecked(dlg, id), id == r.to) << r.name << ": " << id;
        }
        EXPECT_EQ(dlg.clicks, r.clicks) << r.name;
        EXPECT_FALSE(IsChecked(dlg, 908)) << r.name << ": the next group stays as it was";
    }
}
