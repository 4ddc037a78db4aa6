// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programmer's dialogs on the simulated line: theLine points at it, so
// the dialogs' bus is the fixture's (also after FreshBus, which rebuilds the
// line in place), and message boxes are answered OK and recorded.

#include "tests/owl/qt_test_support.h"
#include "tests/programmer/simulated_line.h"

class ChosenLine : public SimulatedLine {
protected:
    void SetUp() override {
        SimulatedLine::SetUp();
        theLine = &*line;
    }
    void TearDown() override {
        theLine = nullptr;
        SimulatedLine::TearDown();
    }

    MessageBoxRecorder boxes;
};
