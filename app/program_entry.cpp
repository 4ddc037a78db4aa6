#include "app/program_entry.h"

#include "app/command_line.h"
#include "app/port_opener.h"
#include "app/screenshots.h"
#include "app/tirvesk_app.h"
#include "owl/message_box.h"
#include "owl/qt_translation.h"
#include "sim/simulate_option.h"

#include <QApplication>
#include <exception>
#include <iostream>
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

int ProgramMain(int argc, char** argv) {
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
    case CommandLine::Run:
        break;
    }
    PortOpener openPort = RealPortOpener();
    if (line.simulate) {
        const SimulateParsing parsed = ParseSimulateOption(*line.simulate);
        if (!parsed) {
            std::cerr << "tirvesk: " << parsed.error << "\nTry 'tirvesk --help'.\n";
            return 2;
        }
        openPort = SimulatedPortOpener(*parsed.setup, line.trace);
    }

    int qtArgc = 1; // Qt's own options are not taken: QT_* variables serve instead
    char* qtArgv[] = {argv[0], nullptr};
    QApplication qt(qtArgc, qtArgv);
    if (!InstallQtTranslation("pl")) {
        std::cerr << "tirvesk: Qt's Polish texts (qtbase_pl.qm, package qt6-translations-l10n) "
                     "are missing; its standard buttons and file dialogs stay English\n";
    }
    return RunGuarded([&] {
        tirveskApp app(std::move(openPort));
        if (line.screenshots) {
            ScheduleScreenshots(app, *line.screenshots);
        }
        return app.Run();
    });
}
