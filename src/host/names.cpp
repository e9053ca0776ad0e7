// names.cpp — the three ways a name is compared.
#include "host/names.h"

#include "base/unicode.h"

#include <algorithm>

namespace quenwick {

std::wstring NameKey(const std::wstring& name, NameRule rule) {
    switch (rule) {
    case NameRule::Exact:
        return name;
    case NameRule::CaseIgnored:
        return LowerCase(name);
    case NameRule::SpacesAndCaseIgnored: {
        std::wstring key = name;
        key.erase(std::remove(key.begin(), key.end(), L' '), key.end());
        return LowerCase(std::move(key));
    }
    }
    return name;
}

bool SameName(const std::wstring& a, const std::wstring& b, NameRule rule) {
    return rule == NameRule::Exact ? a == b : NameKey(a, rule) == NameKey(b, rule);
}

}  // namespace quenwick
