// The decoder and the header reader on archives made by jlha: every member's bytes and
// CRC verdict must agree with the original files and with what lhasa extracts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "libraries/lzh/crc16.h"
#include "libraries/lzh/lzh.h"
#include "libraries/lzh/member_header.h"
#include "libraries/lzh/tests/archiver.h"

namespace {

struct Member {
    std::string method;
    std::string data;
    bool crc_ok = false;
};

// Reads an archive in memory the way the extractor does.
std::map<std::string, Member> unpack(const std::string& archive) {
    std::map<std::string, Member> out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(archive.data());
    size_t at = 0;
    extractor::Crc16 crc16;
    lzh::Decoder decoder;
    while (at < archive.size() && bytes[at] != 0) {
        const size_t h = bytes[at];
        std::span<const uint8_t> header(bytes + at + 2, h);
        EXPECT_EQ(extractor::header_sum(header), bytes[at + 1]);
        extractor::MemberHeader m;
        EXPECT_TRUE(extractor::parse_member_header(header, m));
        at += 2 + h;
        uint64_t data_size = m.compressed_size;
        for (unsigned ext = m.extended_size; ext != 0;) {
            data_size -= ext;
            at += ext;
            ext = bytes[at - 2] | bytes[at - 1] << 8;
        }
        Member& member = out[m.name];
        member.method = std::string(m.method.begin(), m.method.end());
        std::span<const uint8_t> data(bytes + at, data_size);
        if (extractor::method_char(m) == '0') {
            member.data.assign(reinterpret_cast<const char*>(data.data()), m.original_size);
        } else {
            lzh::MemoryInput input(data);
            decoder.start(input, data_size);
            for (uint32_t left = m.original_size; left > 0;) {
                size_t n = std::min<uint32_t>(left, lzh::WINDOW_SIZE);
                EXPECT_EQ(decoder.decode(n), lzh::Status::OK) << m.name;
                member.data.append(reinterpret_cast<const char*>(decoder.piece()), n);
                left -= static_cast<uint32_t>(n);
            }
        }
        member.crc_ok = crc16.update(0, reinterpret_cast<const uint8_t*>(member.data.data()),
                                     member.data.size()) == m.crc;
        at += data_size;
    }
    EXPECT_EQ(at + 1, archive.size()) << "the end byte closes the archive";
    return out;
}

void expect_same_as_tools(const std::vector<archiver::File>& files, const std::string& archive) {
    std::map<std::string, Member> ours = unpack(archive);
    archiver::Extracted theirs = archiver::lhasa(archive);
    ASSERT_EQ(ours.size(), files.size());
    for (const archiver::File& f : files) {
        ASSERT_TRUE(ours.count(f.name)) << f.name;
        const Member& m = ours[f.name];
        EXPECT_TRUE(m.data == f.data) << f.name << " (" << m.method << ") differs from the original";
        EXPECT_TRUE(m.data == theirs.files[f.name]) << f.name << " differs from what lhasa extracts";
        EXPECT_TRUE(m.crc_ok) << f.name;
        EXPECT_EQ(m.crc_ok, theirs.crc_ok[f.name]) << f.name;
    }
}

class JlhaArchives : public ::testing::Test {
protected:
    void SetUp() override {
        if (!archiver::have_tool("jlha") || !archiver::have_tool("lhasa"))
            GTEST_SKIP() << "jlha and lhasa are needed (Debian packages jlha-utils and lhasa)";
    }
};

}  // namespace

TEST_F(JlhaArchives, CompressedSamplesDecodeToTheOriginals) {
    std::vector<archiver::File> files = archiver::sample_files();
    std::optional<std::string> archive = archiver::jlha(files, "c1");
    ASSERT_TRUE(archive);
    expect_same_as_tools(files, *archive);
    // jlha compressed what pays: the run and the text are -lh5-.
    std::map<std::string, Member> ours = unpack(*archive);
    EXPECT_EQ(ours["RUN.DAT"].method, "-lh5-");
    EXPECT_EQ(ours["TEXT.TXT"].method, "-lh5-");
    EXPECT_EQ(ours["RANDOM.DAT"].method, "-lh0-");
}

TEST_F(JlhaArchives, StoredSamplesAreCopied) {
    std::vector<archiver::File> files = archiver::sample_files();
    std::optional<std::string> archive = archiver::jlha(files, "cz1");
    ASSERT_TRUE(archive);
    expect_same_as_tools(files, *archive);
}

TEST_F(JlhaArchives, ManyMembers) {
    std::vector<archiver::File> files = archiver::many_files(120);
    std::optional<std::string> archive = archiver::jlha(files, "c1");
    ASSERT_TRUE(archive);
    expect_same_as_tools(files, *archive);
}

TEST_F(JlhaArchives, Lh4StreamsDecodeAlike) {
    // A stream whose copies reach back less than 4 KB is also a valid -lh4- stream.
    std::vector<archiver::File> files = {{"SMALL.TXT", std::string(3000, 'q') + "tail of the file"}};
    std::optional<std::string> archive = archiver::jlha(files, "c1");
    ASSERT_TRUE(archive);
    std::string lh4 = *archive;
    ASSERT_EQ(lh4.substr(2, 5), "-lh5-");
    lh4[5] = '4';
    lh4[1] = static_cast<char>(lh4[1] - 1);  // header checksum: '4' is one less than '5'
    EXPECT_EQ(unpack(lh4)["SMALL.TXT"].data, files[0].data);
}
