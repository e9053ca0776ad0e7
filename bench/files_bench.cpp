// files_bench.cpp — a full list box saved and loaded, against writing and reading the
// same file with plain calls.
#include "bench.h"

#include "files/files.h"

#include <string>

namespace {

std::wstring TempPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

HWND HiddenList() {
    // Without LBS_SORT, LB_ADDSTRING appends, so items keep the order they were added in; without
    // WS_VISIBLE, nothing is painted while the list fills.
    return ::CreateWindowExA(0, "LISTBOX", "", WS_POPUP | LBS_NOINTEGRALHEIGHT, 0, 0, 200, 200,
                             nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
}

QUENWICK_BENCH(30, "lists", [](bench::Table& table) {
    constexpr int kItems = 32767;
    const std::wstring path = TempPath(L"quenwick_bench_list.txt");
    const std::wstring plainPath = TempPath(L"quenwick_bench_plain.txt");
    HWND full = HiddenList();
    for (int i = 0; i < kItems; ++i) {
        const std::string item = "member " + std::to_string(i);
        ::SendMessageA(full, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }

    double t0 = bench::WallSeconds();
    // This writes the file that both the timed load and the plain read below take as input, so it
    // has to come first.
    quenwick::SaveListBox(path, full);
    const double save = bench::WallSeconds() - t0;

    HWND loaded = HiddenList();
    t0 = bench::WallSeconds();
    quenwick::LoadListBox(path, loaded);
    const double load = bench::WallSeconds() - t0;
    // The count is read after the clock has stopped and goes into the row's label, so a load that
    // brings in fewer than kItems items shows in the table.
    const LRESULT count = ::SendMessageA(loaded, LB_GETCOUNT, 0, 0);

    // The same bytes with plain calls: read whole, written whole.
    std::string bytes;
    t0 = bench::WallSeconds();
    {
        // The handle's scope ends before the clock is read, so letting go of the file counts
        // towards the time. The read loop stops at the end of the file, where ReadFile succeeds
        // with zero bytes, or at a failure.
        quenwick::UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                  nullptr, OPEN_EXISTING, 0, nullptr));
        char chunk[65536];
        DWORD got = 0;
        while (::ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr) && got) bytes.append(chunk, got);
    }
    const double plainRead = bench::WallSeconds() - t0;
    t0 = bench::WallSeconds();
    {
        // CREATE_ALWAYS empties a file left by an earlier run. Nothing is flushed, so the time
        // covers handing the bytes to the system, not their reaching the disk.
        quenwick::UniqueHandle file(::CreateFileW(plainPath.c_str(), GENERIC_WRITE, 0, nullptr,
                                                  CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    const double plainWrite = bench::WallSeconds() - t0;

    // Both times are scaled from seconds to milliseconds, since Table::Add divides one by the
    // other and prints them with the same unit.
    table.Add("LoadListBox of 32,767 items (" + std::to_string(count) + " loaded)", load * 1000,
              "ms", "reading the same file with plain calls", plainRead * 1000);
    table.Add("SaveListBox of 32,767 items", save * 1000, "ms",
              "writing the same file with plain calls", plainWrite * 1000);
    ::DestroyWindow(full);
    ::DestroyWindow(loaded);
    ::DeleteFileW(path.c_str());
    ::DeleteFileW(plainPath.c_str());
});

}  // namespace
