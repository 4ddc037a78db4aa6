// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Operacje pakietowe" (dialog 30085): one byte read or written at a byte
// address of the active device, the address stepped with wrapping inside the
// selected chip, and the way to the packet lists. A view only: the work is in
// packet_ops.

#include "owl/button_face_dialog.h"
#include "owl/dialog.h"
#include "owl/edit.h"
#include "owl/static.h"
#include "tools/packet_ops.h"

class pakietowe : public TButtonFaceDialog {
public:
    static constexpr int kResource = 30085;
    static constexpr int kRead = 30086;
    static constexpr int kWrite = 30087;
    static constexpr int kAddressEdit = 30088;
    static constexpr int kValueEdit = 30089;
    static constexpr int kResult = 30090;
    static constexpr int kAddressDown = 30091;
    static constexpr int kAddressUp = 30092;
    static constexpr int kLists = 30111;

    explicit pakietowe(TWindow* parent, int resId = kResource);

protected:
    void SetupWindow() override;
    TResponse FindResponse(int id, TNotification code) override;

private:
    void CmRead();
    void CmWrite();
    void CmAddressDown();
    void CmAddressUp();
    void CmLists();
    void Step(AddressStep step);

    TEdit* addressEdit; // the first child: owner of the lists dialog
    TEdit* valueEdit;
    TStatic* resultView;
    struct {
        char addressText[6];
        char valueText[6];
    } transfer{};
};
