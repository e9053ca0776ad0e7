// io.cpp — through WriteFile.
#include "base/io.h"

#include <algorithm>

namespace quenwick {

// Loops over WriteFile, moving on by the count each call reports; a size of 0 succeeds without a
// call.
bool WriteAll(HANDLE handle, const char* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size - done, std::size_t{1} << 20));
        DWORD written = 0;
        // Zero bytes written would leave `done` unmoved and the loop endless.
        if (!::WriteFile(handle, data + done, piece, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

}  // namespace quenwick
