// outcome.cpp — an outcome and its reason in words.
#include "host/outcome.h"

namespace quenwick {

namespace {
const std::wstring kNone;
}  // namespace

Outcome Outcome::Not(NotDone reason, std::wstring detail) {
    Outcome outcome;
    outcome.reason_ = static_cast<std::uint8_t>(reason);
    outcome.words_ = std::make_shared<const Words>(Words{std::wstring(), std::move(detail)});
    return outcome;
}

const std::wstring& Outcome::Step() const { return words_ ? words_->step : kNone; }
const std::wstring& Outcome::Detail() const { return words_ ? words_->detail : kNone; }

Outcome Outcome::At(const std::wstring& step) const {
    if (Done() || !Step().empty()) return *this;
    Outcome named = *this;
    named.words_ = std::make_shared<const Words>(Words{step, Detail()});
    return named;
}

std::wstring Outcome::Sentence() const {
    if (Done()) return {};
    const std::wstring& step_ = Step();
    const std::wstring& detail_ = Detail();
    const std::wstring at = step_.empty() ? L"" : L" (at " + step_ + L")";
    const std::wstring more = detail_.empty() ? L"" : L": " + detail_;
    std::wstring base;  // the reason's own words, from the one list of the reasons
    switch (Reason()) {
#define QW_REASON(name, number, dll, code, message, constant, exception, words, sentence) \
    case NotDone::name:                                                                  \
        base = sentence;                                                                 \
        break;
#include "host/reasons.inc"
#undef QW_REASON
    }
    switch (Reason()) {
    case NotDone::NoClient:
        return base + more;
    case NotDone::ClientHung:
        return base + at + more;
    case NotDone::ClientGone:
        return (detail_.empty() ? base : detail_) + at;
    case NotDone::Step:
        return L"stopped at " + (step_.empty() ? std::wstring(L"a step") : step_) + L" (" +
               (detail_.empty() ? base : detail_) + L")";
    case NotDone::Bound:
        return base + more + at;
    case NotDone::Cancelled:
        return base + more + at;
    case NotDone::TimeLimit:
        return L"the time limit" + (detail_.empty() ? L"" : L" of " + detail_) + L" passed" + at;
    case NotDone::Busy:
        return base;
    case NotDone::Refused:
        // The client's own words, as its box or error window gave them.
        return (detail_.empty() ? base : L"the client answered: " + detail_) + at;
    }
    return L"not done";
}

}  // namespace quenwick
