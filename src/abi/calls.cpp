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

namespace {

// A list's text (one escaped entry a line) as a JSON array: of texts, or of child windows
// as objects {"window": N, "class": ..., "caption": ..., "visible": true or false}.
std::string EntriesJson(ResultKind kind, const std::wstring& text) {
    std::string array = "[";
    std::size_t start = 0;
    for (std::size_t end = text.find(L'\n'); end != std::wstring::npos; end = text.find(L'\n', start)) {
        const std::wstring line = text.substr(start, end - start);
        start = end + 1;
        if (array.size() > 1) array += ",";
        if (kind == ResultKind::QwLines) {
            const std::wstring entry = UnescapedEntry(line);
            AppendJsonText(array, entry.c_str(), entry.size());
            continue;
        }
        std::vector<std::wstring> fields;
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find(L'\t', from);
            fields.push_back(UnescapedEntry(line.substr(from, tab == std::wstring::npos ? std::wstring::npos : tab - from)));
            if (tab == std::wstring::npos) break;
            from = tab + 1;
        }
        fields.resize(4);
        array += "{\"window\":" + ToUtf8(fields[0]) + ",\"class\":";
        AppendJsonText(array, fields[1].c_str(), fields[1].size());
        array += ",\"caption\":";
        AppendJsonText(array, fields[2].c_str(), fields[2].size());
        array += std::string(",\"visible\":") + (fields[3] == L"1" ? "true" : "false") + "}";
    }
    return array + "]";
}

}  // namespace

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
        case ResultKind::QwLines:
        case ResultKind::QwChildren: return EntriesJson(operation.result, called.text);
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
