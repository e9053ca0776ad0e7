// member_records.cpp — the records' region and the records of one member.
#include "member_records.h"

namespace hostsim {

MemberPool::MemberPool() {
    for (std::uintptr_t at = 0x20000000; at < 0x7F000000 && !base_; at += 0x01000000) {
        void* region = ::VirtualAlloc(reinterpret_cast<void*>(at), kCommitted + kGuard,
                                      MEM_RESERVE, PAGE_NOACCESS);
        if (!region) continue;
        if (::VirtualAlloc(region, kCommitted, MEM_COMMIT, PAGE_READWRITE)) {
            base_ = static_cast<unsigned char*>(region);
        } else {
            ::VirtualFree(region, 0, MEM_RELEASE);
        }
    }
    if (!base_) Log(L"member records: no region below 4 GB");
}

Member MakeMember(const std::wstring& name) {
    Member m;
    m.name = name;
    char ansi[512] = {};
    const int n = name.empty() ? 0
                : ::WideCharToMultiByte(CP_ACP, 0, name.data(), static_cast<int>(name.size()),
                                        ansi, sizeof ansi - 1, nullptr, nullptr);
    // The name record holds the whole name and its zero, however long, with bytes that
    // are not zero around it so a read at the wrong offset shows.
    m.nameRecordSize = kNameAt + static_cast<std::size_t>(n) + 1;
    m.nameRecord = MemberPool::Get().Allocate(m.nameRecordSize + 8);
    m.itemRecord = MemberPool::Get().Allocate(kItemRecordSize);
    if (!m.nameRecord || !m.itemRecord) return m;
    std::memset(m.nameRecord, 0x5A, kNameAt);
    std::memcpy(m.nameRecord + kNameAt, ansi, static_cast<std::size_t>(n));
    std::memset(m.nameRecord + m.nameRecordSize, 0x5A, 8);
    std::memset(m.itemRecord, 0xA5, kItemRecordSize);
    const std::uint32_t address = MemberPool::Address(m.nameRecord);
    std::memcpy(m.itemRecord + kNameRecordAt, &address, sizeof address);
    m.item = MemberPool::Address(m.itemRecord);
    return m;
}

void Forget(Member& m) {
    if (m.itemRecord) std::memset(m.itemRecord, 0, kItemRecordSize);
    if (m.nameRecord) std::memset(m.nameRecord, 0, m.nameRecordSize);
}

}  // namespace hostsim
