// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/dialog_builder.h"

#include "owl/button_accessible.h"
#include "owl/control_growth.h"
#include "owl/modal_block.h"
#include "owl/radio_arrows.h"
#include "owl/resource_images.h"
#include "owl/resource_text.h"
#include "owl/widget_text.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <map>

namespace {

using res::ControlTemplate;

// Check boxes and radio buttons without the automatic style keep their state
// when clicked; the program sets it.
class ManualCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

class ManualRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {}
};

// A static's text. On one line, a text longer than the control shows its
// beginning, cut at the right, whatever its alignment (a centred or
// right-aligned line would show its middle or its end); screen readers get the
// whole text all the same.
class TextLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect room = contentsRect();
        if (wordWrap() || fontMetrics().horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
        style()->drawItemText(&painter, room, Qt::AlignLeft | vertical | Qt::TextSingleLine,
                              palette(), isEnabled(), text(), foregroundRole());
    }
};

// A combo box whose dropped-down list is at least as wide as its longest
// entry, so that no entry is shown with its middle cut out.
class TemplateComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        if (BlockedByModal(this)) {
            return; // a screen reader's press under a modal box, which a mouse cannot give
        }
        QAbstractItemView* list = view();
        int widest = 0;
        for (int i = 0; i < count(); ++i) {
            widest = std::max(widest, list->sizeHintForIndex(model()->index(i, 0)).width());
        }
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        list->setMinimumWidth(widest + scrollBar + 2 * list->frameWidth());
        list->setTextElideMode(Qt::ElideRight);
        QComboBox::showPopup();
    }
};

Qt::Alignment TextAlignment(std::uint32_t alignment) {
    switch (alignment) {
    case res::SS_CENTER:
        return Qt::AlignHCenter | Qt::AlignTop;
    case res::SS_RIGHT:
        return Qt::AlignRight | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

QFrame* MakeFrame(QWidget* dialog, std::uint32_t kind) {
    auto* frame = new QFrame(dialog);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    QPalette palette = frame->palette();
    QColor color = Qt::black;
    if (kind == res::SS_GRAYFRAME || kind == res::SS_GRAYRECT) {
        color = palette.color(QPalette::Dark);
    } else if (kind == res::SS_WHITEFRAME || kind == res::SS_WHITERECT) {
        color = Qt::white;
    }
    palette.setColor(QPalette::WindowText, color);
    if (kind == res::SS_BLACKRECT || kind == res::SS_GRAYRECT || kind == res::SS_WHITERECT) {
        palette.setColor(QPalette::Window, color);
        frame->setAutoFillBackground(true);
        frame->setFrameShape(QFrame::NoFrame);
    }
    frame->setPalette(palette);
    return frame;
}

QWidget* MakeStatic(QWidget* dialog, const ControlTemplate& c) {
    const std::uint32_t kind = c.style & res::SS_TYPEMASK;
    if (kind == res::SS_ICON) {
        auto* label = new QLabel(dialog);
        label->setPixmap(QPixmap::fromImage(ResourceIconImage(QString::fromUtf8(c.text).toInt())));
        return label;
    }
    if (kind >= res::SS_BLACKRECT && kind <= res::SS_WHITEFRAME) {
        return MakeFrame(dialog, kind);
    }
    const QString text = DialogText(c.text);
    auto* label = new TextLabel(
        res::HasStyle(c.style, res::SS_NOPREFIX) ? text : TextWithoutPrefix(text), dialog);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(TextAlignment(kind));
    label->setWordWrap(kind <= res::SS_RIGHT);
    return label;
}

QWidget* MakeEdit(QWidget* dialog, const ControlTemplate& c) {
    const bool readOnly = res::HasStyle(c.style, res::ES_READONLY);
    if (res::HasStyle(c.style, res::ES_MULTILINE)) {
        auto* edit = new QPlainTextEdit(dialog);
        edit->setReadOnly(readOnly);
        if (readOnly) {
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
        edit->setLineWrapMode(res::HasStyle(c.style, res::ES_AUTOHSCROLL)
                                  ? QPlainTextEdit::NoWrap
                                  : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(res::HasStyle(c.style, res::WS_VSCROLL)
                                             ? Qt::ScrollBarAlwaysOn
                                             : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(res::HasStyle(c.style, res::WS_HSCROLL)
                                               ? Qt::ScrollBarAlwaysOn
                                               : Qt::ScrollBarAlwaysOff);
        if (!res::HasStyle(c.style, res::WS_BORDER)) {
            edit->setFrameShape(QFrame::NoFrame);
        }
        return edit;
    }
    auto* edit = new QLineEdit(dialog);
    edit->setReadOnly(readOnly);
    edit->setFrame(res::HasStyle(c.style, res::WS_BORDER));
    const std::uint32_t align = c.style & 0x3;
    edit->setAlignment((align == res::ES_CENTER  ? Qt::AlignHCenter
                        : align == res::ES_RIGHT ? Qt::AlignRight
                                                 : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    return edit;
}

// A check box or radio button whose accessible action is a click.
template <class Button> Button* NewSwitch(const QString& text, QWidget* dialog) {
    auto* button = new Button(text, dialog);
    MakeAccessibleAsClicked(button);
    return button;
}

QWidget* MakeButton(QWidget* dialog, const ControlTemplate& c, QButtonGroup* group) {
    const QString text = DialogText(c.text);
    switch (c.style & res::BS_TYPEMASK) {
    case res::BS_AUTOCHECKBOX:
        return NewSwitch<QCheckBox>(text, dialog);
    case res::BS_CHECKBOX:
        return NewSwitch<ManualCheckBox>(text, dialog);
    case res::BS_AUTORADIOBUTTON: {
        // Exclusive through the template's group, not through Qt's sibling rule.
        auto* radio = NewSwitch<QRadioButton>(text, dialog);
        radio->setAutoExclusive(false);
        group->addButton(radio);
        return radio;
    }
    case res::BS_RADIOBUTTON: {
        auto* radio = NewSwitch<ManualRadioButton>(text, dialog);
        radio->setAutoExclusive(false);
        return radio;
    }
    case res::BS_GROUPBOX:
        return new QGroupBox(text, dialog);
    default: {
        auto* button = new QPushButton(text, dialog);
        button->setDefault((c.style & res::BS_TYPEMASK) == res::BS_DEFPUSHBUTTON);
        MakeAccessibleAsClicked(button);
        return button;
    }
    }
}

QWidget* MakeCombo(QWidget* dialog, const ControlTemplate& c) {
    auto* combo = new TemplateComboBox(dialog);
    combo->setEditable((c.style & 0x3) != res::CBS_DROPDOWNLIST);
    combo->setProperty(kSortedProperty, res::HasStyle(c.style, res::CBS_SORT));
    return combo;
}

QWidget* MakeList(QWidget* dialog, const ControlTemplate& c) {
    auto* list = new QListWidget(dialog);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setProperty(kSortedProperty, res::HasStyle(c.style, res::LBS_SORT));
    list->setVerticalScrollBarPolicy(
        res::HasStyle(c.style, res::WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!res::HasStyle(c.style, res::WS_BORDER)) {
        list->setFrameShape(QFrame::NoFrame);
    }
    return list;
}

TCtlColor KindOf(const ControlTemplate& c) {
    switch (c.cls) {
    case res::ControlClass::Button:
        return TCtlColor::Button;
    case res::ControlClass::Edit:
        return TCtlColor::Edit;
    case res::ControlClass::ComboBox:
    case res::ControlClass::ListBox:
        return TCtlColor::ListBox;
    case res::ControlClass::ScrollBar:
        return TCtlColor::ScrollBar;
    case res::ControlClass::Static:
        return TCtlColor::Static;
    }
    return TCtlColor::Static;
}

Qt::FocusPolicy FocusOf(const ControlTemplate& c) {
    if (c.cls == res::ControlClass::Static ||
        (c.cls == res::ControlClass::Button && (c.style & res::BS_TYPEMASK) == res::BS_GROUPBOX)) {
        return Qt::NoFocus;
    }
    return res::HasStyle(c.style, res::WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

void Connect(QWidget* widget, int id, const TControlNotify& notify) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [notify, id] { notify(id, TNotification::Command); });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                         [notify, id] { notify(id, TNotification::SelChange); });
    }
}

void Place(QWidget* widget, const ControlTemplate& c, QRect rect, TBaseUnits units, TRoom room) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The template's height is that of the dropped-down list.
        const int fieldHeight = combo->sizeHint().height();
        combo->setMaxVisibleItems(std::max(1, (rect.height() - fieldHeight) / units.y));
        rect.setHeight(fieldHeight);
    } else if (auto* list = qobject_cast<QListWidget*>(widget);
               list != nullptr && !res::HasStyle(c.style, res::LBS_NOINTEGRALHEIGHT)) {
        // A list box shows whole lines: its height drops to the last one that
        // fits, as the platform's list boxes do (which keeps it clear of what
        // the template puts right below it).
        const int frame = 2 * list->frameWidth();
        const int line = std::max(1, list->fontMetrics().height());
        const int lines = std::max(1, (rect.height() - frame) / line);
        rect.setHeight(std::min(rect.height(), frame + lines * line));
    } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->pixmap().isNull()) {
        rect.setSize(label->pixmap().size()); // an icon keeps its own size
    } else if (label != nullptr && rect.height() < 2 * units.y) {
        // A one-line text that this machine's font sets a little wider than
        // the template's font did grows into the free room beside it, around
        // its alignment point, rather than wrapping into a line nobody sees.
        label->setWordWrap(false);
        rect = Grown(rect, label->sizeHint().width(), label->alignment(), room);
    } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
        // The same for a check box or radio button, whose mark this style
        // draws wider: its mark keeps its place and the box grows to the right.
        rect = Grown(rect, widget->sizeHint().width(), Qt::AlignLeft, {rect.left(), room.right});
    }
    widget->setGeometry(rect);
}

} // namespace

std::vector<TBuiltControl> BuildControls(const res::DialogTemplate& dialogTemplate, QWidget* dialog,
                                         TBaseUnits units, const TControlNotify& notify) {
    std::vector<TBuiltControl> built;
    std::map<int, QButtonGroup*> radioGroups; // by group number
    int group = 0;
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const ControlTemplate& c = dialogTemplate.controls[i];
        if (i > 0 && res::HasStyle(c.style, res::WS_GROUP)) {
            ++group;
        }
        QWidget* widget = nullptr;
        switch (c.cls) {
        case res::ControlClass::Static:
            widget = MakeStatic(dialog, c);
            break;
        case res::ControlClass::Edit:
            widget = MakeEdit(dialog, c);
            break;
        case res::ControlClass::ComboBox:
            widget = MakeCombo(dialog, c);
            break;
        case res::ControlClass::ListBox:
            widget = MakeList(dialog, c);
            break;
        case res::ControlClass::ScrollBar:
            widget = new QScrollBar(Qt::Vertical, dialog);
            break;
        case res::ControlClass::Button: {
            QButtonGroup* radios = nullptr;
            if ((c.style & res::BS_TYPEMASK) == res::BS_AUTORADIOBUTTON) {
                QButtonGroup*& g = radioGroups[group];
                if (g == nullptr) {
                    g = new QButtonGroup(dialog); // exclusive: one checked at a time
                }
                radios = g;
            }
            widget = MakeButton(dialog, c, radios);
            break;
        }
        }
        if (c.cls == res::ControlClass::Static ||
            (c.cls == res::ControlClass::Button &&
             (c.style & res::BS_TYPEMASK) == res::BS_GROUPBOX)) {
            // Like the platform's statics, these let clicks through to what lies below.
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        widget->setFocusPolicy(FocusOf(c));
        widget->setEnabled(!res::HasStyle(c.style, res::WS_DISABLED));
        Connect(widget, c.id, notify);
        built.push_back({c.id, widget, KindOf(c)});
    }
    // Where the template puts them, in pixels; among the neighbours a combo
    // box stands for its field, since its list drops down over whatever lies
    // below.
    std::vector<QRect> rects;
    std::vector<QRect> neighbours;
    for (std::size_t i = 0; i < built.size(); ++i) {
        const ControlTemplate& c = dialogTemplate.controls[i];
        rects.push_back(MapDialogRect(QRect(c.x, c.y, c.cx, c.cy), units));
        neighbours.push_back(rects.back());
        if (auto* combo = qobject_cast<QComboBox*>(built[i].widget)) {
            neighbours.back().setHeight(combo->sizeHint().height());
        }
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        Place(built[i].widget, dialogTemplate.controls[i], rects[i], units,
              RoomBeside(neighbours, i, dialog->width()));
    }
    for (const auto& [number, radios] : radioGroups) {
        MoveByArrowsInGroup(radios);
    }
    return built;
}
