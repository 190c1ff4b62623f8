#include "libraries/lzh/member_header.h"

#include <array>

#include "interface/text/text.h"

namespace extractor {

namespace {

uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t le16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

constexpr size_t NAME_LENGTH_AT = 19;
constexpr size_t NAME_AT = 20;

// The names DOS gives its character devices in every directory, whatever extension
// follows them.
constexpr std::array<std::string_view, 6> DEVICES = {"CON", "PRN", "AUX", "NUL", "CLOCK$", "CONFIG$"};
constexpr std::array<std::string_view, 2> NUMBERED_DEVICES = {"COM", "LPT"};  // 1 to 9

bool names_device(std::string_view part) {
    const std::string base = machine::ascii_upper(part.substr(0, part.find('.')));
    for (std::string_view device : DEVICES)
        if (base == device) return true;
    for (std::string_view device : NUMBERED_DEVICES)
        if (base.size() == 4 && base.starts_with(device) && base[3] >= '1' && base[3] <= '9') return true;
    return false;
}

}  // namespace

uint8_t header_sum(std::span<const uint8_t> bytes) {
    unsigned sum = 0;
    for (uint8_t b : bytes) sum += b;
    return static_cast<uint8_t>(sum);
}

bool parse_member_header(std::span<const uint8_t> bytes, MemberHeader& header) {
    const size_t h = bytes.size();
    if (h < MIN_HEADER_SIZE) return false;
    const size_t name_length = bytes[NAME_LENGTH_AT];
    if (h < name_length + MIN_HEADER_SIZE) return false;
    for (size_t i = 0; i < header.method.size(); i++) header.method[i] = bytes[i];
    header.compressed_size = le32(bytes, 5);
    header.original_size = le32(bytes, 9);
    header.name.assign(reinterpret_cast<const char*>(bytes.data() + NAME_AT), name_length);
    header.crc = le16(bytes, h - 5);
    header.extended_size = le16(bytes, h - 2);
    return true;
}

bool is_known_method(const MemberHeader& header) {
    const uint8_t m = method_char(header);
    const auto& f = header.method;
    return (m == '0' || m == '4' || m == '5') && f[0] == '-' && f[1] == 'l' && f[2] == 'h' && f[4] == '-';
}

bool is_safe_member_name(std::string_view name) {
    if (name.find(':') != std::string_view::npos) return false;  // a drive
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return false;  // a root
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.size() >= 2 && part.find_first_not_of('.') == std::string_view::npos) return false;
        if (names_device(part)) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace extractor
