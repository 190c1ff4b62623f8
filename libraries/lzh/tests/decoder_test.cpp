// The decoder against streams written by the test writer: valid streams with every
// kind of copy, the single-symbol form, and each kind of damaged code table.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "libraries/lzh/lzh.h"
#include "libraries/lzh/tests/lh5_writer.h"

using lzh_test::BitWriter;
using lzh_test::BlockCodes;
using lzh_test::Token;

namespace {

struct Decoded {
    std::vector<uint8_t> bytes;
    lzh::Status status = lzh::Status::OK;
};

// Decodes `size` bytes in pieces of `piece` bytes (8192 unless given).
Decoded decode(const std::vector<uint8_t>& stream, size_t size, lzh::Decoder& decoder,
               size_t piece = lzh::WINDOW_SIZE) {
    lzh::MemoryInput input(stream);
    decoder.start(input, stream.size());
    Decoded out;
    while (out.bytes.size() < size) {
        size_t n = std::min<size_t>(piece, size - out.bytes.size());
        out.status = decoder.decode(n);
        if (out.status == lzh::Status::STREAM_ENDED)
            out.bytes.insert(out.bytes.end(), decoder.piece(), decoder.piece() + decoder.produced());
        if (out.status != lzh::Status::OK) break;
        out.bytes.insert(out.bytes.end(), decoder.piece(), decoder.piece() + n);
    }
    return out;
}

Decoded decode(const std::vector<uint8_t>& stream, size_t size) {
    lzh::Decoder decoder;
    return decode(stream, size, decoder);
}

// What the tokens stand for, with an unbounded history.
std::vector<uint8_t> expand(const std::vector<Token>& tokens) {
    std::vector<uint8_t> out;
    for (const Token& t : tokens) {
        if (t.symbol < 256) {
            out.push_back(static_cast<uint8_t>(t.symbol));
            continue;
        }
        size_t from = out.size() - static_cast<size_t>(t.distance);
        for (int i = 0; i < t.symbol - 253; i++) out.push_back(out[from + static_cast<size_t>(i)]);
    }
    return out;
}

std::vector<uint8_t> stream_of(const std::vector<std::vector<Token>>& blocks) {
    BitWriter w;
    for (const auto& block : blocks) lzh_test::write_block(w, block, lzh_test::codes_for(block));
    return w.finish();
}

std::vector<Token> random_literals(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<Token> t;
    for (size_t i = 0; i < n; i++) t.push_back(Token::literal(static_cast<uint8_t>(rng())));
    return t;
}

}  // namespace

struct TokenCase {
    const char* name;
    std::vector<std::vector<Token>> blocks;
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class DecoderTokens : public ::testing::TestWithParam<TokenCase> {};

// In pieces of the window's size, of the largest size and of an odd small size: the
// bytes do not depend on where the pieces end.
TEST_P(DecoderTokens, DecodesWhatTheTokensStandFor) {
    std::vector<Token> all;
    for (const auto& b : GetParam().blocks) all.insert(all.end(), b.begin(), b.end());
    std::vector<uint8_t> expected = expand(all);
    for (size_t piece : {size_t{lzh::WINDOW_SIZE}, lzh::MAX_PIECE, size_t{1000}}) {
        lzh::Decoder decoder;
        Decoded got = decode(stream_of(GetParam().blocks), expected.size(), decoder, piece);
        ASSERT_EQ(got.status, lzh::Status::OK) << piece;
        ASSERT_EQ(got.bytes.size(), expected.size()) << piece;
        for (size_t i = 0; i < expected.size(); i++)
            ASSERT_EQ(got.bytes[i], expected[i])
                << "first difference at byte " << i << ", pieces of " << piece;
    }
}

namespace {

std::vector<TokenCase> token_cases() {
    std::vector<TokenCase> cases;

    // A copy of one byte repeated (distance 1 overlaps every byte it writes), running
    // over the end of the first 8192-byte piece.
    {
        std::vector<Token> t{Token::literal('x')};
        for (int i = 0; i < 40; i++) t.push_back(Token::copy(256, 1));
        cases.push_back({"long_run_over_piece_ends", {t}});
    }
    // Overlapping copies with short periods.
    {
        std::vector<Token> t{Token::literal('a'), Token::literal('b'), Token::literal('c')};
        t.push_back(Token::copy(200, 3));
        t.push_back(Token::copy(17, 2));
        t.push_back(Token::copy(3, 1));
        cases.push_back({"overlapping_copies", {t}});
    }
    // A copy that starts 8190 bytes into the first piece and ends in the second.
    {
        std::vector<Token> t = random_literals(8190, 1);
        t.push_back(Token::copy(256, 5000));
        t.push_back(Token::literal('z'));
        cases.push_back({"copy_across_piece_boundary", {t}});
    }
    // Copies reaching back the whole window, whose source wraps around its end.
    {
        std::vector<Token> t = random_literals(9000, 2);
        t.push_back(Token::copy(256, 8192));
        t.push_back(Token::copy(100, 8000));
        t.push_back(Token::copy(3, 8191));
        for (int i = 0; i < 100; i++) t.push_back(Token::copy(250, 8192 - i * 37));
        cases.push_back({"distances_up_to_the_window", {t}});
    }
    // Only literals, none repeated enough to copy.
    cases.push_back({"incompressible", {random_literals(30000, 3)}});
    // Literal frequencies that make codes up to 16 bits long (tree walks).
    {
        std::vector<Token> t;
        uint32_t a = 1, b = 1;
        for (int s = 0; s < 17; s++) {
            for (uint32_t k = 0; k < a; k++) t.push_back(Token::literal(static_cast<uint8_t>('A' + s)));
            uint32_t c = a + b;
            a = b;
            b = c;
        }
        std::shuffle(t.begin(), t.end(), std::mt19937(4));
        t.push_back(Token::copy(5, 1000));
        cases.push_back({"sixteen_bit_codes", {t}});
    }
    // Several blocks, each with its own codes; copies reach into earlier blocks.
    {
        std::vector<Token> a = random_literals(500, 5);
        std::vector<Token> b{Token::copy(256, 500), Token::copy(30, 77), Token::literal(0)};
        std::vector<Token> c = random_literals(3, 6);
        c.push_back(Token::copy(9, 400));
        cases.push_back({"several_blocks", {a, b, c}});
    }
    // Blocks whose main code has a single symbol take no bits per symbol.
    {
        std::vector<Token> a(5, Token::literal('A'));
        std::vector<Token> b(3, Token::literal('B'));
        std::vector<Token> c{Token::literal('C'), Token::copy(100, 1)};
        std::vector<Token> d(20, Token::copy(256, 1));
        cases.push_back({"single_symbol_blocks", {a, b, c, d}});
    }
    return cases;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Streams, DecoderTokens, ::testing::ValuesIn(token_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Decoder, SingleSymbolBlockReadsNoBitsPerSymbol) {
    BitWriter w;
    std::vector<Token> a(5, Token::literal('A')), b(3, Token::literal('B'));
    lzh_test::write_block(w, a, lzh_test::codes_for(a));
    lzh_test::write_block(w, b, lzh_test::codes_for(b));
    std::vector<uint8_t> stream = w.finish();
    // Two block headers of 52 bits each and nothing else.
    EXPECT_EQ(stream.size(), 13u);
    Decoded got = decode(stream, 8);
    ASSERT_EQ(got.status, lzh::Status::OK);
    EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), "AAAAABBB");
}

TEST(Decoder, WindowCarriesOverToTheNextMember) {
    // The second member copies from before its own start: the window still holds the
    // end of the first member.
    lzh::Decoder decoder;
    std::vector<Token> first = random_literals(100, 7);
    Decoded one = decode(stream_of({first}), 100, decoder);
    ASSERT_EQ(one.status, lzh::Status::OK);
    std::vector<Token> second{Token::copy(10, 8192 - 90)};
    Decoded two = decode(stream_of({second}), 10, decoder);
    ASSERT_EQ(two.status, lzh::Status::OK);
    EXPECT_EQ(std::vector<uint8_t>(two.bytes.begin(), two.bytes.end()),
              std::vector<uint8_t>(one.bytes.begin() + 90, one.bytes.end()));
}

// The window is a ring that each member fills from its position 0: a copy from before
// a member's start takes what the ring holds there, whatever the size of the earlier
// member and of the pieces it was decoded in.
TEST(Decoder, CopiesFromBeforeAMemberReadTheRing) {
    for (size_t first_size : {size_t{100}, size_t{8192}, size_t{20000}, size_t{70000}}) {
        SCOPED_TRACE(::testing::Message() << "first_size " << first_size);
        for (size_t piece : {size_t{lzh::WINDOW_SIZE}, lzh::MAX_PIECE}) {
            SCOPED_TRACE(::testing::Message() << "piece " << piece);
            lzh::Decoder decoder;
            // Blocks of at most 20000 literals (a block holds at most 65536 symbols).
            std::vector<std::vector<Token>> first;
            for (size_t at = 0; at < first_size; at += 20000)
                first.push_back(
                    random_literals(std::min<size_t>(20000, first_size - at), static_cast<uint32_t>(at)));
            Decoded one = decode(stream_of(first), first_size, decoder, piece);
            ASSERT_EQ(one.status, lzh::Status::OK);
            std::vector<Token> second{Token::copy(10, 8192 - 90), Token::copy(256, 8192), Token::copy(7, 3),
                                      Token::copy(40, 5000)};
            // The ring, as the first member left it, goes on taking the second one.
            std::vector<uint8_t> ring(lzh::WINDOW_SIZE, 0), expected;
            for (size_t i = 0; i < first_size; i++) ring[i % ring.size()] = one.bytes[i];
            for (const Token& t : second)
                for (int i = 0; i < t.symbol - 253; i++) {
                    const size_t at = expected.size() % ring.size();
                    expected.push_back(
                        ring[(at + ring.size() - static_cast<size_t>(t.distance)) % ring.size()]);
                    ring[at] = expected.back();
                }
            Decoded two = decode(stream_of({second}), expected.size(), decoder, piece);
            ASSERT_EQ(two.status, lzh::Status::OK);
            EXPECT_EQ(two.bytes, expected) << first_size << " bytes in pieces of " << piece;
        }
    }
}

// A stored member's bytes, placed by the caller, enter the window as decoded ones do.
TEST(Decoder, StoredBytesEnterTheWindow) {
    lzh::Decoder decoder;
    decoder.start_stored();
    const std::string stored = "bytes of a stored member";
    uint8_t* room = decoder.place(stored.size());
    ASSERT_NE(room, nullptr);
    std::copy(stored.begin(), stored.end(), room);
    EXPECT_EQ(std::string(decoder.piece(), decoder.piece() + stored.size()), stored);
    EXPECT_EQ(decoder.place(lzh::MAX_PIECE + 1), nullptr);
    // A stored member has no stream to decode.
    EXPECT_EQ(decoder.decode(1), lzh::Status::STREAM_ENDED);

    Decoded got = decode(stream_of({{Token::copy(6, 8192 - 11)}}), 6, decoder);
    ASSERT_EQ(got.status, lzh::Status::OK);
    EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), "stored");
}

// A stream used up before the size is reached stops where its bits end: every byte
// delivered is one the stream holds, and nothing is made up from zero bits after it.
TEST(Decoder, StreamCutShortStopsWhereItsBitsEnd) {
    std::vector<Token> t = random_literals(2000, 8);
    std::vector<uint8_t> full = stream_of({t});
    const std::vector<uint8_t> expected = expand(t);
    for (size_t cut : {full.size() / 2, full.size() - 1, size_t{7}, size_t{0}}) {
        SCOPED_TRACE(::testing::Message() << "cut " << cut);
        std::vector<uint8_t> stream(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        Decoded got = decode(stream, 2000);
        EXPECT_EQ(got.status, lzh::Status::STREAM_ENDED) << cut;
        EXPECT_LT(got.bytes.size(), expected.size()) << cut;
        EXPECT_TRUE(std::equal(got.bytes.begin(), got.bytes.end(), expected.begin())) << cut;
        if (cut == full.size() / 2) {
            EXPECT_GT(got.bytes.size(), 500u);
        }
    }
    // The whole stream, asked for more than it holds: its bytes, then the stop.
    Decoded got = decode(full, 1'000'000);
    EXPECT_EQ(got.status, lzh::Status::STREAM_ENDED);
    EXPECT_EQ(got.bytes, expected);
    // Asked for exactly what it holds, it decodes to the end without a stop.
    got = decode(full, 2000);
    EXPECT_EQ(got.status, lzh::Status::OK);
    EXPECT_EQ(got.bytes, expected);
}

// --- Damaged code tables ----------------------------------------------------------

struct BadStream {
    const char* name;
    std::vector<uint8_t> stream;
};

void PrintTo(const BadStream& c, std::ostream* os) { *os << c.name; }

class DecoderBadTable : public ::testing::TestWithParam<BadStream> {};

TEST_P(DecoderBadTable, StopsWithBadTable) {
    lzh::Decoder decoder;
    Decoded got = decode(GetParam().stream, 20000, decoder);
    EXPECT_EQ(got.status, lzh::Status::BAD_TABLE);
    // The decoder stays stopped.
    EXPECT_EQ(decoder.decode(10), lzh::Status::BAD_TABLE);
}

namespace {

// A block whose main code lengths are given as they are, valid or not.
std::vector<uint8_t> with_main_lengths(std::vector<uint8_t> main) {
    main.resize(510, 0);
    BlockCodes codes;
    codes.main = main;
    codes.distance.assign(14, 0);
    BitWriter w;
    lzh_test::write_block(w, {}, codes, 100);
    for (int i = 0; i < 8; i++) w.put(0xFFFF, 16);
    return w.finish();
}

std::vector<uint8_t> with_distance_lengths(std::vector<uint8_t> distance) {
    BlockCodes codes;
    codes.main.assign(510, 0);
    codes.main['a'] = codes.main[300] = 1;
    codes.distance = distance;
    codes.distance.resize(14, 0);
    BitWriter w;
    lzh_test::write_block(w, {}, codes, 100);
    for (int i = 0; i < 8; i++) w.put(0xFFFF, 16);
    return w.finish();
}

// A raw block header: the count, then bits as given.
std::vector<uint8_t> raw(std::initializer_list<std::pair<uint32_t, int>> fields) {
    BitWriter w;
    w.put(100, 16);
    for (auto [value, bits] : fields) w.put(value, bits);
    for (int i = 0; i < 8; i++) w.put(0, 16);
    return w.finish();
}

std::vector<BadStream> bad_streams() {
    std::vector<BadStream> cases;
    cases.push_back({"main_code_incomplete", with_main_lengths({1, 2, 3})});
    // Four codes of one bit: the sum is 2^17, which 16-bit arithmetic would take for 0.
    cases.push_back({"main_code_oversubscribed_by_2_to_16", with_main_lengths({1, 1, 1, 1})});
    cases.push_back({"main_code_oversubscribed", with_main_lengths({1, 1, 2})});
    cases.push_back({"distance_code_inconsistent", with_distance_lengths({1, 2, 2, 2})});
    // Length code: count 20 of 19 possible.
    cases.push_back({"length_code_count_too_large", raw({{20, 5}})});
    // Length code: single symbol 19, outside the code.
    cases.push_back({"length_code_single_symbol_out_of_range", raw({{0, 5}, {19, 5}})});
    // Length code: one length of 17 (111, ten 1 bits, 0).
    cases.push_back({"code_length_above_16", raw({{1, 5}, {7, 3}, {0x3FF, 10}, {0, 1}})});
    // Main code: single symbol 510.
    cases.push_back({"main_single_symbol_out_of_range", raw({{0, 5}, {2, 5}, {0, 9}, {510, 9}})});
    // Main code: count 511 of 510 (the length code is the single symbol 3).
    cases.push_back({"main_count_too_large", raw({{0, 5}, {3, 5}, {511, 9}})});
    // Main code: a zero run of 20 + 500 past the 510 entries, after 5 lengths
    // (length code: symbols 2 and 3 with one bit each; 2 is code 0, 3 is code 1).
    cases.push_back({"zero_run_past_the_table", raw({{4, 5},
                                                     {0, 3},
                                                     {0, 3},
                                                     {1, 3},
                                                     {0, 2},
                                                     {1, 3},
                                                     {200, 9},
                                                     {1, 1},
                                                     {1, 1},
                                                     {1, 1},
                                                     {1, 1},
                                                     {1, 1},
                                                     {0, 1},
                                                     {500, 9}})});
    // Distance code: count 15 of 14 possible (main: single symbol 'a').
    cases.push_back({"distance_count_too_large", raw({{0, 5}, {0, 5}, {0, 9}, {'a', 9}, {15, 4}})});
    cases.push_back(
        {"distance_single_symbol_out_of_range", raw({{0, 5}, {0, 5}, {0, 9}, {'a', 9}, {0, 4}, {14, 4}})});
    // All lengths zero but a count above zero: nothing can be decoded.
    cases.push_back({"all_lengths_zero", raw({{3, 5}, {0, 3}, {0, 3}, {0, 3}, {0, 2}})});
    return cases;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Damaged, DecoderBadTable, ::testing::ValuesIn(bad_streams()),
                         [](const auto& info) { return std::string(info.param.name); });
