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
    switch (Reason()) {
    case NotDone::NoClient:
        return L"no client is running (there is no \"AOL Frame25\" window)" + more;
    case NotDone::ClientHung:
        return L"the client is not responding (the system takes it as hung), so nothing more was "
               L"given to it" + at + more;
    case NotDone::ClientGone:
        return (detail_.empty() ? std::wstring(L"the client went away during the operation") : detail_) + at;
    case NotDone::Step:
        return L"stopped at " + (step_.empty() ? std::wstring(L"a step") : step_) + L" (" +
               (detail_.empty() ? std::wstring(L"the client did not take it") : detail_) + L")";
    case NotDone::Bound:
        return L"the operation's own bound passed" + more + at;
    case NotDone::Cancelled:
        return L"cancelled" + more + at;
    case NotDone::TimeLimit:
        return L"the time limit" + (detail_.empty() ? L"" : L" of " + detail_) + L" passed" + at;
    case NotDone::Busy:
        return L"busy: an operation of this thread is under way, and this call came from "
               L"inside its wait; nothing was done";
    }
    return L"not done";
}

}  // namespace quenwick
