// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces of the window layer: hints, filters, colours, message boxes.

#include "owl/file_dialog.h"
#include "owl/hint_text.h"
#include "owl/message_box.h"
#include "owl/qt_translation.h"
#include "owl/sys_colors.h"
#include "owl/widget_text.h"
#include "owl/window.h"
#include "tests/owl/qt_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// These tests check how the window layer turns its own data into what Qt shows, from menu entries,
// filter strings and box types to palette colours, styles and translated labels. The recorders put
// a hook in place for the length of one test, so boxes and dialogs return at once with a chosen
// answer. The real message box has no recorder; a timer set beforehand answers it from inside its
// own event loop. Style and translators belong to the whole application, so what one test installs
// can be seen by the next.
TEST(HintRule, IdsOfMenuEntries) {
    // The popup row uses these entries. Its own id is 0, so the hint id comes from the first
    // entry, 24322 - 1 = 24321, and the second entry, 24325, plays no part.
    constexpr res::MenuItemTemplate items[] = {{"&A", 24322, 0, {}}, {"&B", 24325, 0, {}}};
    struct Row {
        const char* name;
        res::MenuItemTemplate item;
        int id;
    } rows[] = {
        {"command", {"&A", 24322, 0, {}}, 24322},
        {"popup: first item minus one", {"&Edycja", 0, 0, items}, 24321},
        {"separator", {nullptr, 0, res::MF_SEPARATOR, {}}, 0},
        {"reserved id", {"&Okno", 32005, 0, {}}, 0},
    };
    for (const Row& r : rows) {
        // 32005 is not zero yet must give 0, so the rule filters some ids rather than copying the
        // field for each plain command.
        EXPECT_EQ(HintIdOfMenuItem(r.item), r.id) << r.name;
    }
    EXPECT_EQ(HintText(999), "") << "an id without a string";
}

TEST(FileFilter, PairsOfDescriptionAndPatterns) {
    // The closing bar ends the last pattern field; it must not start a third, empty pair.
    const auto pairs = ParseFilterPairs("Plik buforowy (*.EEP)|*.EEP|Wszystkie pliki (*.*)|*.*|");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].description, "Plik buforowy (*.EEP)");
    EXPECT_EQ(pairs[0].patterns, (std::vector<std::string>{"*.EEP"}));
    EXPECT_EQ(pairs[1].patterns, (std::vector<std::string>{"*.*"}));
    // Three fields make one pair: "A" takes "*.a;*.b", while "lonely" has no pattern field after
    // it and is dropped.
    EXPECT_EQ(ParseFilterPairs("A|*.a;*.b|lonely|").size(), 1u);
    // The semicolon splits one pattern field into separate patterns, here "*.a" and "*.b".
    EXPECT_EQ(ParseFilterPairs("A|*.a;*.b|")[0].patterns.size(), 2u);
}

TEST(FileDialogs, SharedSettingsKeepTheLastName) {
    FileDialogRecorder files;
    // Both dialogs below are given this one object, so a name stored by the first is where the
    // second starts.
    TOpenSaveDialog::TData data(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "A|*.a|", nullptr, "", "*");
    files.fileName = "first.a";
    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDOK);
    // With confirm false the recorder leaves FileName alone, so the cancelled dialog cannot
    // replace "first.a".
    files.confirm = false;
    EXPECT_EQ(TFileSaveDialog(nullptr, data).Execute(), IDCANCEL);
    ASSERT_EQ(files.calls.size(), 2u);
    EXPECT_EQ(files.calls[1].kind, TFileDialogKind::Save);
    // The recorder copies the settings before it answers, so this is the name the save dialog was
    // given, not one it produced.
    EXPECT_EQ(files.calls[1].data.FileName, "first.a");
    EXPECT_EQ(files.calls[1].data.Flags, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
}

TEST(MessageBoxes, GoThroughTheHookWithOwnerTextCaptionAndType) {
    MessageBoxRecorder boxes(IDNO);
    TWindow orphan(nullptr);
    // IDNO differs from the recorder's default of IDOK, so getting it back shows that the hook's
    // answer is passed through unchanged.
    EXPECT_EQ(MessageBox(&orphan, "Tekst", "Tytuł", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Bez właściciela", "Exception"), IDNO);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, "Tekst");
    EXPECT_EQ(boxes.boxes[0].caption, "Tytuł");
    EXPECT_EQ(boxes.boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(boxes.boxes[1].owner, nullptr);
}

// The real box, answered by a "user" once it is up: its buttons in Polish,
// Esc on a Yes/No box is No.
TEST(MessageBoxes, RealBoxSpeaksPolishAndEscapeSaysNo) {
    const struct {
        unsigned type;
        std::vector<std::string> texts;
        bool escape; // else the first button is clicked
        int answer;
    } rows[] = {
        {MB_YESNO, {"&Tak", "&Nie"}, true, IDNO},
        {MB_YESNO, {"&Tak", "&Nie"}, false, IDYES},
        {MB_OKCANCEL, {"OK", "Anuluj"}, true, IDCANCEL},
        {MB_OK, {"OK"}, false, IDOK},
    };
    for (const auto& row : rows) {
        std::vector<std::string> seen;
        // The timer is only queued here. It fires once the box below runs its event loop, and the
        // captured locals are still alive then because MessageBox does not return until the box is
        // answered.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QAbstractButton* first = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                seen.push_back(b->text().toStdString());
                // The button is found by its label, because the order of buttons() is not
                // something the rows describe.
                first = seen.back() == row.texts.front() ? b : first;
            }
            if (row.escape) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &escape);
            } else if (first != nullptr) {
                first->click();
            }
        });
        EXPECT_EQ(MessageBox(nullptr, "Tekst", "Uwaga !", row.type), row.answer);
        // Both lists are sorted so that the comparison is about the labels and not about button
        // order.
        std::sort(seen.begin(), seen.end());
        std::vector<std::string> want = row.texts;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(seen, want);
    }
}

TEST(SystemColours, ComeFromThePaletteRoles) {
    const QPalette p = QApplication::palette();
    // A palette keeps separate colours for active, inactive and disabled widgets, so the group is
    // named along with the role.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), p.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), p.color(QPalette::Active, QPalette::Light));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), p.color(QPalette::Active, QPalette::Dark));
}

TEST(Ctl3d, SelectsTheWindowsStyle) {
    ASSERT_TRUE(EnableCtl3d(true));
    auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name().toLower().toStdString(), "windows");
    // The proxy has to narrow the gap between a radio button and its label. Comparing it with its
    // own base style avoids a fixed pixel count.
    EXPECT_LT(proxy->pixelMetric(QStyle::PM_RadioButtonLabelSpacing),
              proxy->baseStyle()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
    EXPECT_FALSE(EnableCtl3d(false));
}

// The overflow buttons' icons are fetched late but must draw as the base
// style's own.
TEST(Ctl3d, OverflowIconsDrawAsTheBaseStyles) {
    ASSERT_TRUE(EnableCtl3d(true));
    auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon late = proxy->standardIcon(which);
        const QIcon own = proxy->baseStyle()->standardIcon(which);
        // If the base style had no icon, two null images would compare equal below and prove
        // nothing.
        ASSERT_FALSE(own.isNull());
        EXPECT_FALSE(late.isNull());
        EXPECT_EQ(late.actualSize(QSize(16, 16)), own.actualSize(QSize(16, 16)));
        // QIcon has no equality operator, so the icons are compared by the pixels they draw at
        // size 16.
        EXPECT_EQ(late.pixmap(16).toImage(), own.pixmap(16).toImage()) << which;
    }
}

} // namespace

TEST(QtTranslation, StandardButtonsAndFileDialogsSpeakPolish) {
    EXPECT_FALSE(InstallQtTranslation("xx")) << "no such language";
    ASSERT_TRUE(InstallQtTranslation("pl")) << "install qt6-translations-l10n (scripts/setup.sh)";
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The expected words carry no "&", so the shortcut marker is taken out of the button's text
    // first.
    EXPECT_EQ(TextWithoutPrefix(box.button(QMessageBox::Yes)->text()).toStdString(), "Tak");
    EXPECT_EQ(TextWithoutPrefix(box.button(QMessageBox::No)->text()).toStdString(), "Nie");
    EXPECT_EQ(TextWithoutPrefix(box.button(QMessageBox::Cancel)->text()).toStdString(), "Anuluj");
    QFileDialog files;
    // Qt's own widget dialog is forced, since a native one would have no QDialogButtonBox child to
    // look up.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    auto* buttons = files.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(TextWithoutPrefix(buttons->button(QDialogButtonBox::Open)->text()).toStdString(),
              "Otwórz");
    // findChildren returns a list of its own, so deleting a translator inside the loop does not
    // disturb the iteration.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t); // the other tests see Qt's own texts
        delete t;
    }
}
