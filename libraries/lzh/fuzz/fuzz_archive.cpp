// Fuzz target for the header reader and the decoder: the input is read as an archive
// the way the extractor reads one (header sum, fields, extended headers, data), each
// -lh4-/-lh5- member is decoded in pieces, and the whole input is also decoded as one
// raw compressed stream. Any read or write outside a buffer, hang or undefined
// behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "libraries/lzh/crc16.h"
#include "libraries/lzh/lzh.h"
#include "libraries/lzh/member_header.h"

namespace {

// Bounds the work per input: members claim sizes up to 4 GB.
constexpr uint32_t MAX_OUTPUT = 64 * 1024;

uint16_t decode(lzh::Decoder& decoder, std::span<const uint8_t> data, uint32_t size,
                const extractor::Crc16& crc16) {
    lzh::MemoryInput input(data);
    decoder.start(input, data.size());
    uint16_t crc = 0;
    for (uint32_t left = size < MAX_OUTPUT ? size : MAX_OUTPUT; left > 0;) {
        size_t n = left < lzh::WINDOW_SIZE ? left : lzh::WINDOW_SIZE;
        if (decoder.decode(n) != lzh::Status::OK) break;
        crc = crc16.update(crc, decoder.piece(), n);
        left -= static_cast<uint32_t>(n);
    }
    return crc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const extractor::Crc16 crc16;
    static lzh::Decoder decoder;  // the window carries over, as between members
    std::span<const uint8_t> archive(data, size);

    size_t at = 0;
    while (at < archive.size()) {
        const size_t h = archive[at];
        if (h == 0 || at + 2 + h > archive.size()) break;
        std::span<const uint8_t> header = archive.subspan(at + 2, h);
        if (extractor::header_sum(header) != archive[at + 1]) break;
        extractor::MemberHeader m;
        if (!extractor::parse_member_header(header, m)) break;
        at += 2 + h;
        if (!extractor::is_known_method(m)) {
            at += m.compressed_size;
            continue;
        }
        int64_t data_size = m.compressed_size;
        bool ok = true;
        for (unsigned ext = m.extended_size; ext != 0 && ok;) {
            data_size -= ext;
            if (ext < 2 || at + ext > archive.size())
                ok = false;
            else {
                at += ext;
                ext = static_cast<unsigned>(archive[at - 2] | archive[at - 1] << 8);
            }
        }
        if (!ok || data_size < 0) break;
        size_t available = archive.size() - at;
        size_t n = static_cast<uint64_t>(data_size) < available ? static_cast<size_t>(data_size) : available;
        if (extractor::method_char(m) != '0') decode(decoder, archive.subspan(at, n), m.original_size, crc16);
        at += n;
    }

    decode(decoder, archive, MAX_OUTPUT, crc16);
    return 0;
}
