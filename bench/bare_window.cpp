// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's start: a bare Qt Widgets window of the
// main window's size and nothing else; with --text it shows one line of
// text, so that the font system is loaded as in any window with words in
// it. first_window times it beside the program.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    window.resize(640, 400);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto* label = new QLabel("Funkcje na magistrali IIC", &window);
        label->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}
