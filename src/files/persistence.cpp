// persistence.cpp — text boxes and lists kept in text files, and INI settings.
#include "files/files.h"

#include "detail.h"
#include "base/io.h"
#include "host/host.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace quenwick {

// ---- Whole files ---------------------------------------------------------------------

namespace {

// A text box or list file larger than this is taken as one that cannot be read, so a
// stray huge file cannot exhaust the memory of a 32-bit program.
constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

}  // namespace

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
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

void WriteWholeFile(const std::wstring& path, const std::string& bytes) {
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

// The messages that read and fill a list; a combo box's list answers its own set.
struct ListMessages {
    UINT count;
    UINT textLength;
    UINT text;
    UINT add;
};
constexpr ListMessages kListBox{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_ADDSTRING};
constexpr ListMessages kComboBox{CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_ADDSTRING};

int ItemCount(HWND list, const ListMessages& messages) {
    if (!list) return 0;
    const LRESULT count = ::SendMessageA(list, messages.count, 0, 0);
    return count > 0 ? static_cast<int>(std::min<LRESULT>(count, INT_MAX)) : 0;
}

std::wstring ItemText(HWND list, const ListMessages& messages, int index) {
    if (!list) return {};
    const WPARAM at = static_cast<WPARAM>(index);
    const LRESULT length = ::SendMessageA(list, messages.textLength, at, 0);
    if (length <= 0) return {};  // an empty item, or the error answer -1
    // The item's own list, in this thread: its length cannot change before the copy.
    // The margin holds the item data that a list without strings copies instead.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1 + sizeof(ULONG_PTR), '\0');
    const LRESULT copied =
        ::SendMessageA(list, messages.text, at, reinterpret_cast<LPARAM>(buffer.data()));
    if (copied <= 0) return {};
    return FromAnsi(buffer.data(), static_cast<std::size_t>(std::min(copied, length)));
}

// At the end of the list, or at its sorted place when the list keeps its items sorted.
void AddItem(HWND list, const ListMessages& messages, const std::wstring& text) {
    if (!list) return;
    const std::string ansi = ToAnsi(text);
    ::SendMessageA(list, messages.add, 0, reinterpret_cast<LPARAM>(ansi.c_str()));
}

void SaveList(const std::wstring& path, HWND list, const ListMessages& messages) {
    std::string bytes;
    const int count = ItemCount(list, messages);
    for (int i = 0; i < count; ++i) {
        bytes += ToAnsi(ItemText(list, messages, i));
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

void LoadList(const std::wstring& path, HWND list, const ListMessages& messages) {
    for (const std::wstring& field : FileFields(path)) {
        YieldToMessageLoop();
        AddItem(list, messages, field);
    }
}

}  // namespace

// ---- Text box files -----------------------------------------------------------------

void SaveTextBox(HWND textBox, const std::wstring& path) {
    WriteWholeFile(path, ToAnsi(ControlText(textBox)) + kLineEnd);
}

void LoadTextBox(HWND textBox, const std::wstring& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    SetControlText(textBox, bytes ? FromAnsi(*bytes) : std::wstring());
}

// ---- List files ---------------------------------------------------------------------

void SaveListBox(const std::wstring& path, HWND listBox) { SaveList(path, listBox, kListBox); }

void LoadListBox(const std::wstring& path, HWND listBox) { LoadList(path, listBox, kListBox); }

void SaveComboBox(const std::wstring& path, HWND comboBox) {
    SaveList(path, comboBox, kComboBox);
}

void LoadComboBox(const std::wstring& path, HWND comboBox) {
    LoadList(path, comboBox, kComboBox);
}

// ---- List pair files ----------------------------------------------------------------

void SaveListPair(const std::wstring& path, HWND firstList, HWND secondList) {
    std::string bytes;
    const int count = ItemCount(firstList, kListBox);
    const int secondCount = ItemCount(secondList, kListBox);
    for (int i = 0; i < count; ++i) {
        bytes += ToAnsi(ItemText(firstList, kListBox, i));
        bytes += '*';
        if (i < secondCount) bytes += ToAnsi(ItemText(secondList, kListBox, i));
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
        AddItem(firstList, kListBox, first);
        AddItem(secondList, kListBox, second);
    }
}

std::wstring ListBoxText(HWND listBox) {
    const int count = ItemCount(listBox, kListBox);
    if (count == 0 || ItemText(listBox, kListBox, 0).empty()) return {};
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += L", ";
        text += L"(" + ItemText(listBox, kListBox, i) + L")";
    }
    return text;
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
