// detail.h — the pieces inside the files library that stand on their own: the field
// reader of the list files, the ANSI file reads and writes, and the media command texts.
#pragma once
#include "base/handles.h"

#include <optional>
#include <string>
#include <vector>

// Shared by the folder's files only.
namespace quenwick::files_internal {

// The comma-delimited fields of a list file's text, in order.
//
// - A field ends at a comma, at a line end (CR LF, a lone CR or a lone LF) or at the
//   end of the text. After a comma one more field always follows, so "a," is "a" and
//   "", while a line end at the very end of the text ("a" CR LF) ends the last field.
// - Spaces (character 32) at the start of a field are skipped. Nothing else is
//   trimmed: tabs at the start and spaces before a comma or a line end are kept, so an
//   item comes back as it was saved as long as it holds no comma and begins with
//   neither a space nor a double quote.
// - A field that begins (after its spaces) with a double quote runs to the next double
//   quote, commas included; the quotes are not part of it. Text after the closing
//   quote, up to the comma or line end, is kept and joins the field (`"a" b` is `a b`),
//   so only the quotes are lost; a second quote there is an ordinary character. A quote
//   never runs past its line: an unclosed one ends at the line end, and the next line
//   is a field of its own. Doubled quotes are not an escape.
// - A blank line is one empty field, so an empty item saved as an empty line comes back.
//   An empty text holds no field.
std::vector<std::wstring> ReadFields(const std::wstring& text);

// The path in the code page when the ANSI calls can take it (not empty, at most
// kMaxPathBytes); nothing otherwise.
std::optional<std::string> AnsiPath(const std::wstring& path);

// The whole file, its bytes as they are; nothing when it cannot be opened or read.
// The file is closed before this returns.
std::optional<std::string> ReadWholeFile(const std::wstring& path);
// Creates the file or empties it, and writes the bytes; errors are ignored. The file is
// closed before this returns.
void WriteWholeFile(const std::wstring& path, const std::string& bytes);

// The media command "<verb> "<path>"" in the ANSI code page, the path in double quotes
// so that a space in it stays part of it; nothing for a path that holds a double quote,
// which could end the quotes early and add words of its own to the command.
std::optional<std::string> MediaCommand(const char* verb, const std::wstring& path);

}  // namespace quenwick::files_internal
