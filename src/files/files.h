// files.h — files of the local disk: whether a file exists and its attributes, the
// program's own text boxes and lists kept in text files, INI settings, and sounds.
//
// Paths are texts, absolute or relative to the current directory, converted to the ANSI
// code page for every system call. Nothing is reported: an operation whose file cannot
// be found, opened, read or written skips that step and goes on. Every file is opened,
// used and closed within one call; none stays open between calls.
#pragma once
#include "base/handles.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quenwick {

// ---- Bounds on what reaches the system ----------------------------------------------
// The ANSI file calls take a path of at most MAX_PATH - 1 characters; a longer one (and
// the empty path) is refused here, as the system would refuse it, and never reaches a
// call: the operation gives its empty or failed result.
constexpr std::size_t kMaxPathBytes = MAX_PATH - 1;
// The longest section or key name, and the longest value, handed to the profile calls,
// in bytes of the code page. The system's profile calls end the calling process on
// texts of 32 K characters; these bounds keep every argument far below that (a value
// can only be read back 749 characters long in any case).
constexpr std::size_t kMaxIniNameBytes = 1024;
constexpr std::size_t kMaxIniValueBytes = 16 * 1024;

// ---- Existence and attributes -----------------------------------------------------
// The existence test: true when a directory search finds a plain file matching the path,
// "*" and "?" included; hidden files, system files and directories don't count; false
// for "".
bool FileExists(const std::wstring& path);
// The file's attribute word (read-only 1, archive 32) when it passes the existence
// test, otherwise 0. A pattern names no one file and reads 0.
std::uint16_t FileAttributes(const std::wstring& path);
// Replace the whole attribute word when the file passes the existence test; a pattern
// or a change the file system refuses leaves the file as it was.
void SetFileNormal(const std::wstring& path);    // no attributes
void SetFileHidden(const std::wstring& path);    // hidden, and nothing else
void SetFileReadOnly(const std::wstring& path);  // read-only, and nothing else

// ---- Text boxes and lists in files --------------------------------------------------
// Files are ANSI text, every line ended by CR LF. The loaders read the file as comma-
// delimited fields (files/detail.h tells how), yield once per field, and add one item
// for each after the items already there.
void SaveTextBox(HWND textBox, const std::wstring& path);  // its text, then one CR LF
void LoadTextBox(HWND textBox, const std::wstring& path);  // the whole file as its text
void SaveListBox(const std::wstring& path, HWND listBox);  // one line per item
void LoadListBox(const std::wstring& path, HWND listBox);  // one item per field
void SaveComboBox(const std::wstring& path, HWND comboBox);  // its list, one line per item
void LoadComboBox(const std::wstring& path, HWND comboBox);  // one list item per field
// One line per item of the first list: its item, "*", the second list's item at the
// same index ("" when it has none).
void SaveListPair(const std::wstring& path, HWND firstList, HWND secondList);
// Each field split at its first "*": before it to the first list, the rest to the second.
void LoadListPair(const std::wstring& path, HWND firstList, HWND secondList);

// ---- INI settings -----------------------------------------------------------------------
// The value of a key (looked up in lower case) of a section: at most 749 characters,
// "" when the file, section or key is missing.
std::wstring ReadIniValue(const std::wstring& section, const std::wstring& key,
                          const std::wstring& path);
// Writes the value under the key in capitals. A section, key or value holding a line
// break would add lines of its own to the file: such a write is refused.
void WriteIniValue(const std::wstring& section, const std::wstring& key,
                   const std::wstring& value, const std::wstring& path);

// ---- Sounds --------------------------------------------------------------------------------
// Each plays only a file that passes the existence test, and returns at once.
void PlaySoundFile(const std::wstring& path);  // a wave sound in the background, no default
void PlayMediaFile(const std::wstring& path);  // media command "play" with the path in quotes
void StopMediaFile(const std::wstring& path);  // media command "stop" with the path in quotes

// ---- Tests ---------------------------------------------------------------------------------
// Replace the system's multimedia calls (sndPlaySoundA, mciSendStringA) and see what they
// are handed, in the ANSI code page; an empty function puts the real call back.
void SetPlaySoundCall(std::function<void(const std::string& path, unsigned flags)> call);
void SetMediaCommandCall(std::function<void(const std::string& command)> call);

}  // namespace quenwick
