// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/hex_view_accessible.h"

#include "app/hex_view.h"
#include "app/hex_view_layout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

namespace {

// The view as read-only lines of text, one per row.
class HexViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The view is handed to the base class and also kept as a HexView, because the methods below
    // need its rows, cursor and metrics.
    explicit HexViewAccessible(HexView* view)
        : QAccessibleWidget(view, QAccessible::EditableText), view_(view) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            // The cast picks out the text interface's part of this object. With two base classes,
            // a bare this turned into void* could point at the wrong one.
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            // The value is just the cursor's row, found by dividing its address by the bytes in a
            // row, not the whole text.
            return Row(view_->Cursor() / kRowBytes);
        }
        return QAccessibleWidget::text(t);
    }

    // No selection is ever reported: the range is empty, the count is 0 and requests to change it
    // are ignored.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    int cursorPosition() const override {
        return TextOffsetOf(view_->Cursor(), view_->CursorColumn());
    }
    // AddressAt undoes TextOffsetOf, but GoTo gets only an address, so whether position lay in the
    // hex or the text cell is not passed on.
    void setCursorPosition(int position) override { view_->GoTo(AddressAt(position)); }

    QString text(int start, int end) const override {
        // Clamping start first makes it a valid lower bound for end, so a reversed range gives an
        // empty string.
        start = std::clamp(start, 0, characterCount());
        end = std::clamp(end, start, characterCount());
        QString lines;
        // Builds just the rows the range touches, then cuts the result to size. Offsets fit only
        // while RowText returns exactly kRowTextLength characters for a row.
        for (int row = start / kLineLength; row * kLineLength < end; ++row) {
            lines += Row(row) + '\n';
        }
        const int from = start - start / kLineLength * kLineLength;
        return lines.mid(from, end - start);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        if (boundary != QAccessible::LineBoundary && boundary != QAccessible::ParagraphBoundary) {
            return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
        }
        // An offset at the very end belongs to the last row. The inner max keeps the clamp's
        // bounds in order when there are no rows; the range is then 0 to 0.
        const int row = std::clamp(offset / kLineLength, 0, std::max(0, view_->Rows() - 1));
        *start = row * kLineLength;
        *end = std::min(characterCount(), *start + kLineLength);
        return text(*start, *end);
    }

    // The rows before and after: the same arithmetic, without the whole text.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        // The first row has no row before it, so it goes to the base class, as do other
        // boundaries. Otherwise one line length back is the same column a row higher.
        if (boundary != QAccessible::LineBoundary || offset < kLineLength) {
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
        }
        return textAtOffset(offset - kLineLength, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        if (boundary != QAccessible::LineBoundary || offset / kLineLength + 1 >= view_->Rows()) {
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
        }
        return textAtOffset(offset + kLineLength, boundary, start, end);
    }

    // The last row's line feed counts too, matching text(), which ends every row with one.
    int characterCount() const override { return view_->Rows() * kLineLength; }

    QRect characterRect(int offset) const override {
        const int cw = view_->CharacterWidth();
        const int lh = view_->LineHeight();
        // The row is counted from the first visible one, so a row scrolled off above gets a
        // negative y.
        const int row = offset / kLineLength - view_->FirstVisibleRow();
        const QPoint topLeft(kHexViewMargin + offset % kLineLength * cw, row * lh);
        return {view_->viewport()->mapToGlobal(topLeft), QSize(cw, lh)};
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = view_->viewport()->mapFromGlobal(point);
        const int cw = view_->CharacterWidth();
        const int row = view_->FirstVisibleRow() + local.y() / view_->LineHeight();
        if (row < 0 || row >= view_->Rows() || local.x() < kHexViewMargin) {
            return -1;
        }
        // A point to the right of the text is held at kRowTextLength, the offset of the row's line
        // feed, and does not run on into the next row.
        return row * kLineLength + std::min(kRowTextLength, (local.x() - kHexViewMargin) / cw);
    }

    // Moves the cursor to the byte at start; the end of the substring plays no part.
    void scrollToSubstring(int start, int) override { view_->GoTo(AddressAt(start)); }

    QString attributes(int offset, int* start, int* end) const override {
        *start = offset;
        *end = offset + 1;
        return {};
    }

private:
    QString Row(int row) const { return view_->RowText(row); }

    // The byte whose hex or text cell holds the character at position.
    static int AddressAt(int position) {
        const int row = position / kLineLength;
        const int column = position % kLineLength;
        int index = 0;
        if (column >= kTextColumn) {
            index = column - kTextColumn;
        } else if (column >= kHexColumn) {
            // A hex cell is three columns wide, two digits and a blank: column 9 gives (9 - 6) / 3
            // = 1, the second byte. Address columns keep index 0.
            index = (column - kHexColumn) / 3;
        }
        // The cap keeps the result in its row: column kTextColumn - 1, in the gap before the text,
        // would give index kRowBytes, the next row's first byte.
        return row * kRowBytes + std::min(index, kRowBytes - 1);
    }

    HexView* view_;
};

// Returning null for other objects lets Qt go on to its other factories. Qt takes over the
// interface returned here.
QAccessibleInterface* HexViewAccessibleFactory(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<HexView*>(object)) {
        return new HexViewAccessible(view);
    }
    return nullptr;
}

} // namespace

void InstallHexViewAccessibility() {
    // The static's initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(HexViewAccessibleFactory);
        return true;
    }();
    (void)installed;
}
