// persistence.cpp — text boxes and lists kept in text files, and INI settings.
#include "files/files.h"

#include "detail.h"
#include "base/io.h"
#include "forms/forms.h"
#include "host/host.h"

#include <algorithm>
#include <vector>

namespace quenwick {

using namespace files_internal;

// ---- Whole files ---------------------------------------------------------------------

namespace {

// A text box or list file larger than this is taken as one that cannot be read, so a
// stray huge file cannot exhaust the memory of a 32-bit program.
constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

}  // namespace

std::optional<std::string> files_internal::ReadWholeFile(const std::wstring& path) {
    const std::optional<std::string> ansi = AnsiPath(path);
    if (!ansi) return std::nullopt;
    UniqueHandle file(::CreateFileA(ansi->c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr)) return std::nullopt;
        if (read == 0) return bytes;  // the end of the file
        if (bytes.size() + read > kMaxFileSize) return std::nullopt;
        bytes.append(chunk, read);
    }
}

void files_internal::WriteWholeFile(const std::wstring& path, const std::string& bytes) {
    const std::optional<std::string> ansi = AnsiPath(path);
    if (!ansi) return;
    UniqueHandle file(::CreateFileA(ansi->c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;  // cannot be opened for writing: nothing is written
    // A failed write ends the save; what was written stays.
    WriteAll(file.get(), bytes);
}

// ---- The program's list boxes and combo boxes -----------------------------------------

namespace {

const char kLineEnd[] = "\r\n";

void SaveList(const std::wstring& path, HWND list, OwnList kind) {
    std::string bytes;
    const int count = OwnListCount(list, kind);
    for (int i = 0; i < count; ++i) {
        bytes += ToAnsi(OwnListItem(list, kind, i));
        bytes += kLineEnd;
    }
    WriteWholeFile(path, bytes);
}

// The file's fields, read whole and closed before the first item is added: the events
// that run during the yields find no file of ours open.
std::vector<std::wstring> FileFields(const std::wstring& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return {};
    return ReadFields(FromAnsi(*bytes));
}

void LoadList(const std::wstring& path, HWND list, OwnList kind) {
    for (const std::wstring& field : FileFields(path)) {
        YieldToMessageLoop();
        AddOwnListItem(list, kind, field);
    }
}

}  // namespace

// ---- Text box files -----------------------------------------------------------------

void SaveTextBox(HWND textBox, const std::wstring& path) {
    // A box that did not answer (gone meanwhile) leaves the file as it was: an empty
    // read written out would lose what the file held.
    const Result<std::wstring> text = ControlText(textBox);
    if (!text.Done()) return;
    WriteWholeFile(path, ToAnsi(text.value) + kLineEnd);
}

void LoadTextBox(HWND textBox, const std::wstring& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    SetControlText(textBox, bytes ? FromAnsi(*bytes) : std::wstring()).Ignore();
}

// ---- List files ---------------------------------------------------------------------

void SaveListBox(const std::wstring& path, HWND listBox) { SaveList(path, listBox, OwnList::ListBox); }

void LoadListBox(const std::wstring& path, HWND listBox) { LoadList(path, listBox, OwnList::ListBox); }

void SaveComboBox(const std::wstring& path, HWND comboBox) {
    SaveList(path, comboBox, OwnList::ComboBox);
}

void LoadComboBox(const std::wstring& path, HWND comboBox) {
    LoadList(path, comboBox, OwnList::ComboBox);
}

// ---- List pair files ----------------------------------------------------------------

void SaveListPair(const std::wstring& path, HWND firstList, HWND secondList) {
    std::string bytes;
    const int count = OwnListCount(firstList, OwnList::ListBox);
    const int secondCount = OwnListCount(secondList, OwnList::ListBox);
    for (int i = 0; i < count; ++i) {
        bytes += ToAnsi(OwnListItem(firstList, OwnList::ListBox, i));
        bytes += '*';
        if (i < secondCount) bytes += ToAnsi(OwnListItem(secondList, OwnList::ListBox, i));
        bytes += kLineEnd;
    }
    WriteWholeFile(path, bytes);
}

void LoadListPair(const std::wstring& path, HWND firstList, HWND secondList) {
    for (const std::wstring& field : FileFields(path)) {
        const std::size_t star = field.find(L'*');
        // A field without "*" gives the second list the whole field and the first an
        // empty item, so the two lists stay side by side.
        const std::wstring first = star == std::wstring::npos ? std::wstring()
                                                              : field.substr(0, star);
        const std::wstring second = star == std::wstring::npos ? field
                                                               : field.substr(star + 1);
        YieldToMessageLoop();
        AddOwnListItem(firstList, OwnList::ListBox, first);
        AddOwnListItem(secondList, OwnList::ListBox, second);
    }
}

// ---- INI settings -------------------------------------------------------------------

namespace {

constexpr DWORD kIniBufferSize = 750;


std::wstring Upper(std::wstring text) {
    if (!text.empty()) ::CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

bool HoldsLineBreak(const std::string& ansi) {
    return ansi.find_first_of("\r\n") != std::string::npos;
}

bool NameFits(const std::string& ansi) { return ansi.size() <= kMaxIniNameBytes; }

// The profile calls take the empty path as they always have; only a path longer than
// they can take is refused.
bool IniPathFits(const std::string& ansi) { return ansi.size() <= kMaxPathBytes; }

}  // namespace

std::wstring ReadIniValue(const std::wstring& section, const std::wstring& key,
                          const std::wstring& path) {
    const std::string ansiSection = ToAnsi(section);
    const std::string ansiKey = ToAnsi(LowerCase(key));
    const std::string ansiPath = ToAnsi(path);
    // What the system would not find (an over-long name or path) is not asked for.
    if (!IniPathFits(ansiPath) || !NameFits(ansiSection) || !NameFits(ansiKey)) return {};
    std::vector<char> buffer(kIniBufferSize, '\0');
    const DWORD copied = ::GetPrivateProfileStringA(ansiSection.c_str(), ansiKey.c_str(), "",
                                                    buffer.data(), kIniBufferSize,
                                                    ansiPath.c_str());
    return FromAnsi(buffer.data(), std::min<DWORD>(copied, kIniBufferSize - 1));
}

void WriteIniValue(const std::wstring& section, const std::wstring& key,
                   const std::wstring& value, const std::wstring& path) {
    const std::string ansiSection = ToAnsi(section);
    const std::string ansiKey = ToAnsi(Upper(key));
    const std::string ansiValue = ToAnsi(value);
    // The profile writer puts the texts into the file as they are: a line break in any
    // of them would start a new line there, which the next read takes as a key or a
    // section of its own ("x" CR LF "OTHER=1" sets OTHER). Such a write is refused.
    if (HoldsLineBreak(ansiSection) || HoldsLineBreak(ansiKey) || HoldsLineBreak(ansiValue)) {
        return;
    }
    const std::string ansiPath = ToAnsi(path);
    if (!IniPathFits(ansiPath) || !NameFits(ansiSection) || !NameFits(ansiKey) ||
        ansiValue.size() > kMaxIniValueBytes) {
        return;  // refused, as the system would refuse it, before it reaches the call
    }
    ::WritePrivateProfileStringA(ansiSection.c_str(), ansiKey.c_str(), ansiValue.c_str(),
                                 ansiPath.c_str());
}

}  // namespace quenwick
