// attributes.cpp — the existence test and the attribute word of a file.
#include "files/files.h"

#include "detail.h"
#include "host/host.h"

namespace quenwick {

using namespace files_internal;

namespace {

// The flags of the attribute word that this library speaks of: read-only 1, hidden 2,
// system 4, directory 16, archive 32.
constexpr DWORD kWordFlags = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                             FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY |
                             FILE_ATTRIBUTE_ARCHIVE;

bool PassesExistenceTest(const std::string& ansiPath) {
    if (ansiPath.empty() || ansiPath.size() > kMaxPathBytes) return false;
    WIN32_FIND_DATAA found;
    UniqueFindHandle search(::FindFirstFileA(ansiPath.c_str(), &found));
    if (!search) return false;
    constexpr DWORD excluded =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    do {
        if ((found.dwFileAttributes & excluded) == 0) return true;
    } while (::FindNextFileA(search.get(), &found));
    return false;
}

// A pattern: the path holds a character that the directory search takes as a wildcard
// ("*" and "?", and the "<", ">" and '"' that Windows also matches as wildcards), after
// the "\\?\" prefix that long paths may start with.
bool IsPattern(const std::string& ansiPath) {
    const std::size_t from = ansiPath.compare(0, 4, "\\\\?\\") == 0 ? 4 : 0;
    return ansiPath.find_first_of("*?<>\"", from) != std::string::npos;
}

// Reading or setting attributes needs one file, and a pattern names none: the
// existence test may pass for it (some file matches), but its attribute word reads 0
// and the setters change nothing, rather than act on whichever file matched first.
void ReplaceAttributes(const std::wstring& path, DWORD attributes) {
    const std::string ansi = ToAnsi(path);
    if (!PassesExistenceTest(ansi) || IsPattern(ansi)) return;
    // A change the file system refuses (no access, a file in use) is not retried or
    // reported: the file keeps its attributes and the caller goes on.
    ::SetFileAttributesA(ansi.c_str(), attributes);
}

}  // namespace

std::optional<std::string> files_internal::AnsiPath(const std::wstring& path) {
    std::string ansi = ToAnsi(path);
    if (ansi.empty() || ansi.size() > kMaxPathBytes) return std::nullopt;
    return ansi;
}

bool FileExists(const std::wstring& path) { return PassesExistenceTest(ToAnsi(path)); }

std::uint16_t FileAttributes(const std::wstring& path) {
    const std::string ansi = ToAnsi(path);
    if (!PassesExistenceTest(ansi) || IsPattern(ansi)) return 0;
    const DWORD attributes = ::GetFileAttributesA(ansi.c_str());
    // A file gone since the search reads 0, not the all-ones failure value.
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    // Only the five flags of the word are passed on; the others the file system may
    // report (normal 128, not content indexed, compressed, ...) are dropped, so a file
    // with none of the five reads 0 and a read-only one 1 or 33 on every disk.
    return static_cast<std::uint16_t>(attributes & kWordFlags);
}

// The system's documented way to ask for no attributes is the "normal" flag alone (a
// word of 0 means "unchanged" to the file systems); the word read back is then 0.
void SetFileNormal(const std::wstring& path) { ReplaceAttributes(path, FILE_ATTRIBUTE_NORMAL); }

void SetFileHidden(const std::wstring& path) { ReplaceAttributes(path, FILE_ATTRIBUTE_HIDDEN); }

void SetFileReadOnly(const std::wstring& path) {
    ReplaceAttributes(path, FILE_ATTRIBUTE_READONLY);
}

}  // namespace quenwick
