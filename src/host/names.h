// names.h — screen names (and room names) compared by one of three rules, each operation
// naming the rule its own description gives: exactly; with case ignored; with every
// space dropped and case ignored.
#pragma once
#include <string>

namespace quenwick {

enum class NameRule {
    Exact,                 // character for character, upper and lower case distinct
    CaseIgnored,           // both lower-cased (the system's table), then compared whole
    SpacesAndCaseIgnored,  // every space (character 32) dropped, then lower-cased; other blanks stay
};

// The name as the rule compares it: two names are the same when their keys are equal.
std::wstring NameKey(const std::wstring& name, NameRule rule);
bool SameName(const std::wstring& a, const std::wstring& b, NameRule rule);

}  // namespace quenwick
