/*
 * Builds a member by compressing the whole file in memory and comparing sizes, then strings
 * finished members into one archive.
 */
#include "libraries/lzh/packer.h"

#include "libraries/lzh/crc16.h"

namespace lzhpack {

extractor::MemberRecord pack_member(const std::string& name, std::span<const uint8_t> data,
                                    uint32_t dos_time_date, const lzh::EncoderOptions& options) {
    static const extractor::Crc16 crc16;
    extractor::MemberRecord m;
    m.name = name;
    m.original_size = static_cast<uint32_t>(data.size());
    m.crc = crc16.update(0, data.data(), data.size());
    m.dos_time_date = dos_time_date;
    std::vector<uint8_t> packed = lzh::encode(data, options);
    // A tie counts as no gain, so an empty file keeps the default method and its own bytes.
    if (packed.size() < data.size()) {
        m.method = {'-', 'l', 'h', '5', '-'};
        m.payload = std::move(packed);
    } else {
        m.payload.assign(data.begin(), data.end());
    }
    return m;
}

bool write_archive(const std::vector<extractor::MemberRecord>& members, std::vector<uint8_t>& archive) {
    archive.clear();
    // On false, the members before the refused one stay in the archive, without the end byte.
    for (const auto& m : members)
        if (!extractor::append_member(archive, m)) return false;
    archive.push_back(0);
    return true;
}

}  // namespace lzhpack
