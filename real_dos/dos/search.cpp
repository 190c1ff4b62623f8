// Find first / find next (INT 21h/4Eh, 4Fh). Each search keeps its own copy of the
// 43-byte DOS search record, so searches nest: find next puts it back in the disk
// transfer area before the call.
#include <cstring>

#include "real_dos/dos/internal.h"

namespace dos {

struct Search::Impl {
    uint8_t record[43] = {};
};

Search::Search() : impl(std::make_unique<Impl>()) {}
Search::~Search() = default;
Search::Search(Search&&) noexcept = default;
Search& Search::operator=(Search&&) noexcept = default;

namespace {

using detail::Regs;

void set_dta() {
    Regs r;
    r.eax = 0x1A00;
    r.ds = real_dos::transfer_segment();
    r.edx = detail::kDtaOffset;
    real_dos::interrupt(0x21, r);
}

void take_entry(Search& search, DirEntry& entry) {
    const uint8_t* d = real_dos::transfer() + detail::kDtaOffset;
    std::memcpy(search.impl->record, d, sizeof search.impl->record);
    entry.attr = d[0x15];
    entry.time = static_cast<uint16_t>(d[0x16] | d[0x17] << 8);
    entry.date = static_cast<uint16_t>(d[0x18] | d[0x19] << 8);
    entry.size =
        static_cast<uint32_t>(d[0x1A] | d[0x1B] << 8 | d[0x1C] << 16 | static_cast<uint32_t>(d[0x1D]) << 24);
    const char* name = reinterpret_cast<const char*>(d + 0x1E);
    entry.name.assign(name, strnlen(name, 13));
}

}  // namespace

int find_first(std::string_view pattern, uint8_t attr_mask, Search& search, DirEntry& entry) {
    if (!search.impl) search.impl = std::make_unique<Search::Impl>();
    const int rc = detail::with_critical(false, [&] {
        if (!detail::put_path(pattern, detail::kPathOffset)) return static_cast<int>(E_PATH_NOT_FOUND);
        set_dta();
        Regs r;
        r.eax = 0x4E00;
        r.ecx = attr_mask;
        r.ds = real_dos::transfer_segment();
        r.edx = detail::kPathOffset;
        return detail::call(r);
    });
    if (rc == OK) take_entry(search, entry);
    return rc;
}

int find_next(Search& search, DirEntry& entry) {
    if (!search.impl) return E_NO_MORE_FILES;
    const int rc = detail::with_critical(false, [&] {
        std::memcpy(real_dos::transfer() + detail::kDtaOffset, search.impl->record,
                    sizeof search.impl->record);
        set_dta();
        Regs r;
        r.eax = 0x4F00;
        return detail::call(r);
    });
    if (rc == OK) take_entry(search, entry);
    return rc;
}

}  // namespace dos
