// io.h — bytes written to a file or a pipe whole.
#pragma once
#include "base/handles.h"

#include <cstddef>
#include <string>

namespace quenwick {

// Writes every byte, in pieces a DWORD can count, going on after a short write; false
// at the first write that fails or writes nothing (what was written stays written).
bool WriteAll(HANDLE handle, const char* data, std::size_t size);
inline bool WriteAll(HANDLE handle, const std::string& bytes) {
    return WriteAll(handle, bytes.data(), bytes.size());
}

}  // namespace quenwick
