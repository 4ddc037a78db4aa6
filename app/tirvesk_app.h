#pragma once
// The application object: builds the main window and answers the main
// window's commands.

#include "app/port_choice.h"
#include "app/port_opener.h"
#include "owl/application.h"

#include <string>

class TCommandEnabler;

class tirveskApp : public TApplication {
public:
    // openPort gives the device behind the port the user confirms; offer is
    // what the base-address dialog offers.
    explicit tirveskApp(PortOpener openPort, PortOffer offer = {});

    void InitMainWindow() override;
    TResponse FindResponse(int id, TNotification code) override;
    TEnabler FindEnabler(int id) override;

    static constexpr const char* kName = "Tirvesk LT for W95";

    // Commands of menu 100.
    enum Command {
        CmOpenBufferId = 30241,
        CmSaveBufferId = 30242,
        CmExitId = 24310,
        CmBaseAddressId = 24322,
        CmConfigureId = 24325, // no handler, no enabler: always grayed
        CmIICOperationsId = 24354,
        CmBusDelayId = 30208,
        CmTermsId = 30237,
        CmAboutId = 2009,
    };

private:
    void CmOpenBuffer();
    void CmSaveBuffer();
    void CmBaseAddress();
    void CmIICOperations();
    void CmBusDelay();
    void CmTerms();
    void CmAbout();

    void CeLineExists(TCommandEnabler& ce);
    void CeNoPortChosen(TCommandEnabler& ce);
    void CeAlways(TCommandEnabler& ce);

    PortOpener openPort_;
    PortOffer offer_;
};
