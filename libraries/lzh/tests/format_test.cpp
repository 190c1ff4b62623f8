// The archive format pieces: CRC-16, member header fields, stored-name checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libraries/lzh/crc16.h"
#include "libraries/lzh/member_header.h"

TEST(Crc16, MatchesTheArcCheckValue) {
    extractor::Crc16 crc;
    const std::string check = "123456789";
    EXPECT_EQ(crc.update(0, reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xBB3D);
    // Fed in two parts, the result is the same.
    uint16_t c = crc.update(0, reinterpret_cast<const uint8_t*>(check.data()), 4);
    EXPECT_EQ(crc.update(c, reinterpret_cast<const uint8_t*>(check.data()) + 4, 5), 0xBB3D);
}

// Lengths on both sides of each way of computing it (the tables, 16-byte folding) and
// split points, for varied bytes and for all ones, against the CRC worked out bit by bit.
TEST(Crc16, AgreesWithTheBitwiseCrc) {
    std::vector<uint8_t> varied(70000), ones(70000, 0xFF);
    uint32_t x = 12345;
    for (uint8_t& b : varied) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 300; n += 7) lengths.push_back(n);
    for (size_t n : {63, 64, 65, 79, 80, 81, 4099, 65536, 70000}) lengths.push_back(n);
    extractor::Crc16 crc;
    for (const std::vector<uint8_t>* data : {&varied, &ones}) {
        auto bitwise = [&](size_t n) {
            uint16_t c = 0;
            for (size_t i = 0; i < n; i++) {
                c ^= (*data)[i];
                for (int k = 0; k < 8; k++)
                    c = (c & 1) ? static_cast<uint16_t>((c >> 1) ^ 0xA001) : static_cast<uint16_t>(c >> 1);
            }
            return c;
        };
        for (size_t n : lengths) {
            const uint8_t* p = data->data();
            EXPECT_EQ(crc.update(0, p, n), bitwise(n)) << n;
            const size_t third = n / 3;
            EXPECT_EQ(crc.update(crc.update(0, p, third), p + third, n - third), bitwise(n)) << n;
        }
    }
}

TEST(MemberHeader, ReadsTheFieldsFromTheirPlaces) {
    // A header as LHA writes it for "A.TXT": -lh5-, 0x1234 packed, 0x5678 original,
    // CRC 0xBEEF, extended header of 5 bytes.
    std::vector<uint8_t> h = {'-', 'l', 'h',  '5', '-', 0x34, 0x12, 0,   0,   0x78, 0x56, 0,    0,   0, 0,
                              0,   0,   0x20, 1,   5,   'A',  '.',  'T', 'X', 'T',  0xEF, 0xBE, 'M', 5, 0};
    extractor::MemberHeader m;
    ASSERT_TRUE(extractor::parse_member_header(h, m));
    EXPECT_EQ(m.compressed_size, 0x1234u);
    EXPECT_EQ(m.original_size, 0x5678u);
    EXPECT_EQ(m.name, "A.TXT");
    EXPECT_EQ(m.crc, 0xBEEF);
    EXPECT_EQ(m.extended_size, 5);
    EXPECT_TRUE(extractor::is_known_method(m));
    EXPECT_EQ(extractor::method_char(m), '5');

    // Fields past the name and before the CRC are passed over.
    std::vector<uint8_t> longer = h;
    longer.insert(longer.begin() + 25, {9, 9, 9});
    ASSERT_TRUE(extractor::parse_member_header(longer, m));
    EXPECT_EQ(m.crc, 0xBEEF);
    EXPECT_EQ(m.extended_size, 5);

    // Too short for the name and the fields after it.
    std::vector<uint8_t> shorter(h.begin(), h.end() - 1);
    EXPECT_FALSE(extractor::parse_member_header(shorter, m));
    EXPECT_FALSE(extractor::parse_member_header(std::vector<uint8_t>(24, 0), m));
}

TEST(MemberHeader, KnowsOnlyTheThreeMethods) {
    struct Case {
        const char* method;
        bool known;
    } cases[] = {{"-lh0-", true},  {"-lh4-", true},  {"-lh5-", true},  {"-lh6-", false},
                 {"-lh1-", false}, {"-lz5-", false}, {"-lh5x", false}, {"xlh5-", false}};
    for (const auto& c : cases) {
        extractor::MemberHeader m;
        for (int i = 0; i < 5; i++) m.method[static_cast<size_t>(i)] = static_cast<uint8_t>(c.method[i]);
        EXPECT_EQ(extractor::is_known_method(m), c.known) << c.method;
    }
}

TEST(MemberName, RefusesNamesThatLeaveTheOutputDirectory) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"README.TXT", true},
        {"SUB\\FILE.TXT", true},
        {"A\\B\\C.DAT", true},
        {".\\FILE.TXT", true},
        {"FILE..TXT", true},
        {"..FILE", true},
        {"..", false},
        {"..\\FILE.TXT", false},
        {"SUB\\..\\..\\F", false},
        {"SUB\\..", false},
        {"../FILE.TXT", false},
        {"...\\FILE", false},
        {"\\FILE.TXT", false},
        {"/FILE.TXT", false},
        {"C:\\FILE.TXT", false},
        {"C:FILE.TXT", false},
        {"SUB\\C:X", false},
        // DOS devices, with or without an extension, in any directory, in any case.
        {"PRN.TXT", false},
        {"SUB\\LPT1", false},
        {"LPT2", false},
        {"CON", false},
        {"aux", false},
        {"NUL.DAT", false},
        {"COM1", false},
        {"CLOCK$", false},
        {"CON\\FILE.TXT", false},
        {"CONS.TXT", true},
        {"LPT.TXT", true},
        {"COM10", true},
        {"SUB\\PRNX.TXT", true},
        {"TXT.PRN", true},
    };
    for (const auto& c : cases) EXPECT_EQ(extractor::is_safe_member_name(c.name), c.safe) << c.name;
}
