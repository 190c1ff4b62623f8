// The level-1 member header of an LZH archive and the checks on a stored member name.
//
// On disk a member starts with the header size H (0 marks the end of the archive),
// a checksum byte (the sum of the H following bytes, modulo 256) and the H header
// bytes:
//
//   offset in the H bytes   size  field
//   0                       5     method: -lh0- (stored), -lh4-, -lh5- (compressed)
//   5                       4     compressed size: extended headers and data
//   9                       4     uncompressed size
//   13                      4     DOS time and date (not used)
//   17                      1     attribute (not used)
//   18                      1     header level (not used)
//   19                      1     name length n
//   20                      n     name
//   H - 5                   2     CRC-16 of the uncompressed data
//   H - 3                   1     operating-system id (not used)
//   H - 2                   2     size of the first extended header, 0 for none
//
// All numbers are little-endian. H is normally n + 25.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace extractor {

inline constexpr size_t MIN_HEADER_SIZE = 25;  // H without the name

struct MemberHeader {
    std::array<uint8_t, 5> method{};
    uint32_t compressed_size = 0;
    uint32_t original_size = 0;
    std::string name;  // as stored, unchanged
    uint16_t crc = 0;
    uint16_t extended_size = 0;  // size of the first extended header
};

// The sum of the header bytes modulo 256, to compare with the checksum byte.
uint8_t header_sum(std::span<const uint8_t> bytes);

// Reads the fields from the H header bytes. False when H leaves no room for the
// fields read from its end (H smaller than n + 25).
bool parse_member_header(std::span<const uint8_t> bytes, MemberHeader& header);

// The method character ('0', '4', '5', ...: the fourth byte of the method field).
inline uint8_t method_char(const MemberHeader& header) { return header.method[3]; }

// True for -lh0-, -lh4- and -lh5-.
bool is_known_method(const MemberHeader& header);

// False for a stored name that would lead out of the output directory: one that names
// a drive, starts at a root, has a ".." (or longer all-dot) part, or has a part that
// names a DOS device (CON, PRN, AUX, NUL, CLOCK$, COM1-9, LPT1-9, with any extension).
bool is_safe_member_name(std::string_view name);

}  // namespace extractor
