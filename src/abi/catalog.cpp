// catalog.cpp — the runner's view of operations.inc.
#include "abi/catalog.h"
#include "abi/convert.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <utility>

namespace quenwick::abi {
namespace {

// Invoke's result type picks the overload, so an export that returns nothing yields 0. A window
// handle goes through intptr_t because a pointer can't be cast to a signed 64-bit number with
// static_cast alone.
std::int64_t Raw(Nothing) { return 0; }
std::int64_t Raw(std::int32_t value) { return value; }
std::int64_t Raw(HWND value) { return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(value)); }

template <class R>
Called Take(Invoked<R>&& invoked) {
    return {Raw(invoked.value), std::move(invoked.outcome), std::move(invoked.text)};
}

}  // namespace
}  // namespace quenwick::abi

// Each parameter of the runner's description, and its argument in the call.
#define QW_PARAM_QwNone QW_DROP
#define QW_PARAM_QwNumber(n) {#n, quenwick::abi::Kind::QwNumber}, QW_DROP
#define QW_PARAM_QwTruth(b) {#b, quenwick::abi::Kind::QwTruth}, QW_DROP
#define QW_PARAM_QwWindow(w) {#w, quenwick::abi::Kind::QwWindow}, QW_DROP
#define QW_PARAM_QwText(s) {#s, quenwick::abi::Kind::QwText}, QW_DROP
#define QW_PARAM_QwSent(s) {#s, quenwick::abi::Kind::QwSent}, QW_DROP
#define QW_PARAM_QwName(s) {#s, quenwick::abi::Kind::QwName}, QW_DROP
#define QW_PARAM_QwRef(s) {#s, quenwick::abi::Kind::QwRef}, QW_DROP
#define QW_PARAM_QwOut QW_DROP

#define QW_RUN_QwNone QW_DROP
#define QW_RUN_QwNumber(n) QW_RUN_NUMBER
#define QW_RUN_QwTruth(b) QW_RUN_NUMBER
#define QW_RUN_QwWindow(w) QW_RUN_WINDOW
#define QW_RUN_QwText(s) QW_RUN_TEXT
#define QW_RUN_QwSent(s) QW_RUN_TEXT
#define QW_RUN_QwName(s) QW_RUN_TEXT
#define QW_RUN_QwRef(s) QW_RUN_REF
#define QW_RUN_QwOut QW_RUN_OUT
#define QW_RUN_NUMBER(i) , a.Number(i)
#define QW_RUN_WINDOW(i) , a.Window(i)
#define QW_RUN_TEXT(i) , a.Text(i)
#define QW_RUN_REF(i) , a.Buffer(i), a.Capacity(i)
// No buffer for a text result: the call gives it whole.
#define QW_RUN_OUT(i) , nullptr, 0

#define QW_ENTRY(name, result, call, ...)                                             \
    {#name, quenwick::abi::ResultKind::result, {QW_EACH(QW_PARAM_, __VA_ARGS__)},           \
     []([[maybe_unused]] quenwick::abi::Arguments& a) {                                \
         return quenwick::abi::Take(quenwick::abi::Apply(&quenwick::abi::invoked::name QW_EACH(QW_RUN_, __VA_ARGS__))); \
     }},

namespace quenwick::abi {

// The table is built on the first call and never changes afterwards, so pointers to its entries
// stay valid; FindOperation's map relies on that.
const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
#define QW_OP QW_ENTRY
#include "abi/operations.inc"
#undef QW_OP
    };
    return operations;
}

namespace {

struct Reference {
    const char* name;
    const char* description;
    const char* entry;
};

// Made at build time from the table and the headers' comments, as docs/operations.md is.
const Reference kReferences[] = {
#define QW_REFERENCE(name, description, entry) {name, description, entry},
#include "operation_reference.inc"
#undef QW_REFERENCE
};

// Compares the text exactly, case included, one entry after another.
const Reference* FindReference(const std::string& name) {
    for (const Reference& reference : kReferences) {
        if (name == reference.name) return &reference;
    }
    return nullptr;
}

}  // namespace

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::QwNumber: return "number";
        case Kind::QwTruth: return "truth";
        case Kind::QwWindow: return "window";
        case Kind::QwText:
        case Kind::QwSent:
        case Kind::QwName:
        case Kind::QwRef: return "text";
    }
    return "";
}

std::optional<Unfit> UnfitArgument(const Parameter& parameter, const std::wstring& text) {
    if (parameter.kind != Kind::QwSent && parameter.kind != Kind::QwName) return std::nullopt;
    return UnfitForClient(text, parameter.kind == Kind::QwName ? ToClient::Name : ToClient::Text);
}

const char* ResultName(ResultKind result) {
    switch (result) {
        case ResultKind::QwVoid: return "nothing";
        case ResultKind::QwNumber: return "number";
        case ResultKind::QwTruth: return "truth";
        case ResultKind::QwWindow: return "window";
        case ResultKind::QwText: return "text";
        case ResultKind::QwLeft: return "left text";
        case ResultKind::QwLines: return "texts";
        case ResultKind::QwChildren: return "windows";
    }
    return "";
}

const char* OperationDescription(const std::string& name) {
    const Reference* reference = FindReference(name);
    return reference ? reference->description : "";
}

const char* OperationReference(const std::string& name) {
    const Reference* reference = FindReference(name);
    return reference ? reference->entry : "";
}

const std::string& CatalogueJson() {
    static const std::string catalogue = [] {
        nlohmann::json operations = nlohmann::json::array();
        for (const Operation& operation : Operations()) {
            nlohmann::json parameters = nlohmann::json::array();
            for (const Parameter& parameter : operation.parameters) {
                nlohmann::json p = {{"name", parameter.name}, {"kind", KindName(parameter.kind)}};
                if (parameter.kind == Kind::QwRef) p["byReference"] = true;
                parameters.push_back(p);
            }
            operations.push_back({{"name", operation.name},
                                  {"parameters", parameters},
                                  {"result", ResultName(operation.result)},
                                  {"description", OperationDescription(operation.name)}});
        }
        return operations.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }();
    return catalogue;
}

const Operation* FindOperation(const std::string& name) {
    // Looked up by every call the server takes: hashed once, on the first.
    static const std::unordered_map<std::string, const Operation*> byName = [] {
        std::unordered_map<std::string, const Operation*> names;
        // The map points into the table rather than copying entries; emplace would keep the first
        // of two equal names.
        for (const auto& operation : Operations()) names.emplace(operation.name, &operation);
        return names;
    }();
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

}  // namespace quenwick::abi
