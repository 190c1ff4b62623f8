// $TOBRIN$ run in a virtual PC: what it prints on each stream, its exit code and the
// files it leaves on the drive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libraries/lzh/crc16.h"
#include "libraries/lzh/tests/archiver.h"
#include "libraries/lzh/tests/lh5_writer.h"
#include "testing/harness/harness.h"
#include "virtual_pc/machine/host_file.h"

namespace {

const std::string PROGRAM = "C:\\ORVALDOS\\$TOBRIN$.EXE";
const std::string EXT5 = "There's an extended header of size 5.\r\n";

std::string fixture(const std::string& name) {
    return machine::read_host_file(std::string(EXTRACTOR_FIXTURES) + "/" + name);
}

// Dots for a member: one per piece of at most 8192 bytes.
std::string dots(size_t size) { return std::string((size + 8191) / 8192, '.'); }

uint16_t crc_of(const std::string& data) {
    static const extractor::Crc16 crc;
    return crc.update(0, reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

// A member header with its fields as given, consistent or not, followed by `rest`
// (extended headers and data as they are stored).
struct RawMember {
    std::string name;
    uint32_t compressed = 0;
    uint32_t original = 0;
    uint16_t crc = 0;
    uint16_t first_extended = 0;
    std::string rest;
    std::string method = "-lh0-";
};

std::string le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; i++) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

std::string encode(const RawMember& m) {
    std::string h = m.method + le(m.compressed, 4) + le(m.original, 4) + le(0, 4) + "\x20\x01" +
                    static_cast<char>(m.name.size()) + m.name + le(m.crc, 2) + "M" + le(m.first_extended, 2);
    unsigned sum = 0;
    for (char c : h) sum += static_cast<uint8_t>(c);
    return static_cast<char>(h.size()) + std::string(1, static_cast<char>(sum & 0xFF)) + h + m.rest;
}

// A stored member whose header agrees with its data.
RawMember stored(const std::string& name, const std::string& data) {
    return {name, static_cast<uint32_t>(data.size()), static_cast<uint32_t>(data.size()), crc_of(data), 0,
            data};
}

class Tobrin : public ::testing::Test {
protected:
    void SetUp() override {
        m.install_program("$TOBRIN$.EXE", PROGRAM);
        m.make_dir("C:\\OUT");
    }
    harness::Result run(const std::vector<std::string>& args) { return m.run_args(PROGRAM, args); }
    harness::Result extract(const std::string& archive_bytes, const std::string& mode = "&X",
                            std::vector<std::string> names = {}) {
        m.write_file("C:\\ARC.LZH", archive_bytes);
        std::vector<std::string> args = {mode, "C:\\ARC.LZH"};
        args.insert(args.end(), names.begin(), names.end());
        args.push_back("@C:\\OUT");
        return run(args);
    }
    void need_tools() {
        if (!archiver::have_tool("jlha") || !archiver::have_tool("lhasa"))
            GTEST_SKIP() << "jlha and lhasa are needed (Debian packages jlha-utils and lhasa)";
    }
    harness::Machine m;
};

}  // namespace

// --- Archives made by jlha ------------------------------------------------------

TEST_F(Tobrin, ExtractsJlhaArchivesAsLhasaDoes) {
    need_tools();
    std::vector<archiver::File> files = archiver::sample_files();
    std::optional<std::string> archive = archiver::jlha(files, "c1");
    ASSERT_TRUE(archive);
    harness::Result r = extract(*archive);
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.exit_code, 0);

    std::string out, err;
    for (const archiver::File& f : files) {
        out += "Extracting C:\\OUT\\" + f.name + " \r\n";
        err += EXT5 + dots(f.data.size());
    }
    out += "  " + std::to_string(files.size()) + " files\r\n";
    EXPECT_EQ(r.stdout_text, out);
    EXPECT_EQ(r.stderr_text, err);

    archiver::Extracted theirs = archiver::lhasa(*archive);
    for (const archiver::File& f : files) {
        std::optional<std::string> ours = m.read_file("C:\\OUT\\" + f.name);
        ASSERT_TRUE(ours) << f.name;
        EXPECT_TRUE(*ours == f.data) << f.name << " differs from the original";
        EXPECT_TRUE(*ours == theirs.files[f.name]) << f.name << " differs from lhasa's";
        EXPECT_TRUE(theirs.crc_ok[f.name]) << f.name;
    }
}

TEST_F(Tobrin, SilentModeShowsOnlyWarnings) {
    need_tools();
    std::vector<archiver::File> files = archiver::many_files(60);
    std::optional<std::string> archive = archiver::jlha(files, "c1");
    ASSERT_TRUE(archive);
    harness::Result r = extract(*archive, "&S");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.stdout_text, "");
    std::string err;
    for (size_t i = 0; i < files.size(); i++) err += EXT5;
    EXPECT_EQ(r.stderr_text, err);
    for (const archiver::File& f : files) EXPECT_EQ(m.read_file("C:\\OUT\\" + f.name), f.data) << f.name;
}

TEST_F(Tobrin, StoredMembersAreCopiedAndChecked) {
    need_tools();
    std::vector<archiver::File> files = {{"A.TXT", "stored text\r\n"}, {"B.DAT", std::string(20000, 'b')}};
    std::optional<std::string> archive = archiver::jlha(files, "cz1");
    ASSERT_TRUE(archive);
    harness::Result r = extract(*archive, "&s");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.stderr_text, EXT5 + EXT5);
    EXPECT_EQ(m.read_file("C:\\OUT\\A.TXT"), files[0].data);
    EXPECT_EQ(m.read_file("C:\\OUT\\B.DAT"), files[1].data);

    // Cut short inside the second member's data.
    r = extract(archive->substr(0, archive->size() - 5000), "&x");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, "Extracting C:\\OUT\\A.TXT \r\nExtracting C:\\OUT\\B.DAT ");
    EXPECT_EQ(r.stderr_text, EXT5 + "." + EXT5 + ".\r\nCan't read\r\n");
}

// --- The command line -------------------------------------------------------------

TEST_F(Tobrin, RefusesIllegalArguments) {
    m.write_file("C:\\ARC.LZH", fixture("EMPTY.LZH"));
    const std::vector<std::vector<std::string>> bad = {{},
                                                       {"&X"},
                                                       {"&A", "C:\\ARC.LZH"},
                                                       {"X", "C:\\ARC.LZH"},
                                                       {"&XS", "C:\\ARC.LZH"},
                                                       {"&", "C:\\ARC.LZH"},
                                                       {"-X", "C:\\ARC.LZH"}};
    for (const auto& args : bad) {
        SCOPED_TRACE(::testing::PrintToString(args));
        harness::Result r = run(args);
        EXPECT_EQ(r.exit_code, 1) << testing::PrintToString(args);
        EXPECT_EQ(r.stdout_text, "");
        EXPECT_EQ(r.stderr_text, "\r\nIllegal argument specified\r\n") << testing::PrintToString(args);
    }
    // A silent mode without an archive: no line ends around the message.
    harness::Result r = run({"&S"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stderr_text, "Illegal argument specified");
}

TEST_F(Tobrin, ModesInEitherCase) {
    m.write_file("C:\\ARC.LZH", fixture("EMPTY.LZH"));
    for (const std::string mode : {"&X", "&x"}) {
        SCOPED_TRACE(mode);
        harness::Result r = run({mode, "C:\\ARC.LZH"});
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.stdout_text, "  0 files\r\n");
        EXPECT_EQ(r.stderr_text, "");
    }
    for (const std::string mode : {"&S", "&s"}) {
        SCOPED_TRACE(mode);
        harness::Result r = run({mode, "C:\\ARC.LZH"});
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.stdout_text, "");
        EXPECT_EQ(r.stderr_text, "");
    }
}

TEST_F(Tobrin, ArchiveThatCannotBeOpened) {
    harness::Result r = run({"&X", "C:\\NONE.LZH", "@C:\\OUT"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stderr_text, "\r\nCan't open archive 'C:\\NONE.LZH'\r\n");
    r = run({"&S", "c:\\none.lzh"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stderr_text, "Can't open archive 'c:\\none.lzh'");
}

TEST_F(Tobrin, OutputDirectoryWithOrWithoutBackslash) {
    m.write_file("C:\\ARC.LZH", fixture("LH4EXT.LZH"));
    m.make_dir("C:\\DIR");
    for (const std::string dir : {"@C:\\DIR", "@C:\\DIR\\"}) {
        SCOPED_TRACE(dir);
        harness::Result r = run({"&X", "C:\\ARC.LZH", "EXT.TXT", dir});
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.stdout_text, "Extracting C:\\DIR\\EXT.TXT \r\n  1 files\r\n") << dir;
        EXPECT_EQ(m.read_file("C:\\DIR\\EXT.TXT"), "after two extended headers\r\n");
    }
    // Without one: the current directory.
    m.make_dir("C:\\WORK");
    m.set_current("C:\\WORK");
    harness::Result r = run({"&X", "C:\\ARC.LZH"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.stdout_text, "Extracting LH4.TXT \r\nExtracting EXT.TXT \r\n  2 files\r\n");
    EXPECT_TRUE(m.exists("C:\\WORK\\LH4.TXT"));
    EXPECT_TRUE(m.exists("C:\\WORK\\EXT.TXT"));
}

TEST_F(Tobrin, ExtractsOnlyTheNamedMembers) {
    m.write_file("C:\\ARC.LZH", fixture("HOSTILE.LZH"));
    m.make_dir("C:\\OUT\\SUB");
    // Names compare exactly: "good.txt" is not GOOD.TXT.
    harness::Result r = run({"&X", "C:\\ARC.LZH", "SUB\\INNER.TXT", "good.txt", "@C:\\OUT"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.stdout_text, "Extracting C:\\OUT\\SUB\\INNER.TXT \r\n  1 files\r\n");
    EXPECT_EQ(r.stderr_text, ".");
    EXPECT_EQ(m.tree('C'), (std::vector<std::string>{"ARC.LZH", "ORVALDOS\\", "ORVALDOS\\$TOBRIN$.EXE",
                                                     "OUT\\", "OUT\\SUB\\", "OUT\\SUB\\INNER.TXT"}));
}

// --- Hand-made archives -------------------------------------------------------

TEST_F(Tobrin, UnknownMethodLeavesAnEmptyFileAndGoesOn) {
    harness::Result r = extract(fixture("LH6.LZH"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.stdout_text,
              "Extracting C:\\OUT\\A.TXT \r\nExtracting C:\\OUT\\B.TXT \r\nExtracting C:\\OUT\\C.TXT \r\n  3 "
              "files\r\n");
    EXPECT_EQ(r.stderr_text, ".Unknown method: 54\r\nCRC error\r\n.");
    EXPECT_EQ(m.read_file("C:\\OUT\\A.TXT"), "first\r\n");
    EXPECT_EQ(m.read_file("C:\\OUT\\B.TXT"), "");
    EXPECT_EQ(m.read_file("C:\\OUT\\C.TXT"), "third\r\n");
}

TEST_F(Tobrin, WrongStoredCrcKeepsTheFile) {
    const std::string archive = fixture("BADCRC.LZH");
    harness::Result r = extract(archive, "&S");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.stdout_text, "");
    EXPECT_EQ(r.stderr_text, "CRC error\r\nCRC error\r\n");
    EXPECT_EQ(m.read_file("C:\\OUT\\A.TXT"), "stored with a wrong CRC\r\n");
    EXPECT_EQ(m.read_file("C:\\OUT\\B.TXT")->size(), 20000u);
    EXPECT_EQ(m.read_file("C:\\OUT\\C.TXT"), "good\r\n");
    if (archiver::have_tool("lhasa")) {
        // lhasa comes to the same verdicts and the same bytes.
        archiver::Extracted theirs = archiver::lhasa(archive);
        EXPECT_EQ(theirs.crc_ok,
                  (std::map<std::string, bool>{{"A.TXT", false}, {"B.TXT", false}, {"C.TXT", true}}));
        EXPECT_EQ(m.read_file("C:\\OUT\\B.TXT"), theirs.files["B.TXT"]);
    }
}

struct FatalCase {
    const char* fixture;
    const char* mode;
    const char* out;
    const char* err;
    std::vector<std::string> files;  // left in C:\OUT
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.fixture << ' ' << c.mode; }

class TobrinFatal : public Tobrin, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(TobrinFatal, StopsInOrder) {
    const FatalCase& c = GetParam();
    harness::Result r = extract(fixture(c.fixture), c.mode);
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, c.out);
    EXPECT_EQ(r.stderr_text, c.err);
    std::vector<std::string> expected = {"ARC.LZH", "ORVALDOS\\", "ORVALDOS\\$TOBRIN$.EXE", "OUT\\"};
    for (const std::string& f : c.files) expected.push_back("OUT\\" + f);
    EXPECT_EQ(m.tree('C'), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, TobrinFatal,
    ::testing::Values(
        FatalCase{
            "SUMERR.LZH", "&X", "Extracting C:\\OUT\\A.TXT \r\n", ".\r\nHeader sum error\r\n", {"A.TXT"}},
        FatalCase{"SUMERR.LZH", "&S", "", "Header sum error", {"A.TXT"}},
        FatalCase{"NOEND.LZH",
                  "&X",
                  "Extracting C:\\OUT\\A.TXT \r\nExtracting C:\\OUT\\B.TXT \r\n",
                  "..\r\nHeader sum error\r\n",
                  {"A.TXT", "B.TXT"}},
        FatalCase{"SHORTHDR.LZH", "&X", "", "\r\nHeader sum error\r\n", {}},
        FatalCase{"BADTABLE.LZH",
                  "&X",
                  "Extracting C:\\OUT\\A.TXT \r\nExtracting C:\\OUT\\BAD.TXT ",
                  ".\r\nBad table\r\n",
                  {"A.TXT", "BAD.TXT"}},
        FatalCase{"BADTABLE.LZH", "&S", "", "Bad table", {"A.TXT", "BAD.TXT"}}),
    [](const auto& info) {
        return std::string(info.param.fixture).substr(0, std::string(info.param.fixture).find('.')) + "_" +
               (info.param.mode[1] == 'X' ? "progress" : "silent");
    });

// A refused member is not written: the run goes on, and ends with exit code 1.
TEST_F(Tobrin, HostileNamesAreRefusedAndTheRestExtracted) {
    m.make_dir("C:\\OUT\\SUB");
    harness::Result r = extract(fixture("HOSTILE.LZH"));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text,
              "Extracting C:\\OUT\\GOOD.TXT \r\nExtracting C:\\OUT\\SUB\\INNER.TXT \r\n  8 files\r\n");
    EXPECT_EQ(r.stderr_text,
              "Can't open C:\\OUT\\..\\EVIL1.TXT\r\n"
              "Can't open C:\\OUT\\C:\\EVIL2.TXT\r\n"
              "Can't open C:\\OUT\\\\EVIL3.TXT\r\n"
              "Can't open C:\\OUT\\SUB\\..\\..\\EVIL4.TXT\r\n"
              "Can't open C:\\OUT\\C:EVIL5.TXT\r\n"
              "Can't open C:\\OUT\\/EVIL6.TXT\r\n"
              "..");
    EXPECT_EQ(m.tree('C'),
              (std::vector<std::string>{"ARC.LZH", "ORVALDOS\\", "ORVALDOS\\$TOBRIN$.EXE", "OUT\\",
                                        "OUT\\GOOD.TXT", "OUT\\SUB\\", "OUT\\SUB\\INNER.TXT"}));
}

TEST_F(Tobrin, ExtendedHeadersAndLh4) {
    harness::Result r = extract(fixture("LH4EXT.LZH"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.stderr_text,
              ".There's an extended header of size 5.\r\nThere's an extended header of size 4.\r\n.");
    EXPECT_EQ(m.read_file("C:\\OUT\\LH4.TXT")->size(), 3000u);
    EXPECT_EQ(m.read_file("C:\\OUT\\EXT.TXT"), "after two extended headers\r\n");
}

// --- Member headers that disagree with what follows them -------------------------------

struct InconsistentCase {
    const char* label;
    std::vector<RawMember> members;  // then the end byte
    int exit_code;
    const char* out;
    const char* err;
    std::map<std::string, std::string> files;  // in C:\OUT afterwards
};

void PrintTo(const InconsistentCase& c, std::ostream* os) { *os << c.label; }

class TobrinInconsistent : public Tobrin, public ::testing::WithParamInterface<InconsistentCase> {};

TEST_P(TobrinInconsistent, StopsInOrderOrGoesOnWithTheNextMember) {
    const InconsistentCase& c = GetParam();
    std::string archive;
    for (const RawMember& member : c.members) archive += encode(member);
    archive += '\0';
    harness::Result r = extract(archive);
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.stdout_text, c.out);
    EXPECT_EQ(r.stderr_text, c.err);
    for (const auto& [name, data] : c.files) EXPECT_EQ(m.read_file("C:\\OUT\\" + name), data) << name;
}

std::vector<InconsistentCase> inconsistent_cases() {
    const RawMember next = stored("NEXT.TXT", "next member\r\n");
    std::vector<InconsistentCase> cases;
    // An extended header of size 1 cannot hold the size of the next one.
    cases.push_back({"extended_header_of_size_1",
                     {{"A.TXT", 4, 3, crc_of("abc"), 1,
                       std::string("\x00"
                                   "abc",
                                   4)},
                      next},
                     1,
                     "Extracting C:\\OUT\\A.TXT ",
                     "There's an extended header of size 1.\r\n\r\nCan't read\r\n",
                     {{"A.TXT", ""}}});
    // An extended header that runs past the end of the archive.
    cases.push_back({"extended_header_past_the_end",
                     {{"A.TXT", 300, 3, crc_of("abc"), 200, "\x41\x42"}},
                     1,
                     "Extracting C:\\OUT\\A.TXT ",
                     "There's an extended header of size 200.\r\n\r\nCan't read\r\n",
                     {{"A.TXT", ""}}});
    // Extended headers larger than the compressed size that should count them.
    cases.push_back(
        {"extended_headers_larger_than_the_member",
         {{"A.TXT", 3, 3, crc_of("abc"), 5, std::string("\x41\x42\x43\x00\x00", 5) + "abc"}, next},
         1,
         "Extracting C:\\OUT\\A.TXT ",
         "There's an extended header of size 5.\r\n\r\nCan't read\r\n",
         {{"A.TXT", ""}}});
    // A stored member whose data is shorter than its size does not take the next
    // member's bytes as its own.
    cases.push_back({"stored_data_shorter_than_its_size",
                     {{"A.TXT", 3, 10, crc_of("abc"), 0, "abc"}, next},
                     1,
                     "Extracting C:\\OUT\\A.TXT ",
                     "\r\nCan't read\r\n",
                     {{"A.TXT", ""}}});
    // Data longer than the stored file: the next header is found after all of it.
    cases.push_back({"stored_data_longer_than_the_file",
                     {{"A.TXT", 5, 3, crc_of("abc"), 0, "abcXY"}, next},
                     0,
                     "Extracting C:\\OUT\\A.TXT \r\nExtracting C:\\OUT\\NEXT.TXT \r\n  2 files\r\n",
                     "..",
                     {{"A.TXT", "abc"}, {"NEXT.TXT", "next member\r\n"}}});
    // A compressed member with bytes after the end of its stream.
    {
        const std::string text = std::string(9000, 'z') + "tail";
        const std::vector<uint8_t> stream =
            lzh_test::compress(std::vector<uint8_t>(text.begin(), text.end()));
        const std::string padded = std::string(stream.begin(), stream.end()) + "PADDING";
        cases.push_back({"compressed_data_with_padding",
                         {{"Z.TXT", static_cast<uint32_t>(padded.size()), static_cast<uint32_t>(text.size()),
                           crc_of(text), 0, padded, "-lh5-"},
                          next},
                         0,
                         "Extracting C:\\OUT\\Z.TXT \r\nExtracting C:\\OUT\\NEXT.TXT \r\n  2 files\r\n",
                         "...",
                         {{"Z.TXT", text}, {"NEXT.TXT", "next member\r\n"}}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Headers, TobrinInconsistent, ::testing::ValuesIn(inconsistent_cases()),
                         [](const auto& info) { return std::string(info.param.label); });

// An output path longer than 255 characters is refused like a file that cannot be
// created; the run goes on with the next member.
TEST_F(Tobrin, OutputPathOverItsLimit) {
    const std::string long_name(200, 'N');
    std::string dir = "C:\\OUT";
    for (int i = 0; i < 30; i++) dir += "\\.";  // still C:\OUT, in 97 characters
    std::string archive = encode(stored(long_name, "long")) + encode(stored("B.TXT", "b")) + '\0';
    m.write_file("C:\\ARC.LZH", archive);
    harness::Result r = run({"&X", "C:\\ARC.LZH", "@" + dir});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, "Extracting " + dir + "\\B.TXT \r\n  2 files\r\n");
    EXPECT_EQ(r.stderr_text, "Can't open " + dir + "\\" + long_name + "\r\n.");
    EXPECT_EQ(m.read_file("C:\\OUT\\B.TXT"), "b");
}

// --- Files that cannot be written ------------------------------------------------

// The run goes on with the next member, and its exit code says that not every member
// was written.
TEST_F(Tobrin, FileThatCannotBeCreatedIsSkipped) {
    m.fault("create C:\\OUT\\A.TXT", "access_denied");
    m.write_file("C:\\OUT\\C.TXT", "an older file, replaced");
    harness::Result r = extract(fixture("LH6.LZH"));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, "Extracting C:\\OUT\\B.TXT \r\nExtracting C:\\OUT\\C.TXT \r\n  3 files\r\n");
    EXPECT_EQ(r.stderr_text, "Can't open C:\\OUT\\A.TXT\r\nUnknown method: 54\r\nCRC error\r\n.");
    EXPECT_FALSE(m.exists("C:\\OUT\\A.TXT"));
    EXPECT_EQ(m.read_file("C:\\OUT\\C.TXT"), "third\r\n");

    // Into a directory that does not exist.
    r = run({"&S", "C:\\ARC.LZH", "@C:\\NODIR"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(
        r.stderr_text,
        "Can't open C:\\NODIR\\A.TXT\r\nCan't open C:\\NODIR\\B.TXT\r\nCan't open C:\\NODIR\\C.TXT\r\n");
}

TEST_F(Tobrin, DiskFullStops) {
    m.fault("write C:\\OUT\\*", "disk_full");
    harness::Result r = extract(fixture("LH6.LZH"));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, "Extracting C:\\OUT\\A.TXT ");
    EXPECT_EQ(r.stderr_text, "\r\nUnable to write\r\n");
}

// A diskette that fills up: the pieces that fit are written, and the run stops there.
TEST_F(Tobrin, AFullDisketteStops) {
    m.set("drive A", "total_clusters", "20");  // 10,240 bytes
    m.write_file("C:\\ARC.LZH", encode(stored("BIG.DAT", std::string(30000, 'b'))) + std::string(1, '\0'));
    harness::Result r = run({"&X", "C:\\ARC.LZH", "@A:\\"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, "Extracting A:\\BIG.DAT ");
    EXPECT_EQ(r.stderr_text, ".\r\nUnable to write\r\n");
    EXPECT_LE(m.read_file("A:\\BIG.DAT").value_or("").size(), 10240u);
}

// A drive that refuses writes never brings up DOS's Abort, Retry, Fail question (whose
// Abort would end the run with exit code 0): each member that cannot be created is
// reported, and the run ends with exit code 1.
TEST_F(Tobrin, TargetThatRefusesWritesEndsWithExitCode1) {
    struct Case {
        const char* label;
        const char* key;
        const char* value;
    };
    for (const Case& c :
         {Case{"write-protected", "write_protect", "yes"}, Case{"not ready", "media", "absent"}}) {
        harness::Machine machine;
        machine.install_program("$TOBRIN$.EXE", PROGRAM);
        machine.write_file("C:\\ARC.LZH", fixture("LH6.LZH"));
        machine.set("drive A", c.key, c.value);
        for (const std::string mode : {"&S", "&X"}) {
            SCOPED_TRACE(mode);
            harness::Result r = machine.run_args(PROGRAM, {mode, "C:\\ARC.LZH", "@A:\\"});
            EXPECT_EQ(r.outcome, "exited") << c.label << " " << mode;
            EXPECT_EQ(r.exit_code, 1) << c.label << " " << mode;
            EXPECT_EQ(r.stdout_text, mode == "&S" ? "" : "  3 files\r\n") << c.label;
            EXPECT_EQ(r.stderr_text,
                      "Can't open A:\\A.TXT\r\nCan't open A:\\B.TXT\r\nCan't open A:\\C.TXT\r\n")
                << c.label << " " << mode;
            EXPECT_EQ(r.text().find("Abort"), std::string::npos) << r.text();
        }
    }
}

// A critical error while a member is written stops the run as a full disk does.
TEST_F(Tobrin, CriticalErrorWhileWritingStops) {
    m.fault("write C:\\OUT\\C.TXT", "critical:2");
    harness::Result r = extract(fixture("LH6.LZH"));
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text,
              "Extracting C:\\OUT\\A.TXT \r\nExtracting C:\\OUT\\B.TXT \r\nExtracting C:\\OUT\\C.TXT ");
    EXPECT_EQ(r.stderr_text, ".Unknown method: 54\r\nCRC error\r\n\r\nUnable to write\r\n");
    EXPECT_EQ(r.text().find("Abort"), std::string::npos) << r.text();
}

// A member named after a DOS device is never sent to the device: it is refused as a
// file that cannot be created, in any directory and with any extension.
TEST_F(Tobrin, MembersNamedAfterDevicesAreRefused) {
    m.make_dir("C:\\OUT\\SUB");
    const std::vector<std::string> devices = {"PRN.TXT", "SUB\\LPT1", "LPT2", "CON",
                                              "AUX",     "NUL",       "COM1", "con.txt"};
    std::string archive;
    for (const std::string& name : devices) archive += encode(stored(name, "to a device\r\n"));
    archive += encode(stored("GOOD.TXT", "good\r\n")) + '\0';
    m.write_file("C:\\ARC.LZH", archive);
    for (const std::string mode : {"&S", "&X"}) {
        SCOPED_TRACE(mode);
        harness::Result r = run({mode, "C:\\ARC.LZH", "@C:\\OUT"});
        EXPECT_EQ(r.exit_code, 1);
        std::string err;
        for (const std::string& name : devices) err += "Can't open C:\\OUT\\" + name + "\r\n";
        if (mode == "&X") err += ".";
        EXPECT_EQ(r.stderr_text, err);
        EXPECT_EQ(r.stdout_text, mode == "&S" ? "" : "Extracting C:\\OUT\\GOOD.TXT \r\n  9 files\r\n");
        EXPECT_EQ(r.text().find("to a device"), std::string::npos) << r.text();
    }
    EXPECT_EQ(m.printer_output(), "");
    EXPECT_EQ(m.tree('C'), (std::vector<std::string>{"ARC.LZH", "ORVALDOS\\", "ORVALDOS\\$TOBRIN$.EXE",
                                                     "OUT\\", "OUT\\GOOD.TXT", "OUT\\SUB\\"}));
}

// A compressed stream that declares a far larger size than its data holds ends the
// member where its data ends: no file is filled out to the declared size.
TEST_F(Tobrin, StreamUsedUpBeforeItsSizeEndsTheMember) {
    const std::string text = "a few bytes of text\r\n";
    const std::vector<uint8_t> stream = lzh_test::compress(std::vector<uint8_t>(text.begin(), text.end()));
    const std::string data(stream.begin(), stream.end());
    const RawMember huge{"HUGE.TXT", static_cast<uint32_t>(data.size()), 20'000'000u, crc_of(text), 0, data,
                         "-lh5-"};
    m.write_file("C:\\ARC.LZH", encode(huge) + encode(stored("NEXT.TXT", "next\r\n")) + '\0');
    harness::Result r = run({"&X", "C:\\ARC.LZH", "@C:\\OUT"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.stdout_text,
              "Extracting C:\\OUT\\HUGE.TXT \r\nExtracting C:\\OUT\\NEXT.TXT \r\n  2 files\r\n");
    EXPECT_EQ(r.stderr_text, ".CRC error\r\n.");
    EXPECT_EQ(m.read_file("C:\\OUT\\HUGE.TXT"), text);
    EXPECT_EQ(m.read_file("C:\\OUT\\NEXT.TXT"), "next\r\n");
}

// Large compressed members: one dot per 8192-byte piece, however the work is split, and
// a stream that runs out part way ends its member after the bytes it holds.
TEST_F(Tobrin, LargeMembersShowADotPerPiece) {
    struct Case {
        size_t size;  // bytes the stream holds
        uint32_t declared;  // the member's size in its header
    };
    for (const Case& c : {Case{8192, 8192}, Case{65536, 65536}, Case{200000, 200000}, Case{150001, 300000},
                          Case{131072, 140000}}) {
        std::string text;
        uint32_t x = 12345;
        while (text.size() < c.size) {
            x = x * 1103515245u + 12345u;
            text += static_cast<char>('a' + (x >> 16) % 20);
            if ((x >> 8) % 17 == 0) text.append((x >> 4) % 300, ' ');
        }
        text.resize(c.size);
        const std::vector<uint8_t> stream =
            lzh_test::compress(std::vector<uint8_t>(text.begin(), text.end()));
        const RawMember big{"BIG.TXT", static_cast<uint32_t>(stream.size()),      c.declared, crc_of(text),
                            0,         std::string(stream.begin(), stream.end()), "-lh5-"};
        harness::Result r = extract(encode(big) + '\0');
        EXPECT_EQ(r.exit_code, 0) << c.size;
        EXPECT_EQ(r.stdout_text, "Extracting C:\\OUT\\BIG.TXT \r\n  1 files\r\n") << c.size;
        EXPECT_EQ(r.stderr_text, dots(c.size) + (c.declared > c.size ? "CRC error\r\n" : "")) << c.size;
        EXPECT_TRUE(m.read_file("C:\\OUT\\BIG.TXT") == text) << c.size;
    }
}

// A bad code table part way through a member stops the run; the whole pieces decoded
// before it are in the file.
TEST_F(Tobrin, BadTableAfterSomePiecesKeepsThem) {
    std::vector<lzh::Token> literals;
    std::string text;
    for (int i = 0; i < 20000; i++) {
        text += static_cast<char>('A' + (i * 7 + i / 13) % 26);
        literals.push_back(lzh::Token::literal(static_cast<uint8_t>(text.back())));
    }
    lzh::BitWriter w;
    lzh::write_block(w, literals, lzh::codes_for(literals));
    lzh::BlockCodes bad;
    // A code that does not fill its space: lengths 1, 2 and 3, and the rest unused.
    bad.main.assign(510, 0);
    bad.main[0] = 1;
    bad.main[1] = 2;
    bad.main[2] = 3;
    bad.distance.assign(14, 0);
    lzh::write_block(w, {}, bad, 100);
    for (int i = 0; i < 8; i++) w.put(0xFFFF, 16);
    const std::vector<uint8_t> stream = w.finish();
    const RawMember member{"BAD.TXT", static_cast<uint32_t>(stream.size()),      30000,  0,
                           0,         std::string(stream.begin(), stream.end()), "-lh5-"};
    harness::Result r = extract(encode(member) + '\0');
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, "Extracting C:\\OUT\\BAD.TXT ");
    EXPECT_EQ(r.stderr_text, "..\r\nBad table\r\n");
    EXPECT_EQ(m.read_file("C:\\OUT\\BAD.TXT"), text.substr(0, 16384));
}

// A Ctrl-Break ends the run at once with exit code 2, in either mode, whichever member
// it comes in; DOS alone would end it with 0, which the installer took for a finished
// run. The members written before it stay.
TEST_F(Tobrin, CtrlBreakEndsWithExitCode2) {
    std::string archive;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT"})
        archive += encode(stored(name, "some text\r\n"));
    archive += '\0';
    m.write_file("C:\\ARC.LZH", archive);
    for (const char* mode : {"&S", "&X"}) {
        // From the second call on: the first installs the handler, and DOS notices a
        // break at its start, before there is one.
        for (uint32_t after_call : {2u, 5u, 12u}) {
            harness::RunOptions options;
            options.during.push_back({after_call, "<Ctrl-Break>"});
            const harness::Result r = m.run_args(PROGRAM, {mode, "C:\\ARC.LZH", "@C:\\OUT"}, "", options);
            EXPECT_EQ(r.outcome, "exited") << mode << " " << after_call;
            EXPECT_EQ(r.exit_code, 2) << mode << " " << after_call;
            EXPECT_EQ(r.stdout_text.find("files"), std::string::npos) << mode << " " << after_call;
        }
    }
}
