// save_messages.cpp — "Save messages...": the recorded lines written to a text file the
// user chose, whole or not at all.
#include "responder/responder.h"

#include "responder/form1_ids.h"

#include <commdlg.h>

#include <algorithm>

namespace quenwick {

namespace {

// A character that would start a new line in some reader, or is no text at all.
bool NeedsEscape(wchar_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, piece, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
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

bool SaveMessages(const Form1& form, const std::wstring& path) {
    const std::string target = ToAnsi(path);
    if (target.empty() || !SurvivesAnsi(path)) return false;
    std::string bytes;
    for (const Form1::Record& record : form.records) {
        bytes += ToUtf8(EscapeRecord(record.when) + L"\t" + EscapeRecord(record.line));
        bytes += "\r\n";
    }
    // Written beside the target under a name of its own, flushed, and only then moved
    // over it: a failure on the way leaves the earlier file as it was.
    const std::string temporary = target + ".saving";
    {
        UniqueHandle file(::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        if (!WriteAll(file.get(), bytes) || !::FlushFileBuffers(file.get())) {
            file.reset();
            ::DeleteFileA(temporary.c_str());
            return false;
        }
    }
    if (!::MoveFileExA(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

void SaveMessagesAs(Form1& form, const std::wstring& path) {
    if (SaveMessages(form, path)) return;
    const std::wstring text = L"The messages could not be saved to " + path + L".";
    ::MessageBoxA(form.window, ToAnsi(text).c_str(), ToAnsi(kForm1Caption).c_str(),
                  MB_OK | MB_ICONERROR);
}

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
    if (!::GetSaveFileNameA(&choose)) return;  // cancelled
    SaveMessagesAs(form, FromAnsi(std::string(file)));
}

}  // namespace quenwick
