#include "libraries/lzh/tests/lh5_writer.h"

#include <algorithm>
#include <cstddef>

namespace lzh_test {

std::vector<Token> tokens_for(const std::vector<uint8_t>& data) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < data.size()) {
        size_t run = 0;
        if (i > 0)
            while (i + run < data.size() && run < 256 && data[i + run] == data[i - 1]) run++;
        if (run >= 3) {
            tokens.push_back(Token::copy(static_cast<int>(run), 1));
            i += run;
        } else {
            tokens.push_back(Token::literal(data[i]));
            i++;
        }
    }
    return tokens;
}

std::vector<uint8_t> compress(const std::vector<uint8_t>& data, size_t block_size) {
    std::vector<Token> all = tokens_for(data);
    BitWriter out;
    for (size_t from = 0; from < all.size(); from += block_size) {
        std::vector<Token> block(
            all.begin() + static_cast<std::ptrdiff_t>(from),
            all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), from + block_size)));
        write_block(out, block, codes_for(block));
    }
    return out.finish();
}

}  // namespace lzh_test
