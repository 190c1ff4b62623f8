// The compressor against the decoder: whatever it writes decodes to the same bytes, in
// pieces of 8192 as the extractor asks for them, with any block size and search depth;
// and the Huffman code lengths it writes stay within 16 bits and fill the code space.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "libraries/lzh/encoder.h"
#include "libraries/lzh/huffman.h"
#include "libraries/lzh/lzh.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Any status but OK gives an empty result, which fails the comparison for all data that is not
// itself empty. For size 0 the loop does not run, so the empty case shows only that encoding it
// returns.
Bytes decode_all(const Bytes& stream, size_t size) {
    lzh::MemoryInput input(stream);
    lzh::Decoder decoder;
    decoder.start(input, stream.size());
    Bytes out;
    for (size_t left = size; left > 0;) {
        // The last piece is cut to what is left: 30000 bytes are asked for as three pieces of 8192
        // and one of 5424.
        const size_t n = left < lzh::WINDOW_SIZE ? left : lzh::WINDOW_SIZE;
        if (decoder.decode(n) != lzh::Status::OK) return {};
        out.insert(out.end(), decoder.piece(), decoder.piece() + n);
        left -= n;
    }
    return out;
}

// Values run from 0 to range - 1, so a range of 4 uses only the bytes 0 to 3 and makes chance
// repeats frequent.
Bytes random_bytes(size_t n, uint32_t seed, int range = 256) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& c : b) c = static_cast<uint8_t>(rng() % static_cast<unsigned>(range));
    return b;
}

Bytes words(size_t n, uint32_t seed) {
    static const char* vocabulary[] = {"install", "the", "directory", "PATH",    "of",     "files",
                                       "\r\n",    "a",   "diskette",  "archive", "window", "copy"};
    std::mt19937 rng(seed);
    Bytes b;
    while (b.size() < n) {
        // The 12 must match the number of words in the vocabulary.
        std::string w = vocabulary[rng() % 12];
        b.insert(b.end(), w.begin(), w.end());
        b.push_back(' ');
    }
    b.resize(n);
    return b;
}

struct Case {
    const char* name;
    Bytes data;
};

// Without this, GoogleTest would print the data bytes as part of the parameter.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> cases() {
    std::vector<Case> c;
    c.push_back({"empty", {}});
    c.push_back({"one_byte", {'x'}});
    c.push_back({"two_bytes", {'x', 'x'}});
    c.push_back({"one_byte_repeated", Bytes(100000, 'z')});  // overlapping copies of 256
    c.push_back({"random", random_bytes(30000, 1)});
    c.push_back({"four_letters", random_bytes(50000, 2, 4)});  // short copies everywhere
    {
        Bytes b = words(30000, 3);
        // The copy is needed because a vector must not be given its own elements as the range to
        // insert.
        Bytes tail = b;
        b.insert(b.end(), tail.begin(), tail.end());  // repeats farther than the window
        c.push_back({"text_twice", b});
    }
    {
        // Copies reaching back exactly to the edge of the window.
        Bytes b = random_bytes(8191, 4);
        // The repeat begins after 8191 bytes, so its source lies 8191 back.
        Bytes again(b.begin(), b.begin() + 300);
        b.insert(b.end(), again.begin(), again.end());
        c.push_back({"copy_at_window_edge", b});
    }
    {
        // One byte more puts the source 8192 back. Whether or not the encoder uses a copy there,
        // the bytes must come back the same.
        Bytes b = random_bytes(8192, 5);
        Bytes again(b.begin(), b.begin() + 300);
        b.insert(b.end(), again.begin(), again.end());
        c.push_back({"copy_just_past_window", b});
    }
    return c;
}

class EncoderRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(EncoderRoundTrip, DecodesToTheSameBytes) {
    const Bytes& data = GetParam().data;
    // The options range from the shallowest search with one token per block to a deep search with
    // 65535, the largest value a 16-bit count can hold.
    for (lzh::EncoderOptions options : {lzh::EncoderOptions{}, lzh::EncoderOptions{1, 1},
                                        lzh::EncoderOptions{4, 7}, lzh::EncoderOptions{4096, 65535}}) {
        const Bytes stream = lzh::encode(data, options);
        // Comparing inside EXPECT_TRUE keeps a failure from printing both byte vectors.
        EXPECT_TRUE(decode_all(stream, data.size()) == data)
            << "chain " << options.max_chain << ", block " << options.block_tokens;
    }
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Data, EncoderRoundTrip, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Encoder, CompressesWhatRepeats) {
    const Bytes text = words(100000, 6);
    EXPECT_LT(lzh::encode(text).size(), text.size() / 3);
    // With copies of at most 256 bytes, 100000 zeros still need about 391 tokens, so the bound
    // leaves roughly 20 bits for each.
    EXPECT_LT(lzh::encode(Bytes(100000, 0)).size(), 1000u);
}

TEST(Encoder, BlocksOfMoreThanTheCountFieldHoldAreSplit) {
    // 70,000 literals do not fit the 16-bit count of one block.
    const Bytes data = random_bytes(70000, 7);
    // The block size asked for is itself above the field's range, so the option cannot be what
    // keeps the count within it.
    EXPECT_TRUE(decode_all(lzh::encode(data, {1, 200000}), data.size()) == data);
}

TEST(Huffman, DeepCodesAreLimitedAndFillTheCodeSpace) {
    // Fibonacci frequencies make a plain Huffman code 29 bits deep.
    std::vector<uint32_t> freq(30);
    freq[0] = freq[1] = 1;
    // Each frequency is the sum of the two before it, so merging the two rarest nodes keeps adding
    // one symbol to the same subtree, a level deeper each time.
    for (size_t i = 2; i < freq.size(); i++) freq[i] = freq[i - 1] + freq[i - 2];
    const std::vector<uint8_t> length = lzh::code_lengths_for(freq, 16);
    uint64_t space = 0;
    for (size_t i = 0; i < length.size(); i++) {
        ASSERT_GE(length[i], 1) << i;
        ASSERT_LE(length[i], 16) << i;
        // A code of n bits takes 2^(16-n) of the 65536 possible 16-bit patterns: 32768 for one
        // bit, 1 for sixteen. A smaller total would leave patterns without a symbol, and a larger
        // one would make codes overlap.
        space += uint64_t{1} << (16 - length[i]);
        // Frequencies never fall as the index rises, so lengths must never grow.
        if (i > 0) {
            EXPECT_LE(length[i], length[i - 1]) << "a more frequent symbol gets a longer code";
        }
    }
    EXPECT_EQ(space, uint64_t{1} << 16);
}

TEST(Huffman, OneUsedSymbolTakesNoBits) {
    std::vector<uint32_t> freq(19, 0);
    // Even the used symbol gets length 0, so the lengths alone do not tell which symbol it was.
    freq[5] = 40;
    EXPECT_EQ(lzh::code_lengths_for(freq), std::vector<uint8_t>(19, 0));
}

}  // namespace
