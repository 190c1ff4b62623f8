// Key tokens of vpc run --keys.
#include <gtest/gtest.h>

#include "host/vpc/keys.h"
#include "virtual_pc/machine/state.h"

namespace {

std::vector<uint16_t> keys(const char* text) {
    std::vector<uint16_t> out;
    std::string error;
    EXPECT_TRUE(vpc::parse_keys(text, out, error)) << error;
    return out;
}

TEST(KeyTokens, EveryNamedKey) {
    struct Case {
        const char* token;
        uint16_t key;
    } cases[] = {
        {"<Enter>", 0x1C0D},     {"<Esc>", 0x011B},       {"<Space>", 0x3920},
        {"<Tab>", 0x0F09},       {"<Backspace>", 0x0E08}, {"<Up>", 0x4800},
        {"<Down>", 0x5000},      {"<Left>", 0x4B00},      {"<Right>", 0x4D00},
        {"<Home>", 0x4700},      {"<End>", 0x4F00},       {"<PgUp>", 0x4900},
        {"<PgDn>", 0x5100},      {"<Ins>", 0x5200},       {"<Del>", 0x5300},
        {"<F1>", 0x3B00},        {"<F9>", 0x4300},        {"<F10>", 0x4400},
        {"<Ctrl-Home>", 0x7700}, {"<Ctrl-End>", 0x7500},  {"<Ctrl-PgUp>", 0x8400},
        {"<Ctrl-PgDn>", 0x7600}, {"<Ctrl-A>", 0x1E01},    {"<Ctrl-D>", 0x2004},
        {"<Ctrl-E>", 0x1205},    {"<Ctrl-Z>", 0x2C1A},    {"<ctrl-break>", machine::kKeyCtrlBreak},
        {"y", 0x1579},           {"Y", 0x1559},           {"7", 0x0837},
        {"<", 0x333C},
    };
    for (const Case& c : cases) {
        auto k = keys(c.token);
        ASSERT_EQ(k.size(), 1u) << c.token;
        EXPECT_EQ(k[0], c.key) << c.token;
    }
}

TEST(KeyTokens, TextAndSequences) {
    EXPECT_EQ(keys("Y N <Enter>"), (std::vector<uint16_t>{0x1559, 0x314E, 0x1C0D}));
    EXPECT_EQ(keys("\"a b\" Q"), (std::vector<uint16_t>{0x1E61, 0x3920, 0x3062, 0x1051}));
    EXPECT_TRUE(keys("").empty());
}

TEST(KeyTokens, CharactersBeyondAsciiTypeTheirCodePage437Byte) {
    // é is 82h, ü 81h, ½ ABh in code page 437; they come without a scan code.
    EXPECT_EQ(keys("\"caf\xc3\xa9\""), (std::vector<uint16_t>{0x2E63, 0x1E61, 0x2166, 0x0082}));
    EXPECT_EQ(keys("\xc3\xbc \xc2\xbd"), (std::vector<uint16_t>{0x0081, 0x00AB}));
    for (const char* bad : {"\xe2\x82\xac", "\xff", "\"a\xc3\""}) {  // the euro sign, broken UTF-8
        std::vector<uint16_t> out;
        std::string error;
        EXPECT_FALSE(vpc::parse_keys(bad, out, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(KeyTokens, TokensNeedNoBlanksBetweenThem) {
    EXPECT_EQ(keys("<Down><Down><Enter>"), (std::vector<uint16_t>{0x5000, 0x5000, 0x1C0D}));
    EXPECT_EQ(keys("Y<Enter>"), (std::vector<uint16_t>{0x1559, 0x1C0D}));
    EXPECT_EQ(keys("\"ab\"<Esc>"), (std::vector<uint16_t>{0x1E61, 0x3062, 0x011B}));
    // A '<' or '>' that does not make a named key is typed as itself.
    EXPECT_EQ(keys("<<Enter>"), (std::vector<uint16_t>{0x333C, 0x1C0D}));
    EXPECT_EQ(keys("<>"), (std::vector<uint16_t>{0x333C, 0x343E}));
    EXPECT_EQ(keys("< >"), (std::vector<uint16_t>{0x333C, 0x343E}));
    EXPECT_EQ(keys("\" Q"), (std::vector<uint16_t>{0x2822, 0x1051}));
}

TEST(KeyTokens, BadTokensAreRefused) {
    for (const char* bad : {"<F11>", "<Ctrl-1>", "\"open", "<Shift-Tab>", "<Down><Dwn>", "Y<Entr>"}) {
        SCOPED_TRACE(bad);
        std::vector<uint16_t> out;
        std::string error;
        EXPECT_FALSE(vpc::parse_keys(bad, out, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
