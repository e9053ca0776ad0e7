// calls.h — one call of an export with its arguments parsed, as the runner's command line
// and its server both make it (runner.cpp).
#pragma once
#include "abi/catalog.h"

#include <cstdint>

namespace quenwick::abi {

// Calls the export. A text result too long for the first buffer is asked for again with
// room for it.
std::int64_t CallWithRoom(const Operation& operation, Arguments& arguments);
// The text a text result is in: the result buffer, or for a "left" result the
// by-reference parameter's buffer.
const wchar_t* ResultText(const Operation& operation, Arguments& arguments);

}  // namespace quenwick::abi
