// runner.h — quenwick-run: one operation of the library from a command line, or all of
// them over JSON-RPC.
#pragma once
#include "abi/catalog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quenwick::abi {

// The input and output --serve speaks on.
struct ServeStreams {
    HANDLE input;
    HANDLE output;
};

// Runs the words after the program's name: "[--json] [--timeout SECONDS] OPERATION
// ARG...", "--list", "--help [OPERATION]", "--version", or "--serve [--timeout
// SECONDS]" (on `serve`'s streams). What it prints goes to out (UTF-8), a complaint to
// err (with --json a usage error is a JSON object on out); gives the exit status: 0
// done, 2 a command line it cannot run, 3 an operation not done.
int RunCommandLine(const std::vector<std::wstring>& words, std::string& out, std::string& err,
                   const ServeStreams* serve = nullptr);

// Parses one word of the command line by its parameter's kind into its slot: numbers in
// decimal, truth values true/false/1/0, windows in decimal or 0x hex; texts as they
// stand. False when the word is not one of its kind.
bool ParseArgument(Kind kind, const std::wstring& word, Arguments::Slot& slot);
// The words after an operation's name bound to its arguments (one a parameter): false,
// with the error in `err`, when one is not of its kind or cannot go to the client.
bool ParseArguments(const Operation& operation, const std::wstring* words, Arguments& arguments, std::string& err);
// Seconds as a whole number of milliseconds: a decimal number from 0 up to about 24 days.
bool ParseSeconds(const std::wstring& word, std::int32_t& milliseconds);

// --serve: JSON-RPC 2.0 on the input and output, one JSON value a line, until the input
// ends (serve.cpp), every call within the time limit (0: none); gives the exit status.
int Serve(HANDLE input, HANDLE output, std::int32_t timeLimitMs = 0);

// Markdown (an entry of the reference) as plain text for a console, as --help OPERATION
// prints it: the marks gone (code spans, emphasis, escapes), a heading underlined, a
// table as aligned columns (help.cpp).
std::string PlainText(const std::string& markdown);

// "ReplaceText text:text find:text replacement:text -> text", as --list prints it.
std::string Describe(const Operation& operation);

}  // namespace quenwick::abi
