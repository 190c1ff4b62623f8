// Files (INT 21h/3Ch-46h, 56h, 57h, 5Bh, 4400h): paths and data through the transfer
// buffer, reads and writes in pieces of its size.
#include <cstring>

#include "real_dos/dos/internal.h"

namespace dos {

namespace {

using detail::Regs;

// A path service: AH (and AL) in `ax`, the path at DS:DX.
int path_call(std::string_view path, uint16_t ax, Regs& r, bool ignorable) {
    return detail::with_critical(ignorable, [&] {
        if (!detail::put_path(path, detail::kPathOffset)) return static_cast<int>(E_PATH_NOT_FOUND);
        const uint32_t cx = r.ecx;
        r = Regs{};
        r.eax = ax;
        r.ecx = cx;
        r.ds = real_dos::transfer_segment();
        r.edx = detail::kPathOffset;
        return detail::call(r);
    });
}

int open_call(std::string_view path, uint16_t ax, uint16_t cx, int& handle) {
    handle = -1;
    Regs r;
    r.ecx = cx;
    const int rc = path_call(path, ax, r, false);
    if (rc == OK) handle = r.ax();
    return rc;
}

constexpr uint32_t kPiece = real_dos::kTransferSize - detail::kDataOffset;

}  // namespace

int open(std::string_view path, uint8_t mode, int& handle) {
    return open_call(path, 0x3D00u | mode, 0, handle);
}

int create(std::string_view path, uint8_t attr, int& handle) { return open_call(path, 0x3C00, attr, handle); }

int create_new(std::string_view path, uint8_t attr, int& handle) {
    return open_call(path, 0x5B00, attr, handle);
}

int close(int handle) {
    Regs r;
    r.eax = 0x3E00;
    r.ebx = static_cast<uint32_t>(handle);
    return detail::with_critical(false, [&] { return detail::call(r); });
}

int read(int handle, void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    while (done < count) {
        const uint32_t n = count - done < kPiece ? count - done : kPiece;
        Regs r;
        const int rc = detail::with_critical(false, [&] {
            r = Regs{};
            r.eax = 0x3F00;
            r.ebx = static_cast<uint32_t>(handle);
            r.ecx = n;
            r.ds = real_dos::transfer_segment();
            r.edx = detail::kDataOffset;
            return detail::call(r);
        });
        if (rc) return rc;
        std::memcpy(static_cast<uint8_t*>(buffer) + done, real_dos::transfer() + detail::kDataOffset, r.ax());
        done += r.ax();
        if (r.ax() < n) break;  // end of file, or a line from the console
    }
    return OK;
}

int write(int handle, const void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    do {
        const uint32_t n = count - done < kPiece ? count - done : kPiece;
        Regs r;
        const int rc = detail::with_critical(true, [&] {
            std::memcpy(real_dos::transfer() + detail::kDataOffset,
                        static_cast<const uint8_t*>(buffer) + done, n);
            r = Regs{};
            r.eax = 0x4000;
            r.ebx = static_cast<uint32_t>(handle);
            r.ecx = n;
            r.ds = real_dos::transfer_segment();
            r.edx = detail::kDataOffset;
            const int error = detail::call(r);
            return error;
        });
        if (rc) return rc;
        // An ignored critical error leaves AX as DOS left it: count the piece as written.
        const uint32_t written = r.carry() ? n : r.ax();
        done += written;
        if (written < n) return E_DISK_FULL;
    } while (done < count);
    return OK;
}

int seek(int handle, int32_t offset, uint8_t whence, uint32_t& position) {
    Regs r;
    r.eax = 0x4200u | whence;
    r.ebx = static_cast<uint32_t>(handle);
    r.ecx = static_cast<uint32_t>(offset) >> 16;
    r.edx = static_cast<uint32_t>(offset) & 0xFFFF;
    const int rc = detail::call(r);
    if (rc == OK) position = static_cast<uint32_t>(r.dx()) << 16 | r.ax();
    return rc;
}

int get_file_time(int handle, uint16_t& time, uint16_t& date) {
    Regs r;
    r.eax = 0x5700;
    r.ebx = static_cast<uint32_t>(handle);
    const int rc = detail::call(r);
    if (rc == OK) {
        time = r.cx();
        date = r.dx();
    }
    return rc;
}

int set_file_time(int handle, uint16_t time, uint16_t date) {
    Regs r;
    r.eax = 0x5701;
    r.ebx = static_cast<uint32_t>(handle);
    r.ecx = time;
    r.edx = date;
    return detail::call(r);
}

bool is_device(int handle) {
    Regs r;
    r.eax = 0x4400;
    r.ebx = static_cast<uint32_t>(handle);
    return detail::call(r) == OK && (r.dx() & 0x80) != 0;
}

int duplicate_handle(int handle, int& copy) {
    copy = -1;
    Regs r;
    r.eax = 0x4500;
    r.ebx = static_cast<uint32_t>(handle);
    const int rc = detail::call(r);
    if (rc == OK) copy = r.ax();
    return rc;
}

int force_duplicate(int handle, int target) {
    // Closing what `target` had may write a file's last sectors: a critical error there is
    // answered as for close.
    return detail::with_critical(false, [&] {
        Regs r;
        r.eax = 0x4600;
        r.ebx = static_cast<uint32_t>(handle);
        r.ecx = static_cast<uint32_t>(target);
        return detail::call(r);
    });
}

int remove_file(std::string_view path) {
    Regs r;
    return path_call(path, 0x4100, r, true);
}

int rename(std::string_view from, std::string_view to) {
    return detail::with_critical(true, [&] {
        if (!detail::put_path(from, detail::kPathOffset) || !detail::put_path(to, detail::kSecondPathOffset))
            return static_cast<int>(E_PATH_NOT_FOUND);
        Regs r;
        r.eax = 0x5600;
        r.ds = r.es = real_dos::transfer_segment();
        r.edx = detail::kPathOffset;
        r.edi = detail::kSecondPathOffset;
        return detail::call(r);
    });
}

int get_attributes(std::string_view path, uint8_t& attr) {
    Regs r;
    const int rc = path_call(path, 0x4300, r, false);
    if (rc == OK) attr = static_cast<uint8_t>(r.cx());
    return rc;
}

int set_attributes(std::string_view path, uint8_t attr) {
    Regs r;
    r.ecx = attr;
    return path_call(path, 0x4301, r, true);
}

}  // namespace dos
