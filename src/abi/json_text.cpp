// json_text.cpp — JSON's texts: a line read within the server's nesting bound, and a
// UTF-16 text written as a JSON string (jsonrpc.h declares AppendJsonText).
#include "json_text.h"

#include "base/unicode.h"  // the halves of a surrogate pair
#include "jsonrpc.h"       // kMaxNesting, AppendJsonText

#include <algorithm>
#include <cstring>
#include <utility>

namespace quenwick::abi {

using nlohmann::json;

namespace {

constexpr std::size_t kStepsKept = 3;  // a batch's element, its member, the parameter
constexpr std::size_t kParseErrorBytes = 200;

// Builds the line's value as the parser reads it, the value nlohmann's own builder
// makes, except that an array or object deeper than kMaxNesting is never built: it is
// read over, null stands in its place, and where it began is noted. The parser itself
// keeps no stack of calls, so nothing meets a value deeper than the bound.
class BoundedBuilder {
public:
    explicit BoundedBuilder(json& root) : root_(root) {}
    std::vector<Steps>& TooDeep() { return tooDeep_; }
    const std::string& ParseError() const { return parseError_; }

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(json::number_integer_t value) { return Put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Put(value); }
    bool string(json::string_t& value) { return Put(std::move(value)); }
    bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool key(json::string_t& name) {
        if (skipping_ > 0) return true;
        member_ = &(*open_.back())[name];
        names_.back() = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // The parser's own words, which end with the token it last read: cut short, so
        // a bad string of megabytes is not sent back whole.
        parseError_.assign(error.what(), std::min<std::size_t>(std::strlen(error.what()), kParseErrorBytes));
        return false;
    }

private:
    // Where the next value goes: the line's value, the end of the open array, or the
    // member just named. The containers open are never moved while a value inside one
    // of them is built (only the innermost grows), so the pointers stay good.
    template <class Value>
    json* Place(Value&& value) {
        if (open_.empty()) {
            root_ = json(std::forward<Value>(value));
            return &root_;
        }
        json& container = *open_.back();
        if (container.is_array()) {
            container.emplace_back(std::forward<Value>(value));
            return &container.back();
        }
        *member_ = json(std::forward<Value>(value));
        return member_;
    }
    template <class Value>
    bool Put(Value&& value) {
        if (skipping_ == 0) Place(std::forward<Value>(value));
        return true;
    }
    bool Open(json::value_t kind) {
        if (skipping_ == 0 && open_.size() < kMaxNesting) {
            open_.push_back(Place(kind));
            names_.emplace_back();
            return true;
        }
        if (skipping_++ == 0) {
            NoteWhere();
            Place(nullptr);
        }
        return true;
    }
    bool Close() {
        if (skipping_ > 0) {
            --skipping_;
        } else {
            open_.pop_back();
            names_.pop_back();
        }
        return true;
    }
    void NoteWhere() {
        Steps steps;
        for (std::size_t level = 0; level < open_.size() && steps.size() < kStepsKept; ++level) {
            const json& container = *open_[level];
            const bool innermost = level + 1 == open_.size();
            if (container.is_array()) steps.emplace_back(container.size() - (innermost ? 0 : 1));
            else steps.emplace_back(names_[level]);
        }
        tooDeep_.push_back(std::move(steps));
    }

    json& root_;
    std::vector<json*> open_;         // the arrays and objects open, outermost first
    std::vector<std::string> names_;  // for each open object, the member being read
    json* member_ = nullptr;
    std::size_t skipping_ = 0;        // levels into a value past the bound
    std::vector<Steps> tooDeep_;
    std::string parseError_;
};


void AppendHex(std::string& out, unsigned unit) {
    static const char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

}  // namespace

bool ReadBounded(const std::string& line, json& value, std::vector<Steps>& tooDeep, std::string& parseError) {
    BoundedBuilder builder(value);
    // Invalid UTF-8 is a parse error too: the parser checks every string. So is a half of
    // a surrogate pair alone in an escape, which a text read as UTF-8 cannot hold.
    const bool read = json::sax_parse(line, &builder);
    tooDeep = std::move(builder.TooDeep());
    parseError = builder.ParseError();
    return read;
}


void AppendJsonText(std::string& out, const wchar_t* text, std::size_t length) {
    out += '"';
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned unit = static_cast<std::uint16_t>(text[i]);
        if (unit < 0x80) {
            switch (unit) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (unit < 0x20) AppendHex(out, unit);
                    else out += static_cast<char>(unit);
            }
        } else if (unit < 0x800) {
            out += static_cast<char>(0xC0 | (unit >> 6));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        } else if (PairAt(text, length, i)) {
            const std::uint32_t point = JoinPair(text[i], text[i + 1]);
            ++i;
            out += static_cast<char>(0xF0 | (point >> 18));
            out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            AppendHex(out, unit);  // a half alone has no UTF-8: the unit itself, escaped
        } else {
            out += static_cast<char>(0xE0 | (unit >> 12));
            out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    out += '"';
}

}  // namespace quenwick::abi
