// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader sees of the dialogs' buttons: a radio button is a radio
// button (even where the program groups radio buttons itself rather than
// letting Qt make them exclusive), and the accessible action of any button
// does exactly what a click does — the dialog hears it, an automatic button
// checks itself, a manual one is left to the program, and while a modal
// window blocks the dialog nothing happens, as for the mouse.

class QAbstractButton;

// Marks button (a push button, check box or radio button of a dialog
// template) as one of
// these; the first call installs the accessibility factory that serves them.
void MakeAccessibleAsClicked(QAbstractButton* button);
