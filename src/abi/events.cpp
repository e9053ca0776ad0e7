// events.cpp — a watch's events as JSON, and the kinds by their words.
#include "events.h"

#include "jsonrpc.h"  // AppendJsonText

namespace quenwick::abi {

namespace {

void Member(std::string& out, const char* name, const std::wstring& text) {
    out += ",\"";
    out += name;
    out += "\":";
    AppendJsonText(out, text.c_str(), text.size());
}

void Member(std::string& out, const char* name, std::int64_t number) {
    out += ",\"";
    out += name;
    out += "\":" + std::to_string(number);
}

std::int64_t Handle(HWND window) { return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(window)); }

}  // namespace

std::string EventJson(const Event& event, std::int64_t watch) {
    std::string out = "{";
    if (watch != 0) out += "\"watch\":" + std::to_string(watch) + ",";
    out += "\"kind\":\"" + std::string(EventKindName(event.kind)) + "\"";
    Member(out, "time", event.time);
    switch (event.kind) {
        case EventKind::Im:
            Member(out, "window", Handle(event.window));
            Member(out, "sender", event.sender);
            Member(out, "text", event.text);
            break;
        case EventKind::Chat:
            Member(out, "room", Handle(event.window));
            Member(out, "caption", event.caption);
            Member(out, "sender", event.sender);
            Member(out, "text", event.text);
            break;
        case EventKind::Window:
            Member(out, "window", Handle(event.window));
            Member(out, "class", event.className);
            Member(out, "caption", event.caption);
            out += ",\"change\":\"" + std::string(event.change) + "\"";
            break;
        case EventKind::Client:
            out += ",\"state\":\"" + std::string(event.state) + "\"";
            break;
        case EventKind::Lost:
            Member(out, "count", event.count);
            break;
    }
    return out + "}";
}

std::optional<EventKinds> KindsNamed(const std::vector<std::string>& words, std::string& unknown) {
    if (words.empty()) return kEveryEventKind;
    EventKinds kinds = 0;
    for (const std::string& word : words) {
        const std::optional<EventKind> kind = EventKindNamed(word);
        if (!kind) {
            unknown = word;
            return std::nullopt;
        }
        kinds |= static_cast<EventKinds>(*kind);
    }
    return kinds;
}

}  // namespace quenwick::abi
