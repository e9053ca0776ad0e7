// The shipped quenwick.exe as Windows sees it: its manifest and version resource, read
// from the file itself, and its window as drawn at the screen's DPI (run at 96 and, in
// a second Wine prefix, at 144 DPI): the client area is 5310 × 2655 twips and both
// labels' texts fit their label.
#include "base/handles.h"
#include "responder/form1_ids.h"
#include "support/program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>


namespace {

std::string ProgramPath(const char* name) { return testprogram::ProgramDirectory() + name; }

// The version the project says it is, handed in by the build (the file's own resources
// are what is checked against it).
std::string g_expectedVersion;

struct Library {
    explicit Library(const std::string& path)
        : module(::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~Library() { if (module) ::FreeLibrary(module); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    HMODULE module;
};

TEST(Resources, ManifestDeclaresDpiAwarenessAndTheWindowsVersions) {
    Library exe(ProgramPath("quenwick.exe"));
    ASSERT_NE(exe.module, nullptr);
    HRSRC found = ::FindResourceA(exe.module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(found, nullptr) << "no RT_MANIFEST resource 1";
    const char* bytes = static_cast<const char*>(::LockResource(::LoadResource(exe.module, found)));
    const std::string manifest(bytes, ::SizeofResource(exe.module, found));
    EXPECT_NE(manifest.find("<dpiAware"), std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    // Windows 10 and 7 among the supported versions; no visual styles asked for.
    EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);
    EXPECT_NE(manifest.find("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"), std::string::npos);
    EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"" + g_expectedVersion + ".0\""), std::string::npos);
}

TEST(Resources, VersionResourceCarriesTheProjectsVersion) {
    const std::string path = ProgramPath("quenwick.exe");
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(::GetFileVersionInfoA(path.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(numbers, g_expectedVersion);
    const char* text = nullptr;
    ASSERT_TRUE(::VerQueryValueA(info.data(), "\\StringFileInfo\\040904b0\\ProductVersion",
                                 reinterpret_cast<void**>(const_cast<char**>(&text)), &length));
    EXPECT_EQ(std::string(text), g_expectedVersion);
    ASSERT_TRUE(::VerQueryValueA(info.data(), "\\StringFileInfo\\040904b0\\ProductName",
                                 reinterpret_cast<void**>(const_cast<char**>(&text)), &length));
    EXPECT_EQ(std::string(text), "Quenwick");
}

// quenwick.exe, started for the test and ended with it.
class Responder {
public:
    Responder() { program_.Start("quenwick.exe"); }
    // Closes its window and gives it a bounded while to end; the program ends it after.
    ~Responder() {
        if (window_) ::PostMessageA(window_, WM_CLOSE, 0, 0);
        if (program_.Process()) program_.WaitForExit(10000);
    }
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    // Its window once shown (it shows itself only after its layout is done).
    HWND Window() {
        for (int i = 0; i < 600 && !window_; ++i) {
            HWND w = ::FindWindowA(quenwick::kForm1Class, nullptr);
            if (w && ::IsWindowVisible(w)) window_ = w;
            else ::Sleep(50);
        }
        return window_;
    }
private:
    testprogram::Program program_;
    HWND window_ = nullptr;
};

TEST(Window, ClientAreaIsItsTwipsAndBothLabelsFit) {
    Responder responder;
    HWND form = responder.Window();
    ASSERT_NE(form, nullptr);
    quenwick::WindowDC screen(nullptr);
    const int dpiX = ::GetDeviceCaps(screen.get(), LOGPIXELSX);
    const int dpiY = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
    std::printf("screen at %d x %d DPI\n", dpiX, dpiY);
    RECT client{};
    ::GetClientRect(form, &client);
    EXPECT_EQ(client.right, ::MulDiv(5310, dpiX, 1440));
    EXPECT_EQ(client.bottom, ::MulDiv(2655, dpiY, 1440));

    // The labels' font, Arial 8.25 points at this DPI, as the window makes it.
    quenwick::UniqueFont font(::CreateFontA(-::MulDiv(825, dpiY, 7200), 0, 0, 0, FW_NORMAL, FALSE,
                                            FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                            DEFAULT_PITCH | FF_SWISS, "Arial"));
    quenwick::SelectedObject selected(screen.get(), font.get());
    for (int id : {quenwick::kLabel4Id, quenwick::kLabel5Id}) {
        HWND label = ::GetDlgItem(form, id);
        ASSERT_NE(label, nullptr);
        char text[256] = {};
        ::GetWindowTextA(label, text, sizeof text);
        SIZE extent{};
        ::GetTextExtentPoint32A(screen.get(), text, static_cast<int>(std::strlen(text)), &extent);
        RECT box{};
        ::GetClientRect(label, &box);
        EXPECT_LE(extent.cx, box.right) << text;
        EXPECT_LE(extent.cy, box.bottom) << text;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The test reads the screen as the program does: aware of its real DPI.
    ::SetProcessDPIAware();
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) g_expectedVersion = argv[1];
    return RUN_ALL_TESTS();
}
