// Drives and directories (INT 21h/0Eh, 19h, 39h-3Bh, 47h, 60h), free space (36h) and
// disk reset (0Dh).
#include <cstring>

#include "interface/dos/vocabulary.h"
#include "real_dos/dos/internal.h"

namespace dos {

namespace {

using detail::Regs;

int directory_call(std::string_view path, uint16_t ax) {
    return detail::with_critical(false, [&] {
        if (!detail::put_path(path, detail::kPathOffset)) return static_cast<int>(E_PATH_NOT_FOUND);
        Regs r;
        r.eax = ax;
        r.ds = real_dos::transfer_segment();
        r.edx = detail::kPathOffset;
        return detail::call(r);
    });
}

std::string asciiz(uint32_t offset, size_t limit) {
    const char* s = reinterpret_cast<const char*>(real_dos::transfer() + offset);
    return std::string(s, strnlen(s, limit));
}

}  // namespace

int get_current_drive() {
    Regs r;
    r.eax = 0x1900;
    detail::call(r);
    return r.al();
}

int select_drive(int drive) {
    Regs r;
    r.eax = 0x0E00;
    r.edx = static_cast<uint32_t>(drive) & 0xFF;
    detail::call(r);
    return r.al();
}

int get_current_directory(int drive_1based, std::string& out) {
    const int rc = detail::with_critical(false, [&] {
        Regs r;
        r.eax = 0x4700;
        r.edx = static_cast<uint32_t>(drive_1based) & 0xFF;
        r.ds = real_dos::transfer_segment();
        r.esi = detail::kPathOffset;
        return detail::call(r);
    });
    if (rc == OK) out = asciiz(detail::kPathOffset, 64);
    return rc;
}

int change_directory(std::string_view path) { return directory_call(path, 0x3B00); }
int make_directory(std::string_view path) { return directory_call(path, 0x3900); }
int remove_directory(std::string_view path) { return directory_call(path, 0x3A00); }

int truename(std::string_view path, std::string& out) {
    const int rc = detail::with_critical(false, [&] {
        if (!detail::put_path(path, detail::kPathOffset)) return static_cast<int>(E_PATH_NOT_FOUND);
        Regs r;
        r.eax = 0x6000;
        r.ds = r.es = real_dos::transfer_segment();
        r.esi = detail::kPathOffset;
        r.edi = detail::kSecondPathOffset;
        return detail::call(r);
    });
    if (rc) return rc;
    std::string full = asciiz(detail::kSecondPathOffset, 128);
    if (full.size() > kMaxPath) return E_PATH_NOT_FOUND;
    out = std::move(full);
    return OK;
}

int get_free_space(int drive_1based, DiskSpace& space) {
    Regs r;
    const int rc = detail::with_critical(false, [&] {
        r = Regs{};
        r.eax = 0x3600;
        r.edx = static_cast<uint32_t>(drive_1based) & 0xFF;
        detail::call(r);
        return r.ax() == 0xFFFF ? static_cast<int>(E_INVALID_DRIVE) : static_cast<int>(OK);
    });
    if (rc) return rc;
    space.sectors_per_cluster = r.ax();
    space.free_clusters = r.bx();
    space.bytes_per_sector = r.cx();
    space.total_clusters = r.dx();
    return OK;
}

void disk_reset() {
    Regs r;
    r.eax = 0x0D00;
    detail::call(r);
}

}  // namespace dos
