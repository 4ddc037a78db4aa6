#include "app/program_entry.h"

#include "app/command_line.h"
#include "app/language_setup.h"
#include "app/port_opener.h"
#include "app/screenshots.h"
#include "app/tirvesk_app.h"
#include "base/borrowed_rights.h"
#include "bus/port_access.h"
#include "owl/message_box.h"
#include "sim/simulated_port.h"
#include "sim/stop_signals.h"
#include "sim/vcd_trace.h"

#include <QApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

int RunGuarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        MessageBox(nullptr, e.what(), "Exception", MB_OK);
        return -1;
    }
}

namespace {

// Between commands the program waits in its event loop and sees no line
// change; a SIGINT or SIGTERM then reaches it here. Detaching the port
// finishes the trace.
std::unique_ptr<QSocketNotifier> FinishTraceOnStopSignal() {
    if (StopSignalFd() < 0) {
        return nullptr;
    }
    auto watch = std::make_unique<QSocketNotifier>(StopSignalFd(), QSocketNotifier::Read);
    QObject::connect(watch.get(), &QSocketNotifier::activated, [] {
        AttachPortDevice(nullptr);
        EndAsSignalled();
    });
    return watch;
}

// Standard error keeps the English line for scripts; the box speaks Polish,
// as the buffer files' own failures do.
int TraceFailure(const std::string& error, const std::string& path, int errorNumber) {
    std::cerr << "tirvesk: " << error << '\n';
    MessageBox(nullptr,
               "Nie można zapisać pliku śladu\n" + path + "\n" + std::strerror(errorNumber),
               "Uwaga !", MB_OK | MB_ICONEXCLAMATION);
    return 1;
}

} // namespace

int ProgramMain(int argc, char** argv) {
    if (const std::string refusal = BorrowedRightsRefusal("tirvesk", CurrentProcessIds());
        !refusal.empty()) {
        std::cerr << refusal << '\n';
        return 1;
    }
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case CommandLine::Help:
        std::cout << UsageText();
        return 0;
    case CommandLine::Version:
        std::cout << VersionText();
        return 0;
    case CommandLine::Refuse:
        std::cerr << "tirvesk: " << line.error << "\nTry 'tirvesk --help'.\n";
        return 2;
    case CommandLine::Fail:
        std::cerr << "tirvesk: " << line.error << '\n';
        return 1;
    case CommandLine::Run:
        break;
    }
    PortOpener openPort = RealPortOpener();
    if (line.simulation) {
        openPort = SimulatedPortOpener(*line.simulation, line.trace);
    }

    int qtArgc = 1; // Qt's own options are not taken: QT_* variables serve instead
    char* qtArgv[] = {argv[0], nullptr};
    QApplication qt(qtArgc, qtArgv);
    const WindowLanguage language = line.language.value_or(WindowLanguageOfLocale(
        std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
    const LanguageSetup setup = SetUpWindowLanguage(language);
    if (!setup.qtTexts) {
        std::cerr << "tirvesk: Qt's Polish texts (qtbase_pl.qm, package qt6-translations-l10n) "
                     "are missing; its standard buttons and file dialogs stay English\n";
    }
    if (!setup.programTexts) {
        std::cerr << "tirvesk: the program's English texts cannot be read; the window stays "
                     "Polish\n";
    }
    std::unique_ptr<QSocketNotifier> stopWatch;
    if (line.trace) {
        // The trace is made when the port is chosen; a file that cannot be
        // written is told now, before any work is done.
        if (const VcdTraceOpening probe = VcdTrace::Create(*line.trace); !probe) {
            return TraceFailure(probe.error, *line.trace, probe.errorNumber);
        }
        stopWatch = FinishTraceOnStopSignal();
    }
    const int status = RunGuarded([&] {
        tirveskApp app(std::move(openPort), OfferPorts(line.port));
        if (line.file) {
            app.OpenAtStart(*line.file);
        }
        if (line.screenshots) {
            ScheduleScreenshots(app, *line.screenshots);
        }
        return app.Run();
    });
    // A write that failed later (a disk that filled up) is told at the end.
    if (auto* port = dynamic_cast<SimulatedPort*>(AttachedPortDevice());
        port != nullptr && port->trace() != nullptr && !port->trace()->finish()) {
        return TraceFailure(port->trace()->error(), port->trace()->path(),
                            port->trace()->errorNumber());
    }
    return status;
}
