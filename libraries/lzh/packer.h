// Packing files into LZH archives: each file becomes a member with a level-1 header,
// compressed with -lh5- or, when compressing does not make it smaller, stored as -lh0-.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "libraries/lzh/encoder.h"
#include "libraries/lzh/member_writer.h"

namespace lzhpack {

// The member for one file.
extractor::MemberRecord pack_member(const std::string& name, std::span<const uint8_t> data,
                                    uint32_t dos_time_date, const lzh::EncoderOptions& options = {});

// The whole archive of the members, with its end byte. False when a name is too long.
bool write_archive(const std::vector<extractor::MemberRecord>& members, std::vector<uint8_t>& archive);

}  // namespace lzhpack
