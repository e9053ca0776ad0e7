// runner.h — quenwick-run: one operation of the library from a command line.
#pragma once
#include "abi/catalog.h"

#include <string>
#include <vector>

namespace quenwick::abi {

// Runs the words after the program's name: "--list", "--version", or "[--json] OPERATION ARG...".
// What it prints goes to out (UTF-8), a complaint (one line) to err; gives the exit
// status: 0, or 2 for a command line it cannot run.
int RunCommandLine(const std::vector<std::wstring>& words, std::string& out, std::string& err);

// Parses one argument by its parameter's kind into its slot: numbers in decimal, truth
// values true/false/1/0, windows in decimal or 0x hex; texts as they stand. False when
// the word is not one of its kind.
bool ParseArgument(Kind kind, const std::wstring& word, Arguments::Slot& slot);

// --serve: JSON-RPC 2.0 on the input and output, one JSON value a line, until the input
// ends (serve.cpp); gives the exit status.
int Serve(HANDLE input, HANDLE output);

// "ReplaceText text:text find:text replacement:text -> text", as --list prints it.
std::string Describe(const Operation& operation);

}  // namespace quenwick::abi
