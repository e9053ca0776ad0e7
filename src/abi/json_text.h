// json_text.h — a line of JSON read within the server's nesting bound (kMaxNesting): an
// array or object nested deeper is never built, null stands in its place, and where it
// began is noted.
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace quenwick::abi {

// Where a value nested past the bound begins: the first steps from the line's value
// down to it, each a member's name or an element's place (three at most: a batch's
// element, its member, the parameter).
using Steps = std::vector<nlohmann::json>;

// Reads the line into `value`; false, with the parser's words (cut short) in
// `parseError`, for a line that is no JSON. `tooDeep` gets the steps of each value past
// the bound.
bool ReadBounded(const std::string& line, nlohmann::json& value, std::vector<Steps>& tooDeep,
                 std::string& parseError);

}  // namespace quenwick::abi
