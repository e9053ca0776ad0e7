// calls.cpp — one call of an operation as the runner's command line and its server both
// make it: its arguments bound, the call, and its result and outcome as JSON.
#include "calls.h"

#include "abi/convert.h"
#include "jsonrpc.h"  // AppendJsonText

namespace quenwick::abi {
std::optional<NotBound> BindArguments(const Operation& operation, Arguments& arguments, const ReadArgument& read) {
    arguments.slots.resize(operation.parameters.size());
    for (std::size_t i = 0; i < operation.parameters.size(); ++i) {
        const Parameter& parameter = operation.parameters[i];
        if (std::string why = read(i, parameter, arguments.slots[i]); !why.empty()) {
            return NotBound{parameter.name, std::move(why), "", 0};
        }
        // A text for the client that it could not be given exactly: refused, nothing sent.
        if (const std::optional<Unfit> unfit = UnfitArgument(parameter, arguments.slots[i].text)) {
            return NotBound{parameter.name, unfit->reason, unfit->character, unfit->position};
        }
    }
    return std::nullopt;
}

Called Invoke(const Operation& operation, Arguments& arguments) {
    // A by-reference text's buffer holds the text and its NUL: the operation reads it up
    // to the NUL, and its result comes back whole in the call's text.
    for (std::size_t i = 0; i < operation.parameters.size(); ++i) {
        if (operation.parameters[i].kind != Kind::QwRef) continue;
        auto& slot = arguments.slots[i];
        slot.buffer.assign(slot.text.begin(), slot.text.end());
        slot.buffer.push_back(L'\0');
    }
    return operation.invoke(arguments);
}

std::string ResultJson(const Operation& operation, const Called& called, LeftText left) {
    const std::int64_t value = called.value;
    switch (operation.result) {
        case ResultKind::QwVoid: return "null";
        case ResultKind::QwNumber: return std::to_string(value);
        case ResultKind::QwTruth: return value != 0 ? "true" : "false";
        case ResultKind::QwWindow: return std::to_string(static_cast<std::uintptr_t>(value));
        case ResultKind::QwText:
        case ResultKind::QwLeft: {
            std::string text;
            AppendJsonText(text, called.text.c_str(), called.text.size());
            if (operation.result == ResultKind::QwText || left == LeftText::AsText) return text;
            std::string result = "{";
            for (const Parameter& parameter : operation.parameters) {
                // A parameter's name is an identifier of the table's: no escape is needed.
                if (parameter.kind == Kind::QwRef) result += "\"" + std::string(parameter.name) + "\":" + text + ",";
            }
            return result + "\"value\":" + std::to_string(value) + "}";
        }
    }
    return "null";
}

void AppendOutcomeMembers(std::string& object, const Outcome& outcome, WithCode code) {
    const std::wstring sentence = outcome.Sentence();
    object += ",\"reason\":";
    AppendJsonText(object, sentence.c_str(), sentence.size());
    if (code == WithCode::Yes) object += ",\"code\":" + std::to_string(NotDoneCode(outcome));
    if (outcome.Step().empty()) return;
    object += ",\"step\":";
    AppendJsonText(object, outcome.Step().c_str(), outcome.Step().size());
}

}  // namespace quenwick::abi
