// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's IIC bus command (F5): runs the IIC operations dialog.

class TWindow;

void RunIICOperationsDialog(TWindow* parent);
