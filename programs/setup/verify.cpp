// What the archives hold and what the product directory holds of them. $TOBRIN$ ends
// with exit code 0 also after a CRC error, so its exit code alone would take such a
// copy for done: after each archive every member is looked for in the product
// directory, complete and with its CRC. When a copy fails, the archive itself is read
// through and decoded in memory: a sound archive means the target could not take the
// files (error 3), a damaged or unreadable one that the Program Disk is at fault
// (error 9).
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "interface/dos/dos.h"
#include "libraries/lzh/archive_file.h"
#include "libraries/lzh/crc16.h"
#include "libraries/lzh/lzh.h"
#include "libraries/lzh/member_header.h"
#include "programs/setup/setup.h"

namespace setup {

namespace {

const extractor::Crc16& crc16() {
    static const extractor::Crc16 table;
    return table;
}

// RAII for a DOS handle.
struct DosFile {
    int handle = -1;
    ~DosFile() {
        if (handle >= 0) dos::close(handle);
    }
};

// The next member header of the archive: 1 for one, 0 at the end byte, -1 when the
// archive is cut short or the header's sum is wrong.
int next_header(extractor::ArchiveFile& archive, extractor::MemberHeader& header) {
    const int size = archive.read_byte();
    if (size == 0) return 0;
    const int sum = archive.read_byte();
    if (size < 0 || sum < 0) return -1;
    std::array<uint8_t, 255> bytes{};
    const std::span<const uint8_t> header_bytes(bytes.data(), static_cast<size_t>(size));
    if (archive.read(bytes.data(), header_bytes.size()) != header_bytes.size()) return -1;
    if (extractor::header_sum(header_bytes) != sum || !extractor::parse_member_header(header_bytes, header))
        return -1;
    return 1;
}

// Decodes one member's data (after its header) and checks its size and CRC; leaves the
// archive at the next header.
bool member_sound(extractor::ArchiveFile& archive, lzh::Decoder& decoder, const extractor::MemberHeader& h) {
    if (!extractor::is_known_method(h)) return false;
    uint64_t data_size = h.compressed_size;
    for (unsigned size = h.extended_size; size != 0;) {
        std::array<uint8_t, 2> next{};
        if (size < 2 || size > data_size || !archive.skip(size - 2) || archive.read(next.data(), 2) != 2)
            return false;
        data_size -= size;
        size = static_cast<unsigned>(next[0] | next[1] << 8);
    }
    const bool stored = extractor::method_char(h) == '0';
    if (stored && data_size < h.original_size) return false;
    if (stored)
        decoder.start_stored();
    else
        decoder.start(archive, data_size);
    uint16_t crc = 0;
    for (uint32_t left = h.original_size; left > 0;) {
        const size_t n = std::min<size_t>(left, lzh::MAX_PIECE);
        if (stored) {
            if (archive.read(decoder.place(n), n) != n) return false;
        } else if (decoder.decode(n) != lzh::Status::OK) {
            return false;
        }
        crc = crc16().update(crc, decoder.piece(), n);
        left -= static_cast<uint32_t>(n);
    }
    archive.skip(stored ? data_size - h.original_size : decoder.unread());
    return crc == h.crc;
}

}  // namespace

bool list_members(const std::string& path, std::vector<Member>& members) {
    extractor::ArchiveFile archive;
    if (archive.open(path) != dos::OK) return false;
    for (;;) {
        extractor::MemberHeader h;
        const int found = next_header(archive, h);
        if (found <= 0) return found == 0;
        members.push_back({h.name, h.original_size, h.crc});
        if (!archive.skip(h.compressed_size)) return false;
    }
}

bool installed_intact(const Member& m) {
    DosFile f;
    if (dos::open(run.target + "\\" + m.name, dos::O_READ, f.handle) != dos::OK) return false;
    std::vector<uint8_t> piece(32768);
    uint32_t total = 0;
    uint16_t crc = 0;
    for (;;) {
        uint32_t done = 0;
        if (dos::read(f.handle, piece.data(), static_cast<uint32_t>(piece.size()), done) != dos::OK)
            return false;
        if (done == 0) break;
        crc = crc16().update(crc, piece.data(), done);
        total += done;
    }
    return total == m.size && crc == m.crc;
}

bool archive_sound(const std::string& path) {
    extractor::ArchiveFile archive;
    if (archive.open(path) != dos::OK) return false;
    const auto decoder = std::make_unique<lzh::Decoder>();
    for (;;) {
        extractor::MemberHeader h;
        const int found = next_header(archive, h);
        if (found <= 0) return found == 0;
        if (!member_sound(archive, *decoder, h)) return false;
    }
}

}  // namespace setup
