// catalog.cpp — the runner's view of operations.inc.
#define CloseWindow User32CloseWindow  // user32's; see exports.cpp
#include <windows.h>
#undef CloseWindow
#define QUENWICK_CLOSEWINDOW
#include "quenwick.h"

#include "abi/catalog.h"
#include "abi/convert.h"

#include <unordered_map>
#include <utility>

namespace quenwick::abi {
namespace {

std::int64_t Raw(Nothing) { return 0; }
std::int64_t Raw(std::int32_t value) { return value; }
std::int64_t Raw(HWND value) { return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(value)); }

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
#define QW_RUN_OUT(i) , a.Out(), a.OutCapacity()

#define QW_ENTRY(name, result, call, ...)                                             \
    {#name, quenwick::abi::ResultKind::result, {QW_EACH(QW_PARAM_, __VA_ARGS__)},           \
     []([[maybe_unused]] quenwick::abi::Arguments& a) {                                \
         return quenwick::abi::Raw(quenwick::abi::Invoke(&::name QW_EACH(QW_RUN_, __VA_ARGS__))); \
     }},

namespace quenwick::abi {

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

namespace {

// The blocks a thread keeps for its next buffers: few, and none over the bound.
constexpr std::size_t kSpareBlocks = 4;
constexpr std::size_t kLargestSpare = std::size_t{256} << 10;  // characters

struct Spare {
    std::unique_ptr<wchar_t[]> data;
    std::size_t size = 0;
};

std::vector<Spare>& Spares() {
    thread_local std::vector<Spare> spares;
    return spares;
}

}  // namespace

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
    if (this != &other) {
        GiveBack();
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

TextBuffer::~TextBuffer() { GiveBack(); }

void TextBuffer::Reserve(std::size_t size) {
    if (size <= size_) return;
    GiveBack();
    auto& spares = Spares();
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        if (it->size < size) continue;
        data_ = std::move(it->data);
        size_ = it->size;
        spares.erase(it);
        return;
    }
    data_.reset(new wchar_t[size]);
    size_ = size;
}

void TextBuffer::GiveBack() {
    auto& spares = Spares();
    if (data_ && size_ <= kLargestSpare && spares.size() < kSpareBlocks) {
        spares.push_back({std::move(data_), size_});
    }
    data_.reset();
    size_ = 0;
}

const Operation* FindOperation(const std::string& name) {
    // Looked up by every call the server takes: hashed once, on the first.
    static const std::unordered_map<std::string, const Operation*> byName = [] {
        std::unordered_map<std::string, const Operation*> names;
        for (const auto& operation : Operations()) names.emplace(operation.name, &operation);
        return names;
    }();
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

}  // namespace quenwick::abi
