// The files library against real files in a folder of its own under the temporary
// folder, and real list, combo and edit controls of the test program.
#include "files/files.h"
#include "forms/forms.h"

#include "host/host.h"
#include "support/program.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

using namespace quenwick;

namespace {

// These bits are 1, 2, 4 and 32 in the Windows headers, so a word of 33 in the tests below is
// read-only plus archive.
constexpr DWORD kReadOnly = FILE_ATTRIBUTE_READONLY;
constexpr DWORD kHidden = FILE_ATTRIBUTE_HIDDEN;
constexpr DWORD kSystem = FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD kArchive = FILE_ATTRIBUTE_ARCHIVE;

// The read-only, hidden and system flags that the file system reports for a path (the
// archive flag is left out: some file systems, Wine's among them, set it on every file).
DWORD RawAttributes(const std::string& path) {
    // A failed read returns all ones, which the mask turns into 7: a file that has vanished shows
    // up as three flags set and not as a plain file.
    return ::GetFileAttributesA(path.c_str()) & (kReadOnly | kHidden | kSystem);
}

// Empties the folder depth first, because RemoveDirectoryA takes only an empty one. Attributes are
// reset before each delete, as Windows refuses to delete a read-only file. Results are not
// checked, so a folder that is not there is passed over quietly.
void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // In a do-while loop, continue goes to the FindNextFileA condition, so the search
            // still advances. Without this skip the recursion would enter "." again and again.
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            // This word was taken by the search before the attributes were reset.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                ::DeleteFileA(path.c_str());
            }
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(folder.c_str());
}

// One of the program's own controls, a hidden window of this thread.
class Control {
public:
    // A popup window needs no parent, and without WS_VISIBLE it stays off the screen. A failed
    // creation leaves window_ null, which the destructor accepts.
    Control(const char* className, DWORD style)
        : window_(::CreateWindowExA(0, className, "", WS_POPUP | style, 0, 0, 300, 200,
                                    nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr)) {}
    ~Control() { if (window_) ::DestroyWindow(window_); }
    // Lets the helper functions below return a Control by value. The source is set to null so that
    // the window has one owner and is destroyed once; copying is deleted for the same reason.
    Control(Control&& other) noexcept : window_(other.window_) { other.window_ = nullptr; }
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    Control& operator=(Control&&) = delete;
    HWND get() const { return window_; }
private:
    HWND window_;
};

using Items = std::vector<std::wstring>;

// The style has no LBS_SORT, so items stay in the order they were added, which the comparisons
// below rely on.
Control ListBox(const Items& items = {}) {
    Control list("LISTBOX", 0);
    for (const std::wstring& item : items) {
        ::SendMessageW(list.get(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    return list;
}

// The combo box messages for count, text length and text take the same parameters as the list box
// ones, so ComboItems reuses this loop by passing its own three. An error count of -1 gives an
// empty result, since the loop does not start.
Items ListItems(HWND list, UINT countMessage = LB_GETCOUNT, UINT lengthMessage = LB_GETTEXTLEN,
                UINT textMessage = LB_GETTEXT) {
    Items items;
    const LRESULT count = ::SendMessageW(list, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageW(list, lengthMessage, i, 0);
        // The control writes a terminating null after the text, hence one character more than the
        // length; the resize below drops it again.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        ::SendMessageW(list, textMessage, i, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(static_cast<std::size_t>(length));
        items.push_back(text);
    }
    return items;
}

// CBS_DROPDOWN gives the control an edit field apart from its list, which the combo box test fills
// with text that is not an item. As with ListBox, no sort style is set, so the order of adding is
// kept.
Control ComboBox(const Items& items = {}) {
    Control combo("COMBOBOX", CBS_DROPDOWN);
    for (const std::wstring& item : items) {
        ::SendMessageW(combo.get(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    return combo;
}

Items ComboItems(HWND combo) {
    return ListItems(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// ES_MULTILINE makes the control treat line breaks as such, which the round trip tests need.
Control TextBox(const std::wstring& text) {
    Control box("EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN);
    ::SetWindowTextW(box.get(), text.c_str());
    return box;
}

std::wstring BoxText(HWND box) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(box)) + 1, L'\0');
    // GetWindowTextW runs before the resize, so it sees the size with room for the null and
    // returns the count without it. The extra character also makes text[0] valid when the box is
    // empty.
    text.resize(static_cast<std::size_t>(::GetWindowTextW(box, &text[0], static_cast<int>(text.size()))));
    return text;
}

// Gives each test a fresh folder and a yield counter that starts at zero, as the test framework
// builds a new fixture object for every test. The library's hooks belong to the whole process, so
// TearDown has to replace what SetUp or a derived fixture installed.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        // The process id keeps programs running at the same time apart, and the serial keeps tests
        // within one process apart: process 1234 makes folders ending in 1234_1, 1234_2 and so on.
        static int serial = 0;
        folder_ = std::string(temp) + "quenwick_files_" + std::to_string(::GetCurrentProcessId()) +
                  "_" + std::to_string(++serial);
        // The assertion also fails when the folder exists already, so a test does not start among
        // files left by an earlier run.
        ASSERT_TRUE(::CreateDirectoryA(folder_.c_str(), nullptr));
        // The lambda holds this fixture's address, so it must be replaced before the fixture is
        // destroyed; TearDown does that first.
        SetYield([this] { ++yields_; });
    }
    void TearDown() override {
        SetYield({});
        SetPlaySoundCall({});
        SetMediaCommandCall({});
        RemoveTree(folder_);
    }

    std::string AnsiPath(const std::string& name) const { return folder_ + "\\" + name; }
    // The library takes wide paths while the test's own system calls take narrow ones; both forms
    // come from the same AnsiPath so that they name the same file.
    std::wstring Path(const std::string& name) const { return FromAnsi(AnsiPath(name)); }

    // A file written by the test itself, with the given attributes.
    void MakeFile(const std::string& name, const std::string& bytes = "x", DWORD attributes = 0) {
        { std::ofstream(AnsiPath(name), std::ios::binary) << bytes; }
        // The attributes come after the stream has closed, because a read-only file could not be
        // opened for writing. Zero leaves the file with whatever the file system gave it.
        if (attributes) {
            ASSERT_TRUE(::SetFileAttributesA(AnsiPath(name).c_str(), attributes));
        }
    }
    void MakeFolder(const std::string& name) {
        ASSERT_TRUE(::CreateDirectoryA(AnsiPath(name).c_str(), nullptr));
    }
    // Binary mode keeps each "\r\n" as two bytes, so the expected strings can spell line ends out.
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::string FileBytes(const std::string& name) const {
        std::ifstream in(AnsiPath(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string folder_;
    int yields_ = 0;
};

// ---- Existence and attributes ---------------------------------------------------------

class ExistenceTest : public FilesTest {
protected:
    // The base SetUp must come first, since MakeFile and MakeFolder build their paths from
    // folder_.
    void SetUp() override {
        FilesTest::SetUp();
        MakeFile("plain.txt");
        MakeFile("readonly.txt", "x", kReadOnly);
        MakeFile("hidden.txt", "x", kHidden);
        MakeFile("system.dat", "x", kSystem);
        MakeFolder("folder");
        MakeFile("folder\\inside.txt", "x", kHidden);
        // The plain file lies between two hidden ones by name, so where the folder is listed in
        // name order a pattern search has to go on past a hidden first match to find it.
        MakeFolder("mixed");
        MakeFile("mixed\\a_hidden.txt", "x", kHidden);
        MakeFile("mixed\\b_plain.txt");
        MakeFile("mixed\\c_hidden.txt", "x", kHidden);
    }
};

TEST_F(ExistenceTest, FindsPlainAndReadOnlyFilesButNotHiddenSystemOrFolders) {
    struct Case { std::string name; bool exists; };
    const Case cases[] = {
        {"plain.txt", true},
        {"readonly.txt", true},
        {"hidden.txt", false},
        {"system.dat", false},
        {"folder", false},
        {"missing.txt", false},
        // Patterns: true when any plain file matches, hidden ones passed over.
        {"*.txt", true},
        {"pla?n.txt", true},
        {"h*", false},
        {"folder\\*", false},  // ".", ".." and a hidden file
        {"mixed\\*.txt", true},
        {"mixed\\?_hidden.txt", false},
    };
    for (const Case& c : cases) EXPECT_EQ(FileExists(Path(c.name)), c.exists) << c.name;
    EXPECT_FALSE(FileExists(L""));
}

TEST_F(ExistenceTest, AttributeWordHoldsReadOnlyAndArchiveOnlyForFilesThatExist) {
    // The archive bit is masked out because the file system decides it: a plain file may give 0 or
    // 32.
    EXPECT_EQ(FileAttributes(Path("plain.txt")) & ~kArchive, 0u);
    const std::uint16_t readOnly = FileAttributes(Path("readonly.txt"));
    EXPECT_TRUE(readOnly == 1 || readOnly == 33) << readOnly;
    // These give 0 just as a plain file without the archive bit does, so a zero word does not tell
    // whether the file exists.
    for (const char* name : {"hidden.txt", "system.dat", "folder", "missing.txt"}) {
        EXPECT_EQ(FileAttributes(Path(name)), 0) << name;
    }
    EXPECT_EQ(FileAttributes(L""), 0);
    // A pattern names no one file: 0, not the all-ones word of a failed read.
    EXPECT_TRUE(FileExists(Path("read*.txt")));
    EXPECT_EQ(FileAttributes(Path("read*.txt")), 0);
}

// Setting replaces and does not add: a read-only file made hidden ends with 2, not 3. The setters
// also pass over files that FileExists denies, so hiding is one way: SetFileNormal cannot bring a
// hidden file back.
TEST_F(ExistenceTest, SettersReplaceTheWholeWordOfFilesThatExist) {
    struct Case {
        const char* name;
        DWORD before;
        void (*set)(const std::wstring&);
        DWORD after;
        bool existsAfter;
    };
    const Case cases[] = {
        {"ro_to_hidden", kReadOnly, SetFileHidden, kHidden, false},
        {"plain_to_ro", 0, SetFileReadOnly, kReadOnly, true},
        {"ro_to_normal", kReadOnly, SetFileNormal, 0, true},
        {"hidden_stays", kHidden, SetFileNormal, kHidden, false},
        {"system_stays", kSystem, SetFileReadOnly, kSystem, false},
    };
    for (const Case& c : cases) {
        MakeFile(c.name, "x", c.before);
        c.set(Path(c.name));
        // Checked with the system's own call, because FileAttributes answers 0 for hidden and
        // system files and could not show these results.
        EXPECT_EQ(RawAttributes(AnsiPath(c.name)), c.after) << c.name;
        EXPECT_EQ(FileExists(Path(c.name)), c.existsAfter) << c.name;
    }

    // Read-only does not hide a file from the existence test, so this change, unlike hiding, can
    // be undone.
    SetFileReadOnly(Path("plain.txt"));
    SetFileNormal(Path("plain.txt"));
    EXPECT_EQ(RawAttributes(AnsiPath("plain.txt")), 0u);
    EXPECT_EQ(FileAttributes(Path("plain.txt")) & ~kArchive, 0u);

    // A pattern changes no file, not even the one that matched.
    SetFileHidden(Path("plai*.txt"));
    EXPECT_EQ(RawAttributes(AnsiPath("plain.txt")), 0u);
    SetFileHidden(L"");
}

// ---- Text box files -----------------------------------------------------------------

TEST_F(FilesTest, TextBoxRoundTripAddsOneLineBreakEachTime) {
    const std::wstring text = L"first line\r\nsecond line, caf\u00e9";
    Control box = TextBox(text);
    SaveTextBox(box.get(), Path("box.txt"));
    // Saving adds one line break after the text. The expected bytes go through ToAnsi so that the
    // accented letter matches whatever code page the machine uses.
    EXPECT_EQ(FileBytes("box.txt"), ToAnsi(text) + "\r\n");

    Control loaded = TextBox(L"old text");
    LoadTextBox(loaded.get(), Path("box.txt"));
    // Loading replaces the old text and keeps the added break as part of the new one, so a second
    // save and load ends with two breaks.
    EXPECT_EQ(BoxText(loaded.get()), text + L"\r\n");

    SaveTextBox(loaded.get(), Path("box.txt"));
    LoadTextBox(loaded.get(), Path("box.txt"));
    EXPECT_EQ(BoxText(loaded.get()), text + L"\r\n\r\n");
    // Text box files are handled without yielding, unlike the list loads, which yield once for
    // each field.
    EXPECT_EQ(yields_, 0);
}

TEST_F(FilesTest, TextBoxFromAFileThatCannotBeOpenedBecomesEmpty) {
    Control box = TextBox(L"old text");
    // A failed load still clears the box: the old text does not survive it.
    LoadTextBox(box.get(), Path("missing.txt"));
    EXPECT_EQ(BoxText(box.get()), L"");

    // A folder can be opened neither for writing nor for reading: nothing happens to it.
    MakeFolder("taken");
    SetWindowTextW(box.get(), L"new text");
    SaveTextBox(box.get(), Path("taken"));
    LoadTextBox(box.get(), Path("taken"));
    EXPECT_EQ(BoxText(box.get()), L"");
    EXPECT_NE(::GetFileAttributesA(AnsiPath("taken").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST_F(FilesTest, ABoxGoneLeavesItsFileAsItWas) {
    Control box = TextBox(L"kept");
    SaveTextBox(box.get(), Path("kept.txt"));
    const HWND gone = box.get();
    ::DestroyWindow(gone);
    SaveTextBox(gone, Path("kept.txt"));
    EXPECT_EQ(FileBytes("kept.txt"), "kept\r\n");
}

TEST_F(FilesTest, FileIsClosedWhenEachOperationReturns) {
    Control box = TextBox(L"text");
    Control list = ListBox({L"a"});
    SaveTextBox(box.get(), Path("t.txt"));
    LoadTextBox(box.get(), Path("t.txt"));
    SaveListBox(Path("l.txt"), list.get());
    LoadListBox(Path("l.txt"), list.get());
    // Nobody holds the files any more: each opens for exclusive use and deletes.
    for (const char* name : {"t.txt", "l.txt"}) {
        // Share mode 0 makes the open fail while another handle to the file exists, so a handle
        // left open by the library shows here.
        HANDLE file = ::CreateFileA(AnsiPath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << name;
        if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
        EXPECT_TRUE(::DeleteFileA(AnsiPath(name).c_str())) << name;
    }
}

// ---- List files ---------------------------------------------------------------------

TEST_F(FilesTest, ListRoundTripAddsAfterTheItemsThereWithOneYieldEach) {
    Control saved = ListBox({L"a", L"b", L"caf\u00e9"});
    SaveListBox(Path("list.txt"), saved.get());
    EXPECT_EQ(FileBytes("list.txt"), "a\r\nb\r\n" + ToAnsi(L"caf\u00e9") + "\r\n");

    Control loaded = ListBox({L"already"});
    // Taken before the load and compared after it: the three yields must reach the hook without
    // raising the count of wait passes.
    const std::uint64_t waitPasses = WaitPassCount();
    LoadListBox(Path("list.txt"), loaded.get());
    EXPECT_EQ(ListItems(loaded.get()), (Items{L"already", L"a", L"b", L"caf\u00e9"}));
    EXPECT_EQ(yields_, 3);
    EXPECT_EQ(WaitPassCount(), waitPasses);  // cheap yields, not a wait's sleeping passes
}

TEST_F(FilesTest, ListItemsLoseWhatTheFieldsCannotHold) {
    Control saved = ListBox({L"one, two", L"   padded", L"\"quoted\" text", L"\ttab",
                             L"", L"trailing  "});
    // Saving writes items as they are, with no quoting or escaping, so what a field cannot hold is
    // lost on loading and not here.
    SaveListBox(Path("list.txt"), saved.get());
    EXPECT_EQ(FileBytes("list.txt"),
              "one, two\r\n   padded\r\n\"quoted\" text\r\n\ttab\r\n\r\ntrailing  \r\n");

    Control loaded = ListBox();
    LoadListBox(Path("list.txt"), loaded.get());
    // Six items come back as seven. The comma splits "one, two" and the space after it is skipped,
    // as are the leading spaces of "   padded". Quotes at the start are removed and the text after
    // them joined on. The tab, the empty item and the trailing spaces survive.
    EXPECT_EQ(ListItems(loaded.get()),
              (Items{L"one", L"two", L"padded", L"quoted text", L"\ttab", L"", L"trailing  "}));
    EXPECT_EQ(yields_, 7);
}

TEST_F(FilesTest, EmptyListGivesEmptyFileAndEmptyOrMissingFileAddsNothing) {
    Control empty = ListBox();
    // The file starts with contents, so the empty result shows that saving an empty list cuts the
    // old file down; FileBytes alone could not tell an empty file from a missing one.
    MakeFile("list.txt", "old contents\r\n");
    SaveListBox(Path("list.txt"), empty.get());
    EXPECT_EQ(FileBytes("list.txt"), "");

    Control list = ListBox({L"kept"});
    LoadListBox(Path("list.txt"), list.get());
    LoadListBox(Path("missing.txt"), list.get());
    LoadComboBox(Path("missing.txt"), list.get());
    LoadListPair(Path("missing.txt"), list.get(), list.get());
    EXPECT_EQ(ListItems(list.get()), Items{L"kept"});
    EXPECT_EQ(yields_, 0);
}

TEST_F(FilesTest, ComboBoxListRoundTrip) {
    Control saved = ComboBox({L"red", L"green"});
    ::SetWindowTextW(saved.get(), L"typed, not listed");
    // Saves the list items and leaves out the text typed into the edit field.
    SaveComboBox(Path("combo.txt"), saved.get());
    EXPECT_EQ(FileBytes("combo.txt"), "red\r\ngreen\r\n");

    Control loaded = ComboBox({L"blue"});
    LoadComboBox(Path("combo.txt"), loaded.get());
    EXPECT_EQ(ComboItems(loaded.get()), (Items{L"blue", L"red", L"green"}));
    EXPECT_EQ(yields_, 2);
}

// ---- List pair files ----------------------------------------------------------------

TEST_F(FilesTest, ListPairWritesOneLinePerFirstItemAndLoadsShortSecondAsEmpty) {
    Control first = ListBox({L"a", L"b", L"c"});
    Control second = ListBox({L"1"});
    SaveListPair(Path("pair.txt"), first.get(), second.get());
    // The first list sets the number of lines. Where the second runs out, the star is still
    // written with nothing after it; where the second is longer, its extra items are dropped, as
    // in "x*1" below.
    EXPECT_EQ(FileBytes("pair.txt"), "a*1\r\nb*\r\nc*\r\n");

    Control longer = ListBox({L"1", L"2", L"3", L"4"});
    Control shorter = ListBox({L"x"});
    SaveListPair(Path("short.txt"), shorter.get(), longer.get());
    EXPECT_EQ(FileBytes("short.txt"), "x*1\r\n");

    Control firstLoaded = ListBox({L"kept"});
    Control secondLoaded = ListBox();
    LoadListPair(Path("pair.txt"), firstLoaded.get(), secondLoaded.get());
    EXPECT_EQ(ListItems(firstLoaded.get()), (Items{L"kept", L"a", L"b", L"c"}));
    EXPECT_EQ(ListItems(secondLoaded.get()), (Items{L"1", L"", L""}));
    // One yield for each field, not for each item added: three fields put six items into the two
    // lists.
    EXPECT_EQ(yields_, 3);
}

TEST_F(FilesTest, ListPairSplitsEachFieldAtItsFirstStar) {
    // Fields are cut at commas before stars are looked for, so the last line is two pairs. A field
    // without a star goes to the second list with an empty first item, and later stars stay in the
    // second part: "name*a*b" gives "name" and "a*b".
    MakeFile("pair.txt", "name*a*b\r\nno star\r\n*only second\r\nleft,x*y\r\n");
    Control first = ListBox();
    Control second = ListBox();
    LoadListPair(Path("pair.txt"), first.get(), second.get());
    EXPECT_EQ(ListItems(first.get()), (Items{L"name", L"", L"", L"", L"x"}));
    EXPECT_EQ(ListItems(second.get()), (Items{L"a*b", L"no star", L"only second", L"left", L"y"}));
    // Four lines give five fields, because the last line holds two.
    EXPECT_EQ(yields_, 5);
}

// An empty first item makes the whole text empty even if others follow, while a later empty item
// still shows as "()". An empty result therefore does not mean an empty list.
TEST(ListBoxText, JoinsItemsInParenthesesUnlessTheFirstIsEmpty) {
    struct Case { Items items; std::wstring text; };
    const Case cases[] = {
        {{}, L""},
        {{L"", L"b"}, L""},
        {{L"a"}, L"(a)"},
        {{L"a", L"b"}, L"(a), (b)"},
        {{L"a", L"", L"c"}, L"(a), (), (c)"},
    };
    for (const Case& c : cases) {
        Control list = ListBox(c.items);
        EXPECT_EQ(ListBoxText(list.get()), c.text) << ::testing::PrintToString(c.items);
    }
    EXPECT_EQ(ListBoxText(nullptr), L"");
}

// ---- INI settings -------------------------------------------------------------------

TEST_F(FilesTest, IniValueReadsBackWhateverTheCaseOfTheKey) {
    WriteIniValue(L"Colors", L"Background", L"dark blue", Path("settings.ini"));
    // The key is stored in capitals, but Windows ignores case when it looks up sections and keys,
    // so each spelling below finds it.
    EXPECT_NE(FileBytes("settings.ini").find("BACKGROUND=dark blue"), std::string::npos);
    for (const wchar_t* key : {L"Background", L"BACKGROUND", L"background", L"bAcKgRoUnD"}) {
        EXPECT_EQ(ReadIniValue(L"colors", key, Path("settings.ini")), L"dark blue") << key;
    }
    // A missing key, section or file all read as an empty string, so the result does not tell them
    // apart.
    EXPECT_EQ(ReadIniValue(L"Colors", L"Foreground", Path("settings.ini")), L"");
    EXPECT_EQ(ReadIniValue(L"Sizes", L"Background", Path("settings.ini")), L"");
    EXPECT_EQ(ReadIniValue(L"Colors", L"Background", Path("missing.ini")), L"");
}

TEST_F(FilesTest, IniValueIsCutTo749Characters) {
    std::wstring value;
    // The repeating alphabet makes a shifted result differ from the expected one, which a run of
    // one letter would not.
    for (int i = 0; i < 800; ++i) value += static_cast<wchar_t>(L'a' + i % 26);
    WriteIniValue(L"s", L"k", value, Path("long.ini"));
    EXPECT_EQ(ReadIniValue(L"s", L"k", Path("long.ini")), value.substr(0, 749));
    // A value of exactly 749 characters comes back whole, which pins the limit from the other
    // side.
    WriteIniValue(L"s", L"k", value.substr(0, 749), Path("long.ini"));
    EXPECT_EQ(ReadIniValue(L"s", L"k", Path("long.ini")), value.substr(0, 749));
}

TEST_F(FilesTest, IniWriteWithALineBreakIsRefusedAndAddsNoKey) {
    WriteIniValue(L"s", L"name", L"before", Path("s.ini"));
    // Written as it stands, the value would end its line and put ADMIN=1 on a line of its own. The
    // next two calls try the same through the key, with a bare "\n", and through the section name.
    WriteIniValue(L"s", L"name", L"x\r\nADMIN=1", Path("s.ini"));
    WriteIniValue(L"s", L"name\nADMIN", L"1", Path("s.ini"));
    WriteIniValue(L"s]\r\n[t", L"admin", L"1", Path("s.ini"));
    // A refused write leaves the earlier value in place and does not clear it.
    EXPECT_EQ(ReadIniValue(L"s", L"name", Path("s.ini")), L"before");
    EXPECT_EQ(ReadIniValue(L"s", L"admin", Path("s.ini")), L"");
    EXPECT_EQ(ReadIniValue(L"t", L"admin", Path("s.ini")), L"");
}

// ---- The program's own controls are read whole -------------------------------------

// The cap on texts read from the client is for other programs' windows: a text box of
// 3 MB and items of over 1 MB of the program's own come back from their files whole.
TEST_F(FilesTest, LargeTextBoxAndListItemsRoundTripWhole) {
    std::wstring text;
    while (text.size() < 3u * 1024 * 1024) text += L"line " + std::to_wstring(text.size()) + L"\r\n";
    Control box = TextBox(L"");
    ::SendMessageW(box.get(), EM_SETLIMITTEXT, 0, 0);
    ::SetWindowTextW(box.get(), text.c_str());
    ASSERT_EQ(BoxText(box.get()).size(), text.size());
    SaveTextBox(box.get(), Path("big.txt"));
    EXPECT_EQ(FileBytes("big.txt").size(), text.size() + 2);
    Control loaded = TextBox(L"");
    ::SendMessageW(loaded.get(), EM_SETLIMITTEXT, 0, 0);
    LoadTextBox(loaded.get(), Path("big.txt"));
    EXPECT_TRUE(BoxText(loaded.get()) == text + L"\r\n");

    const std::wstring huge(1024 * 1024 + 17, L'y');
    const Items items{huge, L"short", huge + L"z"};
    Control list = ListBox(items);
    SaveListBox(Path("big-list.txt"), list.get());
    Control back = ListBox();
    LoadListBox(Path("big-list.txt"), back.get());
    EXPECT_TRUE(ListItems(back.get()) == items);
    EXPECT_EQ(ListItemText(list.get(), 0).value.size(), huge.size());
}

// ---- Arguments the system calls cannot take -----------------------------------------
// Each file and INI operation is handed paths, sections, keys and values longer than
// the ANSI calls take, in a child process of its own (this program again, one case), so
// a crash shows as the child's status rather than ending the run; each gives its empty
// or failed result and returns.

namespace {

// The result is exactly the given number of characters long, drive prefix included: 260 gives
// "C:\" and 257 letters. The argument must be at least 3, or the unsigned subtraction wraps round.
std::wstring LongPath(std::size_t characters) {
    return L"C:\\" + std::wstring(characters - 3, L'a');
}

// The texts an argument is tried with: the system's own limit of 32,767, one past the
// ANSI path limit, and 1 MB.
const std::vector<std::wstring>& HostileTexts() {
    // MAX_PATH is 260 and counts the terminating null, so the longest path that fits has 259
    // characters and this one is just too long.
    static const std::vector<std::wstring> texts{LongPath(32767), LongPath(MAX_PATH), LongPath(1 << 20)};
    return texts;
}

struct HostileCase {
    const char* name;
    std::function<void(const std::wstring& text)> run;  // EXPECTs on the result
};

// The position in this list is the number the parent hands to the child. Both are the same
// program, so cases can be added or moved without further changes.
const std::vector<HostileCase>& HostileCases() {
    static const std::vector<HostileCase> cases{
        {"FileExists", [](const std::wstring& t) { EXPECT_FALSE(FileExists(t)); }},
        {"FileAttributes", [](const std::wstring& t) { EXPECT_EQ(FileAttributes(t), 0); }},
        {"SetFile...", [](const std::wstring& t) { SetFileNormal(t); SetFileHidden(t); SetFileReadOnly(t); }},
        {"SaveTextBox", [](const std::wstring& t) { Control box = TextBox(L"x"); SaveTextBox(box.get(), t); }},
        {"LoadTextBox", [](const std::wstring& t) {
             Control box = TextBox(L"x");
             LoadTextBox(box.get(), t);
             EXPECT_EQ(BoxText(box.get()), L"");
         }},
        {"Save and load lists", [](const std::wstring& t) {
             // One list serves for both saving and loading: if a save had worked, the load after
             // it would add items, and the check for a lone "a" would fail.
             Control list = ListBox({L"a"});
             Control combo = ComboBox({L"b"});
             SaveListBox(t, list.get());
             SaveComboBox(t, combo.get());
             SaveListPair(t, list.get(), list.get());
             LoadListBox(t, list.get());
             LoadComboBox(t, combo.get());
             LoadListPair(t, list.get(), list.get());
             EXPECT_EQ(ListItems(list.get()), Items{L"a"});
         }},
        {"ReadIniValue", [](const std::wstring& t) {
             EXPECT_EQ(ReadIniValue(t, L"k", L"C:\\q.ini"), L"");
             EXPECT_EQ(ReadIniValue(L"s", t, L"C:\\q.ini"), L"");
             EXPECT_EQ(ReadIniValue(L"s", L"k", t), L"");
             EXPECT_EQ(ReadIniValue(t, t, t), L"");
         }},
        {"WriteIniValue", [](const std::wstring& t) {
             char temp[MAX_PATH];
             ::GetTempPathA(MAX_PATH, temp);
             // The child's own process id is in the name, so the file is not shared with another
             // run.
             const std::wstring ini = FromAnsi(std::string(temp) + "quenwick_hostile_" +
                                               std::to_string(::GetCurrentProcessId()) + ".ini");
             // The long text takes the place of the section, the key and the path in turn, then of
             // all of them at once. The key "k" in section "s" must still be absent afterwards.
             WriteIniValue(t, L"k", L"v", ini);
             WriteIniValue(L"s", t, L"v", ini);
             WriteIniValue(L"s", L"k", L"v", t);
             WriteIniValue(t, t, t, t);
             EXPECT_EQ(ReadIniValue(L"s", L"k", ini), L"");  // nothing was written
             // A value within its bound is written (and read back cut); a longer one is not.
             WriteIniValue(L"s", L"k", t, ini);
             // The value's length decides the result. Within the bound, a text of 32,767
             // characters would read back as its first 749, while one of 260 is shorter than the
             // cut and would come back whole.
             EXPECT_EQ(ReadIniValue(L"s", L"k", ini), t.size() <= kMaxIniValueBytes ? t.substr(0, 749) : L"");
             ::DeleteFileW(ini.c_str());
         }},
        {"Sounds", [](const std::wstring& t) { PlaySoundFile(t); PlayMediaFile(t); StopMediaFile(t); }},
    };
    return cases;
}

constexpr const char* kHostileCaseVariable = "QUENWICK_HOSTILE_CASE";

}  // namespace

// The child's side: runs the one case named in the environment (skipped otherwise).
TEST(HostileArgumentChild, RunsOneCase) {
    // The variable is inherited from the parent process. In an ordinary run it is not set, and the
    // test skips itself.
    const char* which = std::getenv(kHostileCaseVariable);
    if (!which) GTEST_SKIP() << "run by HostileArguments as a child process";
    // An index outside the list makes at() throw, which the framework reports as a failure.
    const HostileCase& c = HostileCases().at(static_cast<std::size_t>(std::atoi(which)));
    for (const std::wstring& text : HostileTexts()) c.run(text);
}

TEST(HostileArguments, EveryFileAndIniOperationReturnsItsEmptyResult) {
    // The variable is set anew before each child starts and removed after the loop, so children
    // started later do not pick up a case by accident.
    for (std::size_t i = 0; i < HostileCases().size(); ++i) {
        ::SetEnvironmentVariableA(kHostileCaseVariable, std::to_string(i).c_str());
        // The filter must match the child test's name exactly and change with it: a filter that
        // selects no test normally ends with status 0, just as a pass does.
        const int status = testprogram::RunToEnd("files_test.exe",
                                                 "--gtest_filter=HostileArgumentChild.RunsOneCase");
        // A failed EXPECT in the child gives a status other than 0 as well, so this covers wrong
        // results and not only crashes.
        EXPECT_EQ(status, 0) << HostileCases()[i].name << ": the child ended with status " << status;
    }
    ::SetEnvironmentVariableA(kHostileCaseVariable, nullptr);
}

// ---- Sounds ---------------------------------------------------------------------------

class SoundTest : public FilesTest {
protected:
    // Both hooks write into one list, so a test can check the order across the two kinds of call.
    // No sound is played; the base TearDown replaces the hooks before calls_ is destroyed.
    void SetUp() override {
        FilesTest::SetUp();
        SetPlaySoundCall([this](const std::string& path, unsigned flags) {
            calls_.push_back("sound " + path + " flags " + std::to_string(flags));
        });
        SetMediaCommandCall([this](const std::string& command) { calls_.push_back(command); });
    }
    std::vector<std::string> calls_;
};

TEST_F(SoundTest, FileThatFailsTheExistenceTestMakesNoCall) {
    MakeFile("hidden.wav", "x", kHidden);
    MakeFolder("folder.wav");
    // Each path fails the existence test for a different reason: empty, missing, hidden, or a
    // folder.
    for (const std::wstring& path : {std::wstring(), Path("missing.wav"), Path("hidden.wav"),
                                     Path("folder.wav")}) {
        PlaySoundFile(path);
        PlayMediaFile(path);
        StopMediaFile(path);
    }
    EXPECT_TRUE(calls_.empty()) << ::testing::PrintToString(calls_);
}

TEST_F(SoundTest, ExistingFileIsPlayedInTheBackgroundWithItsPathQuoted) {
    MakeFile("a tune.wav");
    const std::string path = AnsiPath("a tune.wav");
    PlaySoundFile(Path("a tune.wav"));
    PlayMediaFile(Path("a tune.wav"));
    StopMediaFile(Path("a tune.wav"));
    // Flags 3 are SND_ASYNC (1) and SND_NODEFAULT (2): the call returns at once, and Windows plays
    // no default sound in place of a file it cannot play. The sound call gets the bare path; the
    // media commands need quotes because the path has a space.
    EXPECT_EQ(calls_, (std::vector<std::string>{"sound " + path + " flags 3",
                                                "play \"" + path + "\"",
                                                "stop \"" + path + "\""}));
}

// A wave file of silence, a tenth of a second (or the seconds asked for).
std::string SilentWave(std::uint32_t seconds = 0) {
    const std::uint32_t rate = 8000, samples = seconds ? rate * seconds : 800;
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + samples) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate) + u16(1) + u16(8) + "data" + u32(samples) + std::string(samples, char(128));
}

TEST_F(FilesTest, RealSoundCallsReturnWithoutWaitingForTheSound) {
    // Ten seconds of silence: the calls return while it still plays.
    MakeFile("silence.wav", SilentWave(10));
    PlaySoundFile(Path("silence.wav"));
    // The wave still plays once the call has returned: a sound asked not to stop one
    // playing is refused (the test's own call).
    EXPECT_FALSE(::sndPlaySoundA(AnsiPath("silence.wav").c_str(), SND_ASYNC | SND_NODEFAULT | SND_NOSTOP));
    ::sndPlaySoundA(nullptr, 0);  // the test's own: stops it, and lets go of the file
    PlayMediaFile(Path("silence.wav"));
    // The play returned and left its device open for the stop (no "wait" ran it to its end
    // and closed it): the device answers for its state.
    char mode[64] = {};
    EXPECT_EQ(::mciSendStringA(("status " + AnsiPath("silence.wav") + " mode").c_str(), mode, sizeof mode, nullptr), 0u);
    StopMediaFile(Path("silence.wav"));
    StopMediaFile(Path("never played.wav"));
    ::mciSendStringA(("close \"" + AnsiPath("silence.wav") + "\"").c_str(), nullptr, 0, nullptr);
}

}  // namespace
