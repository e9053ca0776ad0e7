// member_records.h — the chat member list's item data: records in this process's memory
// laid out as the client's are. The item record's 32-bit word at +24 holds the address
// of the name record, whose bytes from +6 hold the name in the ANSI code page and a
// zero. The client is a 32-bit program, so the records lie below 4 GB in every build.
#pragma once
#include "internal.h"

#include <cstdint>
#include <cstring>

namespace hostsim {

// One region for every record, reserved once for the life of the process at a fixed low
// address (the first free one of a few tried), so that a 32-bit word holds every record's
// address in the x86_64 build too. Its last 64 KB are reserved but never committed: an
// address there is garbage that no read can follow.
class MemberPool {
public:
    static constexpr std::size_t kCommitted = 1 << 20;
    static constexpr std::size_t kGuard = 1 << 16;

    static MemberPool& Get() {
        static MemberPool pool;
        return pool;
    }
    // Room for `size` bytes, 8-aligned and zeroed; nullptr when the region is full.
    unsigned char* Allocate(std::size_t size) {
        if (!base_) return nullptr;
        const std::size_t at = (used_ + 7) & ~std::size_t{7};
        if (at + size > kCommitted) return nullptr;
        used_ = at + size;
        std::memset(base_ + at, 0, size);
        return base_ + at;
    }
    void Clear() {
        if (base_) std::memset(base_, 0, used_);
        used_ = 0;
    }
    std::uint32_t Garbage() const { return Address(base_ + kCommitted + 0x100); }
    static std::uint32_t Address(const void* p) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
    }

private:
    MemberPool();
    unsigned char* base_ = nullptr;
    std::size_t used_ = 0;
};

// A member's two records; both addresses below 4 GB.
struct Member {
    std::wstring name;
    std::uint32_t item = 0;  // the item data: the item record's address, or garbage
    unsigned char* itemRecord = nullptr;
    unsigned char* nameRecord = nullptr;
    std::size_t nameRecordSize = 0;
};

constexpr std::size_t kItemRecordSize = 32;
constexpr std::size_t kNameRecordAt = 24;
constexpr std::size_t kNameAt = 6;

// A member's records for a name; a full region leaves them null (and the item data 0).
Member MakeMember(const std::wstring& name);
// A member who has left: the records say nothing any more.
void Forget(Member& m);

}  // namespace hostsim
