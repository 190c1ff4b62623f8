#include "libraries/lzh/encoder.h"

#include <algorithm>

#include "libraries/lzh/block_writer.h"
#include "libraries/lzh/constants.h"
#include "libraries/lzh/match_finder.h"

namespace lzh {

namespace {

// A three-byte copy from far back costs more bits than the three literals it saves.
constexpr int FAR_SHORT_COPY = 4096;

Match usable(Match m) {
    if (m.length == THRESHOLD && m.distance > FAR_SHORT_COPY) return {};
    return m;
}

}  // namespace

std::vector<uint8_t> encode(std::span<const uint8_t> data, const EncoderOptions& options) {
    const size_t block_tokens = std::clamp<size_t>(options.block_tokens, 1, 65535);
    BitWriter out;
    std::vector<Token> block;
    block.reserve(block_tokens);
    auto emit = [&](Token t) {
        block.push_back(t);
        if (block.size() == block_tokens) {
            write_block(out, block, codes_for(block));
            block.clear();
        }
    };

    MatchFinder finder(data, options.max_chain);
    size_t pos = 0;
    Match here = data.empty() ? Match{} : usable(finder.find(0));
    while (pos < data.size()) {
        if (here.length >= THRESHOLD && here.length < MAX_MATCH && pos + 1 < data.size()) {
            const Match next = usable(finder.find(pos + 1));
            if (next.length > here.length) {
                emit(Token::literal(data[pos]));
                pos++;
                here = next;
                continue;
            }
            emit(Token::copy(here.length, here.distance));
            for (size_t p = pos + 2; p < pos + static_cast<size_t>(here.length); p++) finder.skip(p);
        } else if (here.length >= THRESHOLD) {
            emit(Token::copy(here.length, here.distance));
            for (size_t p = pos + 1; p < pos + static_cast<size_t>(here.length); p++) finder.skip(p);
        } else {
            emit(Token::literal(data[pos]));
            pos++;
            here = pos < data.size() ? usable(finder.find(pos)) : Match{};
            continue;
        }
        pos += static_cast<size_t>(here.length);
        here = pos < data.size() ? usable(finder.find(pos)) : Match{};
    }
    if (!block.empty()) write_block(out, block, codes_for(block));
    return out.finish();
}

}  // namespace lzh
