#include "libraries/lzh/member_writer.h"

#include "libraries/lzh/member_header.h"

namespace extractor {

namespace {

constexpr uint8_t HEADER_LEVEL = 1;
constexpr uint8_t OS_MSDOS = 'M';

void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

}  // namespace

bool append_member(std::vector<uint8_t>& archive, const MemberRecord& m) {
    if (m.name.size() > MAX_STORED_NAME) return false;
    uint32_t extended_total = 0;
    for (const auto& e : m.extended) extended_total += static_cast<uint32_t>(e.size() + 2);

    std::vector<uint8_t> h;
    h.insert(h.end(), m.method.begin(), m.method.end());
    put32(h, extended_total + static_cast<uint32_t>(m.payload.size()));
    put32(h, m.original_size);
    put32(h, m.dos_time_date);
    h.push_back(m.attribute);
    h.push_back(HEADER_LEVEL);
    h.push_back(static_cast<uint8_t>(m.name.size()));
    h.insert(h.end(), m.name.begin(), m.name.end());
    put16(h, m.crc);
    h.push_back(OS_MSDOS);
    put16(h, m.extended.empty() ? 0 : static_cast<uint32_t>(m.extended[0].size() + 2));

    archive.push_back(static_cast<uint8_t>(h.size()));
    archive.push_back(header_sum(h));
    archive.insert(archive.end(), h.begin(), h.end());
    for (size_t i = 0; i < m.extended.size(); i++) {
        archive.insert(archive.end(), m.extended[i].begin(), m.extended[i].end());
        put16(archive, i + 1 < m.extended.size() ? static_cast<uint32_t>(m.extended[i + 1].size() + 2) : 0);
    }
    archive.insert(archive.end(), m.payload.begin(), m.payload.end());
    return true;
}

}  // namespace extractor
