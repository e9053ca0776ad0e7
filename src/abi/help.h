// help.h — what the runner says of itself and of an operation.
#pragma once
#include <string>

namespace quenwick::abi {

// quenwick-run --help: what it is for, its options, examples and exit statuses.
extern const char* const kHelp;
// PlainText, an entry of the reference for a console, is declared in abi/runner.h.

}  // namespace quenwick::abi
