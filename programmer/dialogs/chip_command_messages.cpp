// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/dialogs/chip_command_messages.h"

#include "base/hex_text.h"
#include "owl/resource_text.h"
#include "res/string_ids.h"
#include "state/programmer_state.h"

#include <cctype>

namespace {

using namespace res::text;

// "$07FF": an address or a byte as the messages write them.
std::string Dollar(unsigned value, int digits) {
    std::string text = HexText(value, digits);
    for (char& c : text) {
        // toupper takes only values of unsigned char or EOF, so a char, which may be signed, is
        // converted first; decimal digits pass unchanged.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The common form of the messages that report a finished operation: same caption, no icon, only
// the text differs.
ProgrammerMessage Done(std::string text) {
    return {std::move(text), WindowText(kBusOperationCaption), MessageIcon::None};
}

} // namespace

ProgrammerMessage ChangesQuestion(const ProgrammerState& state, const ImageOrigin& origin,
                                  const ChangePlan& plan, int changed) {
    // Starts from the ordinary write question for the plan's runs and keeps its caption and icon;
    // only a line with the pages to be written and the plan's total is added to the text.
    ProgrammerMessage question = WriteQuestion(state, origin, plan.runs, changed);
    question.text += "\n" + WindowText(kChangesPages, {std::to_string(plan.pagesWritten()),
                                                       std::to_string(plan.pages)});
    return question;
}

ProgrammerMessage NothingToChangeMessage(const ChangePlan& plan) {
    return Done(WindowText(kNothingToChange, {std::to_string(plan.pages)}));
}

ProgrammerMessage ChangesWrittenMessage(const ChangePlan& plan) {
    return Done(WindowText(kChangesWritten,
                           {std::to_string(plan.pagesWritten()), std::to_string(plan.pages)}));
}

ProgrammerMessage EraseQuestion(const ProgrammerState& state, int first, int last,
                                std::uint8_t value) {
    // Both ends are shown as given, in four hex digits: for 0 and 2047 the digits are 0000 and
    // 07FF. The fill byte below gets two.
    const std::string range = "$" + Dollar(static_cast<unsigned>(first), 4) + "H-$" +
                              Dollar(static_cast<unsigned>(last), 4) + "H";
    return {WindowText(kEraseQuestion, {ChipTypeText(state), range, Dollar(value, 2)}),
            WindowText(kWarningCaption), MessageIcon::Exclamation};
}

ProgrammerMessage EraseDoneMessage() {
    return Done(WindowText(kEraseDone));
}

ProgrammerMessage BlankMessage(const BlankCheck& check, int size) {
    if (check.blank()) {
        return {WindowText(kBlankYes, {BytesText(size)}), WindowText(kInformationCaption),
                MessageIcon::None};
    }
    // check.first is dereferenced without a test of its own, so a check that is not blank must
    // carry its first address; the return above keeps blank checks away from here.
    return {WindowText(kBlankNo, {std::to_string(check.count), StoppedAtText(*check.first)}),
            WindowText(kInformationCaption), MessageIcon::Exclamation};
}
