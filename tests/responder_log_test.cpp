// The responder's log: every message recorded whole, a line read whole in a window of
// its own or copied, and the recorded messages saved to a file, in this process against
// the simulated client on its own thread.
#include "responder/responder.h"
#include "responder/form1_ids.h"
#include "im/im.h"
#include "sim/sim.h"
#include "client_fixtures.h"
#include "responder_fixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace quenwick;

// ---- Each message whole --------------------------------------------------------------

TEST_F(ResponderTest, AMessageHoldingTabsIsRecordedWhole) {
    const std::wstring messages[] = {L"see\tthis", L"a\tb\tc", L"no tabs here"};
    for (const std::wstring& message : messages) hostsim::DeliverInstantMessage(L"Tess", message);
    ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty() && !FindInstantMessage().value; }));
    RunFor(20);
    ASSERT_EQ(form->records.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(form->records[i].sender, L"Tess");
        EXPECT_EQ(form->records[i].message, messages[i]);
        EXPECT_EQ(Log()[i], L"Tess: " + messages[i]);
    }
    // The exported last-line rule is as it was: after the last tab and one character.
    StopAnswering(*form);
    hostsim::OpenChildWindow(L">Instant Message From: Tess", L"Tess:\t see\tthis\r");
    ASSERT_TRUE(RunUntil([] { return !InstantMessageText().value.empty(); }));
    EXPECT_EQ(InstantMessageLastLine().value, L"his");
}

// ---- Reading a line whole ------------------------------------------------------------

namespace {

// The message windows open, newest first.
std::vector<HWND> MessageWindows() {
    std::vector<HWND> windows;
    for (HWND w = ::FindWindowW(kMessageWindowClass, nullptr); w; w = ::FindWindowExW(nullptr, w, kMessageWindowClass, nullptr)) {
        windows.push_back(w);
    }
    return windows;
}

std::wstring WholeText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, &text[0], length + 1)));
    return text;
}

// A key through the program's own loop: the dialog keys first, then the control.
void PressKey(HWND window, HWND dialog, WPARAM key) {
    MSG message{window, WM_KEYDOWN, key, 1, 0, {}};
    if (!::IsDialogMessageA(dialog, &message)) ::DispatchMessageA(&message);
}

std::wstring Clipboard(HWND owner) {
    std::wstring text;
    if (!::OpenClipboard(owner)) return L"(no clipboard)";
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

}  // namespace

TEST_F(ResponderTest, ALongMessageIsShownWholeInItsWindowAndCopiedWhole) {
    std::wstring message;
    for (int i = 0; message.size() < 10000; ++i) message += L"word" + std::to_wstring(i) + (i % 50 ? L" " : L"\r\n");
    message += L"\ttabbed \u015c end";  // a character the code page cannot carry too
    AddLogLine(*form, L"Ann", L"first");
    AddLogLine(*form, L"Bob", message);
    ASSERT_EQ(Log()[1].size(), kMaxLogLine + std::wstring(kLogCutMark).size());  // the list shows it cut

    // A double-click on the line: the list selects it and tells the form.
    RECT item{};
    ::SendMessageA(form->list1, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM(item.left + 4, item.top + 2);
    ::SendMessageA(form->list1, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(form->list1, WM_LBUTTONUP, 0, at);
    ::SendMessageA(form->list1, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ASSERT_EQ(MessageWindows().size(), 1u);
    HWND window = MessageWindows()[0];
    EXPECT_EQ(WholeText(window), std::wstring(kMessageWindowCaption) + L"Bob");
    const std::wstring shown = WholeText(::GetDlgItem(window, 1));
    EXPECT_EQ(shown.rfind(L"From: Bob\r\nReceived: " + form->records[1].when + L"\r\n\r\n", 0), 0u) << shown.substr(0, 80);
    EXPECT_EQ(shown.substr(shown.find(L"\r\n\r\n") + 4), message);
    const LONG style = ::GetWindowLongA(::GetDlgItem(window, 1), GWL_STYLE);
    EXPECT_TRUE((style & ES_READONLY) && (style & WS_VSCROLL) && (style & ES_MULTILINE));

    // Enter on the line, as the program's loop hands it over, shows it too; Ctrl+C copies
    // the line whole.
    ::SetFocus(form->list1);
    ::SendMessageA(form->list1, LB_SETCURSEL, 0, 0);
    PressKey(form->list1, form->window, VK_RETURN);
    ASSERT_EQ(MessageWindows().size(), 2u);
    ::SendMessageA(form->list1, LB_SETCURSEL, 1, 0);
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    PressKey(form->list1, form->window, 'C');
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(Clipboard(form->window), L"Bob: " + message);
    for (HWND w : MessageWindows()) ::DestroyWindow(w);
}

// ---- Saving the messages --------------------------------------------------------------

namespace {

std::string TempPath(const std::string& name) {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "quenwick_" + std::to_string(::GetCurrentProcessId()) + "_" + name;
}

std::string FileBytes(const std::string& path) {
    std::string bytes;
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(none)";
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got) bytes.append(chunk, got);
    ::CloseHandle(file);
    return bytes;
}

std::vector<std::string> FileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end == std::string::npos ? bytes.size() : end + 2;
    }
    return lines;
}

// "YYYY-MM-DDThh:mm:ss+hh:mm" and a tab.
bool StartsWithTime(const std::string& line) {
    if (line.size() < 26 || line[25] != '\t') return false;
    const char* shape = "dddd-dd-ddTdd:dd:dd?dd:dd";
    for (int i = 0; i < 25; ++i) {
        const char c = line[static_cast<std::size_t>(i)];
        if (shape[i] == 'd' ? (c < '0' || c > '9') : shape[i] == '?' ? (c != '+' && c != '-') : c != shape[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST_F(ResponderTest, SavedMessagesHaveOneEntryEachWithItsTime) {
    hostsim::DeliverInstantMessage(L"Bob", L"plain caf\u00e9");
    ASSERT_TRUE(RunUntil([] { return hostsim::SentMessages().size() >= 1 && !FindInstantMessage().value; }));
    // A message holding line breaks, tabs and other control characters is one entry.
    AddLogLine(*form, L"Eve", L"line\r\nforged\tentry\x01\\end");
    const std::string path = TempPath("saved.txt");
    ASSERT_TRUE(SaveMessages(*form, FromAnsi(path)));
    const auto lines = FileLines(FileBytes(path));
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_TRUE(StartsWithTime(line)) << line;
    EXPECT_EQ(lines[0].substr(26), "Bob: plain caf\xC3\xA9");  // UTF-8
    EXPECT_EQ(lines[1].substr(26), "Eve: line\\r\\nforged\\tentry\\x01\\\\end");
    EXPECT_EQ(Log().size(), 2u);  // the window is as it was
    ::DeleteFileA(path.c_str());
}


namespace {

// Answers the error box the save raises; gives its text.
std::wstring AnswerErrorBox() {
    std::wstring text;
    for (int i = 0; i < 500; ++i) {
        if (HWND box = ::FindWindowA("#32770", "Quenwick - By: Velloran")) {
            for (HWND s = ::FindWindowExA(box, nullptr, "Static", nullptr); s; s = ::FindWindowExA(box, s, "Static", nullptr)) {
                text += WindowCaption(s).value;
            }
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
            return text;
        }
        ::Sleep(10);
    }
    return L"(no box)";
}

std::wstring SystemWords(DWORD error) {
    wchar_t words[512] = {};
    ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, words, 512, nullptr);
    std::wstring text = words;
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    return text;
}

// Files beside the target whose names begin with its own and ".saving".
int TemporaryFiles(const std::string& target) {
    WIN32_FIND_DATAA found;
    UniqueFindHandle search(::FindFirstFileA((target + ".saving*").c_str(), &found));
    int count = 0;
    if (search) do { ++count; } while (::FindNextFileA(search.get(), &found));
    return count;
}

}  // namespace

TEST_F(ResponderTest, ASaveNeverWritesOverAFileBesideTheTarget) {
    AddLogLine(*form, L"Bob", L"first");
    const std::string path = TempPath("beside.txt");
    // A file of the user's under the name the save would first try, and a folder under
    // the next: both are left as they were, and the save goes on.
    HANDLE mine = ::CreateFileA((path + ".saving").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD wrote = 0;
    ::WriteFile(mine, "mine", 4, &wrote, nullptr);
    ::CloseHandle(mine);
    ASSERT_TRUE(::CreateDirectoryA((path + ".saving-2").c_str(), nullptr));
    ASSERT_TRUE(SaveMessages(*form, FromAnsi(path)));
    EXPECT_EQ(FileBytes(path + ".saving"), "mine");
    EXPECT_EQ(::GetFileAttributesA((path + ".saving-2").c_str()) & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(FileLines(FileBytes(path)).size(), 1u);
    EXPECT_EQ(TemporaryFiles(path), 2);  // the user's two, and none of the save's
    ::DeleteFileA((path + ".saving").c_str());
    ::RemoveDirectoryA((path + ".saving-2").c_str());
    ::DeleteFileA(path.c_str());
}

TEST_F(ResponderTest, ASaveThatFailsSaysWhyAndLeavesTheEarlierFileWhole) {
    AddLogLine(*form, L"Bob", L"first");
    const std::string kept = TempPath("kept.txt");
    ASSERT_TRUE(SaveMessages(*form, FromAnsi(kept)));
    const std::string earlier = FileBytes(kept);
    AddLogLine(*form, L"Bob", L"second");
    // The earlier file held open by another program that shares it with no one.
    HANDLE held = ::CreateFileA(kept.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    struct Case {
        std::string target, unwritable;  // what is saved to, and the file the box names
        DWORD error;
    };
    // A folder where the file would go: the move over it is refused.
    const std::string folder = TempPath("folder.txt");
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    const std::string nowhere = TempPath("no such folder\\messages.txt");
    const Case cases[] = {
        {kept, kept, ERROR_ACCESS_DENIED},
        {folder, folder, ERROR_ACCESS_DENIED},
        {nowhere, nowhere + ".saving", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SaveFailure failure;
        EXPECT_FALSE(SaveMessages(*form, FromAnsi(c.target), &failure)) << c.target;
        EXPECT_EQ(failure.error, c.error) << c.target;
        std::wstring box;
        std::thread answer([&] { box = AnswerErrorBox(); });
        SaveMessagesAs(*form, FromAnsi(c.target));
        answer.join();
        EXPECT_NE(box.find(L"could not be saved to " + FromAnsi(c.target)), std::wstring::npos) << box;
        EXPECT_NE(box.find(FromAnsi(c.unwritable) + L" could not be written: " + SystemWords(c.error)), std::wstring::npos) << box;
        EXPECT_EQ(TemporaryFiles(c.target), 0) << c.target;  // removed on the way out
    }
    ::CloseHandle(held);
    EXPECT_EQ(FileBytes(kept), earlier);
    ::RemoveDirectoryA(folder.c_str());
    ::DeleteFileA(kept.c_str());
}

TEST_F(ResponderTest, SaveMessagesFromTheSystemMenuLoadsTheDialogOnlyThen) {
    // The window shows itself without the Save dialog's library; the menu item loads it.
    EXPECT_EQ(::GetModuleHandleA("comdlg32.dll"), nullptr);
    AddLogLine(*form, L"Bob", L"kept\tsafe");
    const std::string path = TempPath("chosen.txt");
    std::thread user([&] {
        for (int i = 0; i < 1000; ++i) {
            HWND dialog = ::FindWindowA("#32770", "Save messages");
            HWND name = dialog ? ::GetDlgItem(dialog, 0x47C) : nullptr;  // the file name box
            if (name) {
                HWND edit = ::FindWindowExA(name, nullptr, "Edit", nullptr);
                ::SendMessageA(edit ? edit : name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
                ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                return;
            }
            ::Sleep(10);
        }
    });
    ::SendMessageA(form->window, WM_SYSCOMMAND, kSaveMessagesCommand, 0);
    user.join();
    EXPECT_NE(::GetModuleHandleA("comdlg32.dll"), nullptr);
    const auto lines = FileLines(FileBytes(path));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(26), "Bob: kept\\tsafe");
    ::DeleteFileA(path.c_str());
}
