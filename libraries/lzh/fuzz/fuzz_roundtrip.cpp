// Fuzz target for the compressor: the input (after its first two bytes, which choose
// the search depth and the block size) is compressed and decoded again in 8192-byte
// pieces; any difference from the input, read or write outside a buffer, hang or
// undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "libraries/lzh/encoder.h"
#include "libraries/lzh/lzh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    lzh::EncoderOptions options;
    options.max_chain = 1 + (data[0] & 0x3F) * 16;
    options.block_tokens = 1 + static_cast<size_t>(data[1]) * 64;
    std::span<const uint8_t> input(data + 2, size - 2);

    const std::vector<uint8_t> stream = lzh::encode(input, options);
    static lzh::Decoder decoder;  // the window carries over, as between members
    lzh::MemoryInput source(stream);
    decoder.start(source, stream.size());
    for (size_t at = 0; at < input.size();) {
        const size_t n = input.size() - at < lzh::WINDOW_SIZE ? input.size() - at : lzh::WINDOW_SIZE;
        if (decoder.decode(n) != lzh::Status::OK) std::abort();
        if (std::memcmp(decoder.piece(), input.data() + at, n) != 0) std::abort();
        at += n;
    }
    return 0;
}
