// save_messages.cpp — "Save messages...": the recorded lines written to a text file the
// user chose, whole or not at all.
#include "responder/responder.h"

#include "responder/form1_ids.h"
#include "base/io.h"

#include <commdlg.h>

#include <algorithm>

namespace quenwick {

namespace {

// A character that would start a new line in some reader, or is no text at all.
bool NeedsEscape(wchar_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

}  // namespace

std::wstring EscapeRecord(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'\\': out += L"\\\\"; break;
        case L'\r': out += L"\\r"; break;
        case L'\n': out += L"\\n"; break;
        case L'\t': out += L"\\t"; break;
        default:
            if (NeedsEscape(c)) {
                wchar_t code[8];
                ::wsprintfW(code, c < 0x100 ? L"\\x%02X" : L"\\u%04X", static_cast<unsigned>(c));
                out += code;
            } else {
                out += c;
            }
        }
    }
    return out;
}

namespace {

// How many names beside the target a save tries for its temporary file before it gives
// up: each one taken by a file already there is passed over, never opened.
constexpr int kTemporaryNames = 100;

// A file made new beside the target ("TARGET.saving", then "TARGET.saving-2", ...):
// CREATE_NEW never opens a file already there, so no file of the user's is written.
UniqueHandle CreateTemporary(const std::string& target, std::string* name, DWORD* error) {
    for (int n = 1; n <= kTemporaryNames; ++n) {
        *name = target + ".saving" + (n == 1 ? std::string() : "-" + std::to_string(n));
        UniqueHandle file(::CreateFileA(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return file;
        *error = ::GetLastError();
        // A name taken (a file or a folder) is passed over; anything else is the reason.
        if (*error != ERROR_FILE_EXISTS && *error != ERROR_ALREADY_EXISTS &&
            !(*error == ERROR_ACCESS_DENIED && ::GetFileAttributesA(name->c_str()) != INVALID_FILE_ATTRIBUTES)) {
            return UniqueHandle();
        }
    }
    return UniqueHandle();
}

// The system's own words for an error code ("Access is denied."), without the line end.
std::wstring SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = length && text ? std::wstring(text, length) : std::wstring();
    if (text) ::LocalFree(text);
    while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ')) {
        words.pop_back();
    }
    return words.empty() ? L"Error " + std::to_wstring(error) + L"." : words;
}

}  // namespace

bool SaveMessages(const Form1& form, const std::wstring& path, SaveFailure* failure) {
    SaveFailure local;
    SaveFailure& failed = failure ? *failure : local;
    failed = {ERROR_SUCCESS, path};
    const std::string target = ToAnsi(path);
    // A name the code page cannot carry would be written under another name.
    if (target.empty() || !SurvivesAnsi(path)) {
        failed.error = ERROR_NO_UNICODE_TRANSLATION;
        return false;
    }
    std::string bytes;
    for (const Form1::Record& record : form.records) {
        bytes += ToUtf8(EscapeRecord(record.when) + L"\t" + EscapeRecord(record.Line()));
        bytes += "\r\n";
    }
    // Written beside the target under a name of its own, flushed, and only then moved
    // over it: a failure on the way leaves the earlier file as it was, and the
    // temporary file is removed on every way out but the move.
    std::string temporary;
    {
        UniqueHandle file = CreateTemporary(target, &temporary, &failed.error);
        if (!file) {
            failed.file = FromAnsi(temporary);
            return false;
        }
        if (!WriteAll(file.get(), bytes) || !::FlushFileBuffers(file.get())) {
            const DWORD error = ::GetLastError();
            failed = {error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT, FromAnsi(temporary)};
            file.reset();
            ::DeleteFileA(temporary.c_str());
            return false;
        }
    }
    if (!::MoveFileExA(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failed.error = ::GetLastError();
        ::DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

void SaveMessagesAs(Form1& form, const std::wstring& path) {
    SaveFailure failure;
    if (SaveMessages(form, path, &failure)) return;
    const std::wstring text = L"The messages could not be saved to " + path + L".\r\n\r\n" + failure.file +
                              L" could not be written: " + SystemErrorText(failure.error);
    ::MessageBoxA(form.window, ToAnsi(text).c_str(), ToAnsi(kForm1Caption).c_str(),
                  MB_OK | MB_ICONERROR);
}

namespace {

using SaveDialogFunction = BOOL(WINAPI*)(LPOPENFILENAMEA);

// The system's Save dialog, from comdlg32 loaded the first time it is asked for and kept
// for the program's life: the window does not need it to show itself, so the program
// starts without it (it costs megabytes of memory and part of the start-up).
// Loaded from the system's own folder by its full name, never from beside the program.
HMODULE LoadSystemLibrary(const char* name) {
    char folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    return ::LoadLibraryA((std::string(folder) + "\\" + name).c_str());
}

SaveDialogFunction SaveDialog(DWORD* error) {
    static UniqueModule library(LoadSystemLibrary("comdlg32.dll"));
    static const DWORD loadError = library ? ERROR_SUCCESS : ::GetLastError();
    *error = loadError;
    if (!library) return nullptr;
    return reinterpret_cast<SaveDialogFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library.get(), "GetSaveFileNameA")));
}

}  // namespace

void ChooseAndSaveMessages(Form1& form) {
    char file[MAX_PATH] = "messages.txt";
    OPENFILENAMEA choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = form.window;
    choose.lpstrFilter = "Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
    choose.lpstrFile = file;
    choose.nMaxFile = MAX_PATH;
    choose.lpstrDefExt = "txt";
    choose.lpstrTitle = "Save messages";
    choose.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    DWORD error = ERROR_SUCCESS;
    const SaveDialogFunction saveDialog = SaveDialog(&error);
    if (!saveDialog) {
        const std::wstring text = L"The Save dialog could not be opened: " +
                                  SystemErrorText(error != ERROR_SUCCESS ? error : ERROR_PROC_NOT_FOUND);
        ::MessageBoxA(form.window, ToAnsi(text).c_str(), ToAnsi(kForm1Caption).c_str(), MB_OK | MB_ICONERROR);
        return;
    }
    if (!saveDialog(&choose)) return;  // cancelled
    SaveMessagesAs(form, FromAnsi(std::string(file)));
}

}  // namespace quenwick
