// help.h — what the runner says of itself and of an operation.
#pragma once
#include <string>
#include <vector>

namespace quenwick::abi {

// quenwick-run --help: what it is for, its options, examples and exit statuses.
extern const char* const kHelp;
// PlainText, an entry of the reference for a console, is declared in abi/runner.h.
// The operations whose names are nearest a name not in the table: the same but for
// case, or a few edits away (at most a third of its length); the nearest first, three
// at most. Chosen here as argparse and the shells suggest: a nearest miss, never a guess.
std::vector<std::string> NearestNames(const std::string& name);

}  // namespace quenwick::abi
