// The check after each archive: every member of the archive is in the product
// directory, complete and with its CRC. $TOBRIN$ ends with exit code 0 also after a
// CRC error or a member file it could not create, so its exit code alone would take
// such a copy for done.
#include <array>
#include <string>
#include <vector>

#include "libraries/lzh/crc16.h"
#include "libraries/lzh/member_header.h"
#include "interface/dos/dos.h"
#include "programs/setup/setup.h"

namespace setup {

namespace {

struct Member {
    std::string name;
    uint32_t size;
    uint16_t crc;
};

// RAII for a DOS handle.
struct DosFile {
    int handle = -1;
    ~DosFile() {
        if (handle >= 0) dos::close(handle);
    }
};

bool read_exactly(int handle, uint8_t* to, uint32_t count) {
    uint32_t done = 0;
    return dos::read(handle, to, count, done) == dos::OK && done == count;
}

// The members the archive lists, in order; false when its headers cannot be read.
bool list_members(const std::string& archive, std::vector<Member>& members) {
    DosFile f;
    if (dos::open(archive, dos::O_READ, f.handle) != dos::OK) return false;
    for (;;) {
        uint8_t size = 0;
        if (!read_exactly(f.handle, &size, 1)) return false;
        if (size == 0) return true;
        std::array<uint8_t, 256> header{};
        if (!read_exactly(f.handle, header.data(), size + 1u)) return false;
        const std::span<const uint8_t> bytes(header.data() + 1, size);
        extractor::MemberHeader m;
        if (extractor::header_sum(bytes) != header[0] || !extractor::parse_member_header(bytes, m)) return false;
        members.push_back({m.name, m.original_size, m.crc});
        uint32_t position = 0;
        if (dos::seek(f.handle, static_cast<int32_t>(m.compressed_size), dos::SEEK_FROM_CURRENT, position) != dos::OK)
            return false;
    }
}

bool installed_intact(const Member& m) {
    static const extractor::Crc16 crc16;
    DosFile f;
    if (dos::open(run.target + "\\" + m.name, dos::O_READ, f.handle) != dos::OK) return false;
    std::vector<uint8_t> piece(8192);
    uint32_t total = 0;
    uint16_t crc = 0;
    for (;;) {
        uint32_t done = 0;
        if (dos::read(f.handle, piece.data(), static_cast<uint32_t>(piece.size()), done) != dos::OK) return false;
        if (done == 0) break;
        crc = crc16.update(crc, piece.data(), done);
        total += done;
    }
    return total == m.size && crc == m.crc;
}

}  // namespace

bool archive_installed(const std::string& archive) {
    std::vector<Member> members;
    if (!list_members(archive, members)) return false;
    for (const Member& m : members)
        if (!installed_intact(m)) return false;
    return true;
}

}  // namespace setup
