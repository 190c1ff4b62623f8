// Writing members of an LZH archive: the level-1 member header (see member_header.h),
// its extended headers and the member's data, as LHA lays them out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace extractor {

struct MemberRecord {
    std::array<char, 5> method{'-', 'l', 'h', '0', '-'};
    std::string name;  // stored as given; at most 230 bytes
    std::vector<uint8_t> payload;  // the member's data as stored
    uint32_t original_size = 0;
    uint16_t crc = 0;  // CRC-16 of the uncompressed data
    uint32_t dos_time_date = 0;  // DOS time in the low word, date in the high word
    uint8_t attribute = 0x20;
    std::vector<std::vector<uint8_t>> extended;  // extended headers, without their next-size field
};

// The longest stored name: the header size is one byte and holds the name and 25 more.
inline constexpr size_t MAX_STORED_NAME = 255 - 25;

// Appends the member (header size, checksum, header bytes, extended headers, data).
// False, with nothing appended, for a name longer than MAX_STORED_NAME.
bool append_member(std::vector<uint8_t>& archive, const MemberRecord& member);

}  // namespace extractor
