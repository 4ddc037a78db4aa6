// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/transfer_reporting.h"

void BeginPhase(const TransferReporting& report, TransferPhase phase, int before, int bytes) {
    if (report.phase) {
        report.phase(phase, before, bytes);
    }
}

TransferProgress ProgressPart(const TransferProgress& progress, int before, int total) {
    if (!progress) {
        return {};
    }
    return [&progress, before, total](int done, int) { return progress(before + done, total); };
}

TransferReporting ReportingPart(const TransferReporting& report, int before, int total) {
    TransferReporting part{ProgressPart(report.progress, before, total), {}};
    if (report.phase) {
        part.phase = [&report, before](TransferPhase phase, int ahead, int bytes) {
            report.phase(phase, before + ahead, bytes);
        };
    }
    return part;
}
