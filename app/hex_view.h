// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's client area: the memory image as a hex view over the
// image model. It shows the bytes the model says there are to show, those
// beyond eepCount or not defined greyed as not loaded, edited bytes in red
// and bytes that differed in the last comparison on yellow. It paints only
// the rows in sight and catches up with the image whenever the event loop
// runs idle, so a load or a file open shows at once.
//
// Keys: arrows, Page Up/Down, Home/End (Ctrl: the whole image) move; Tab
// switches between the hex and the text column; hex digits overwrite the
// byte's digits in the hex column, a printable character the byte in the
// text column; Ctrl+Z undoes, Ctrl+Y (or Ctrl+Shift+Z) redoes.

#include <QAbstractScrollArea>
#include <cstdint>

class ImageModel;

class HexView : public QAbstractScrollArea {
public:
    enum class Column { Hex, Text };

    explicit HexView(ImageModel& model, QWidget* parent = nullptr);

    // Catches up with the image and the count; repaints when they changed.
    void Refresh();
    // Puts the cursor on address (clamped to the bytes shown) and scrolls it
    // into sight.
    void GoTo(int address);

    int Cursor() const { return cursor_; }
    Column CursorColumn() const { return column_; }
    int Rows() const { return rows_; }
    int ShownCount() const { return shown_; }
    int FirstVisibleRow() const;
    int VisibleRows() const;
    // Row `row` as ImageRowText gives it; empty beyond the rows.
    QString RowText(int row) const;
    // The width of a character and the height of a row, in pixels (at least 1).
    int CharacterWidth() const;
    int LineHeight() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void MoveTo(int address);
    // Overwrites the byte under the cursor and tells assistive technology.
    void Overwrite(std::uint8_t value, bool joinLast);
    void TypeHexDigit(int digit);
    void TypeCharacter(std::uint8_t character);
    void UpdateScrollRange();
    void NotifyCursor();

    ImageModel& model_;
    int shown_ = 0;
    int rows_ = 0;
    std::int32_t knownCount_ = -1;
    std::uint64_t knownRevision_ = ~std::uint64_t{0};
    int cursor_ = 0;
    Column column_ = Column::Hex;
    bool secondDigit_ = false;
};
