// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Operacje pakietowe z listami" (dialog 30093): a transaction composed entry
// by entry — bytes from the eight bit boxes, repeated START markers — and run
// on the bus, the bytes read in read mode appended to the list. A view over
// PacketList (packet_list), which holds the entries, counters and texts.

#include "owl/button.h"
#include "owl/button_face_dialog.h"
#include "owl/dialog.h"
#include "owl/list_box.h"
#include "owl/static.h"
#include "tools/packet_list.h"

#include <array>

class listy_IIC : public TButtonFaceDialog {
public:
    static constexpr int kResource = 30093;
    static constexpr int kBit0 = 30094; // D0; D7 is 30101
    static constexpr int kEntryList = 30102;
    static constexpr int kAddByte = 30103;
    static constexpr int kByteView = 30104;
    static constexpr int kToSend = 30105;
    static constexpr int kAddRestart = 30106;
    static constexpr int kDeleteEntry = 30107;
    static constexpr int kWriteMode = 30108;
    static constexpr int kReadMode = 30109;
    static constexpr int kExecute = 30110;
    static constexpr int kDeleteAll = 30112;
    static constexpr int kTakeEntry = 30064;
    static constexpr int kToRead = 30255;
    static constexpr int kFewerReads = 30256;
    static constexpr int kMoreReads = 30257;
    // The object name of bit k's label: this and "Dk".
    static constexpr const char* kBitLabelName = "bitLabel";

    explicit listy_IIC(TWindow* parent, int resId = kResource);

protected:
    TResponse FindResponse(int id, TNotification code) override;
    // The base set-up, then each bit box gets its name and its label.
    void SetupWindow() override;

private:
    void CmBit0() { ToggleBit(0); }
    void CmBit1() { ToggleBit(1); }
    void CmBit2() { ToggleBit(2); }
    void CmBit3() { ToggleBit(3); }
    void CmBit4() { ToggleBit(4); }
    void CmBit5() { ToggleBit(5); }
    void CmBit6() { ToggleBit(6); }
    void CmBit7() { ToggleBit(7); }
    void CmAddByte();
    void CmAddRestart();
    void CmTakeEntry();
    void CmDeleteEntry();
    void CmDeleteAll();
    void CmWriteMode();
    void CmReadMode();
    void CmExecute();
    void CmFewerReads();
    void CmMoreReads();

    void ToggleBit(int k);
    void LabelBitBoxes();
    void AddEntry(std::string entry);
    // Puts the model's texts into the three fields.
    void ShowFields();

    TStatic* byteView;
    TStatic* toSendView;
    TStatic* toReadView;
    TListBox* entryList;
    PacketList model;
    std::array<TCheckBox*, 8> bitBoxes; // element k: data bit Dk
};
