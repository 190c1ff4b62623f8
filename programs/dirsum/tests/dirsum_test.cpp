// DIRSUM as a user sees it: the three report forms with their numbers and colours,
// the errors, the abort offer, and totals checked against a tree the test adds up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "interface/text/text.h"
#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

using harness::expect_row;
using harness::Piece;
using machine::group_digits;

// Builds a small disk on a simulated machine, runs DIRSUM on it and compares the screen text, its
// colours, the cursor and the exit code with figures worked out by hand or by the test. Disk space
// follows one rule throughout: each file is rounded up to whole clusters, and each directory, the
// target included, adds one. The abort tests type keys while the walk runs and find the question
// in the recorded frames, while the final screen shows what followed the answer.
const std::string kProgram = "C:\\ORVALDOS\\DIRSUM.EXE ";

// These are text-mode attributes, with the foreground in the low four bits and a black background.
// kError also appears in ordinary reports, because report() prints most of its wording through its
// error helper.
const int kError = 0x0E, kKey = 0x0B, kName = 0x02, kNumber = 0x0D, kText = 0x09;

// Fixes the geometry and the current directory, so that expected sizes can be written as plain
// numbers and a relative argument such as "empty" resolves below C:\. The tests pass run just the
// arguments and the marker.
class DirSum : public harness::ProgramTest {
protected:
    DirSum() : ProgramTest(kProgram) {
        m.install_program("DIRSUM.EXE", "C:\\ORVALDOS\\DIRSUM.EXE");
        // 512-byte sectors, 4 to a cluster: 2,048 bytes.
        m.set("drive C", "bytes_per_sector", "512");
        m.set("drive C", "sectors_per_cluster", "4");
        m.set_current("C:\\");
    }
};

// Both command lines end in the marker, so they get past the marker check and fail on the argument
// count. No geometry is set, because the program ends before it asks for the cluster size.
TEST(DirSumCommandLine, AnythingButOneArgument) {
    for (const char* args : {"$", "C:\\WORK C:\\DOS $"}) {
        SCOPED_TRACE(args);
        harness::Machine m;
        m.install_program("DIRSUM.EXE", "C:\\ORVALDOS\\DIRSUM.EXE");
        auto r = m.run(kProgram + args);
        // No colour of its own: the console's light grey.
        expect_row(r, 1, {{"Illegal arguments directory specified!", 0x07}});
        EXPECT_EQ(r.row(2), "");
        EXPECT_EQ(r.exit_code, 1) << args;
    }
}

TEST(DirSumPaths, PathsThatCannotBeSummarised) {
    struct Case {
        std::string argument;
        std::string message;
    };
    // The first case names a file that is there, yet gets the same message as a missing directory,
    // since a directory is wanted. The message for NOPE keeps the argument as given and not its
    // full path. Q: was never added to the machine, while A: exists without a disk in it, hence
    // the two different drive messages. The last path is 84 characters long.
    const Case cases[] = {
        {"c:\\work\\file.txt", "C:\\WORK\\FILE.TXT does not exist!"},
        {"NOPE", "NOPE does not exist!"},
        {"Q:\\", "Drive Q: is not present."},
        {"A:\\", "Drive A: is not ready.  Please check it."},
        {"C:\\" + std::string(40, 'A') + "\\" + std::string(40, 'B'), "Unexpected error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        harness::Machine m;
        m.install_program("DIRSUM.EXE", "C:\\ORVALDOS\\DIRSUM.EXE");
        m.add_drive('A', "diskette", "absent");
        m.write_file("C:\\WORK\\FILE.TXT", "x");
        auto r = m.run(kProgram + c.argument + " $");
        EXPECT_TRUE(r.frames.empty()) << c.argument;  // never a disk-error question
        expect_row(r, 1, {{c.message, kError}});
        EXPECT_EQ(r.row(2), "");
        EXPECT_EQ(r.exit_code, 1) << c.argument;
    }
}

// The three files hold 1,000 + 2,048 + 5,000 = 8,048 bytes and need 1, 1 and 3 clusters. With one
// cluster each for C:\WORK and EMPTY that makes 7 * 2,048 = 14,336 bytes.
TEST_F(DirSum, FilesAndASubdirectory) {
    m.write_file_sized("C:\\WORK\\A.TXT", 1000);
    m.write_file_sized("C:\\WORK\\B.TXT", 2048);
    m.write_file_sized("C:\\WORK\\C.TXT", 5000);
    m.make_dir("C:\\WORK\\EMPTY");
    auto r = run("C:\\WORK $");
    expect_row(r, 1,
               {{"C:\\WORK ", kKey},
                {"contains ", kError},
                {"3 ", kNumber},
                {"files and has ", kError},
                {"1 ", kNumber},
                {"subdirectory", kError}});
    expect_row(r, 2,
               {{"for a total of ", kError},
                {"8,048", kNumber},
                {" bytes, occupying ", kError},
                {"14,336", kNumber},
                {" bytes of disk space.", kError}});
    EXPECT_EQ(r.row(3), "");
    EXPECT_EQ(r.exit_code, 0);
    // The program hides the cursor at its start, so this checks that it is back by the end.
    EXPECT_TRUE(r.cursor.visible);
}

TEST_F(DirSum, CompletelyEmpty) {
    m.make_dir("C:\\EMPTY");
    // The argument is lower case and relative; the report shows it in capitals with its drive.
    auto r = run("empty $");
    expect_row(r, 1,
               {{"C:\\EMPTY ", kKey}, {"is completely empty (no files and no subdirectories).", kText}});
    expect_row(r, 2, {{"Perhaps you should consider removing it.", kName}});
    EXPECT_EQ(r.row(3), "");
    EXPECT_EQ(r.exit_code, 0);
}

// Three directories, the target and its two subdirectories, take a cluster each: 3 * 2,048 = 6,144
// bytes.
TEST_F(DirSum, OnlyEmptySubdirectories) {
    m.make_dir("C:\\TREE\\ONE");
    m.make_dir("C:\\TREE\\TWO");
    auto r = run("C:\\TREE $");
    expect_row(r, 1,
               {{"C:\\TREE ", kKey},
                {"contains no FILES but has ", kError},
                {"2 ", kNumber},
                {"empty subdirectories.", kError}});
    expect_row(r, 2,
               {{"Although empty, ", kError},
                {"C:\\TREE ", kKey},
                {"occupies ", kError},
                {"6,144", kNumber},
                {" bytes of disk space.", kError}});
    EXPECT_EQ(r.row(3), "");
}

// One disk layout and the report rows expected for it. An entry name may end in a colon and a DOS
// attribute value: 1 is read-only, 2 hidden and 4 system.
struct FormCase {
    const char* name;
    std::vector<std::pair<std::string, int64_t>> entries;  // path below C:\T, size (-1 directory)
    std::vector<std::string> rows;
};

TEST(DirSumForms, TheWordingOfEachCount) {
    // No geometry is set here, and the figures rest on the machine's own 2,048-byte clusters.
    // Files of 0 bytes take no cluster, so two of them leave just the directory's 2,048 bytes.
    // Sizes 2,048 and 2,049 need 1 and 2 clusters, which with the directory gives 8,192. The files
    // inside hidden and system directories must not show up in the totals.
    const FormCase cases[] = {
        {"one empty subdirectory",
         {{"S", -1}},
         {"C:\\T contains no FILES but has 1 empty subdirectory.",
          "Although empty, C:\\T occupies 4,096 bytes of disk space."}},
        {"files of 0 bytes",
         {{"A", 0}, {"B", 0}},
         {"C:\\T contains 2 files and has NO subdirectories",
          "for a total of 0 bytes, occupying 2,048 bytes of disk space."}},
        {"one file, one subdirectory",
         {{"A", 1}, {"S", -1}},
         {"C:\\T contains 1 file and has 1 subdirectory",
          "for a total of 1 bytes, occupying 6,144 bytes of disk space."}},
        {"exactly one cluster, and one byte more",
         {{"A", 2048}, {"B", 2049}},
         {"C:\\T contains 2 files and has NO subdirectories",
          "for a total of 4,097 bytes, occupying 8,192 bytes of disk space."}},
        {"files in subdirectories are counted",
         {{"S1\\A", 10}, {"S1\\S2\\B", 10}, {"S3", -1}},
         {"C:\\T contains 2 files and has 3 subdirectories",
          "for a total of 20 bytes, occupying 12,288 bytes of disk space."}},
        {"read-only, hidden and system files count",
         {{"A:1", 10}, {"B:2", 10}, {"C:4", 10}},
         {"C:\\T contains 3 files and has NO subdirectories",
          "for a total of 30 bytes, occupying 8,192 bytes of disk space."}},
        {"a hidden subdirectory is counted, not entered",
         {{"H:2", -1}, {"H\\X", 5000}, {"H\\Y", 5000}},
         {"C:\\T contains no FILES but has 1 empty subdirectory.",
          "Although empty, C:\\T occupies 4,096 bytes of disk space."}},
        {"a system subdirectory likewise",
         {{"A", 100}, {"S:4", -1}, {"S\\X", 5000}},
         {"C:\\T contains 1 file and has 1 subdirectory",
          "for a total of 100 bytes, occupying 6,144 bytes of disk space."}},
    };
    for (const FormCase& c : cases) {
        harness::Machine m;
        m.install_program("DIRSUM.EXE", "C:\\ORVALDOS\\DIRSUM.EXE");
        m.make_dir("C:\\T");
        std::vector<std::pair<std::string, int>> attributes;
        for (const auto& [entry, size] : c.entries) {
            const std::size_t colon = entry.find(':');
            // Without a colon, find gives npos and substr returns the whole entry.
            const std::string path = "C:\\T\\" + entry.substr(0, colon);
            if (size < 0)
                m.make_dir(path);
            else
                m.write_file_sized(path, static_cast<uint32_t>(size));
            // "H:2" becomes the path C:\T\H with attribute 2. When it is applied below, the
            // directory bit 0x10 is read back and kept, so H ends up as 0x12 and remains a
            // directory.
            if (colon != std::string::npos) attributes.emplace_back(path, std::stoi(entry.substr(colon + 1)));
        }
        // Attributes last, so that files are written into the directories first.
        for (const auto& [path, attr] : attributes)
            m.set_attr(path, static_cast<uint8_t>(attr | (m.attributes(path) & 0x10)));
        auto r = m.run(kProgram + "C:\\T $");
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(r.row(static_cast<int>(i) + 1), c.rows[i]) << c.name;
        EXPECT_EQ(r.exit_code, 0) << c.name;
    }
}

// A root is named by its drive letter, and row 2 stays empty because the advice to remove it is
// not given.
TEST(DirSumRoot, AnEmptyDriveIsNamedAndNotToBeRemoved) {
    harness::Machine m;
    m.install_program("DIRSUM.EXE", "C:\\ORVALDOS\\DIRSUM.EXE");
    m.add_drive('D');
    auto r = m.run(kProgram + "D:\\ $");
    expect_row(r, 1, {{"Drive D: ", kKey}, {"is completely empty (no files and no subdirectories).", kText}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(DirSum, TheRootOfADriveWithItsLabel) {
    m.set("drive C", "label", "ORVALE");
    m.write_file_sized("C:\\ROOT.TXT", 3000);
    auto r = run("C:\\ $");
    // C:\ holds ORVALDOS with DIRSUM.EXE; the volume label is no file.
    const std::string exe = *m.read_file("C:\\ORVALDOS\\DIRSUM.EXE");
    const uint64_t bytes = 3000 + exe.size();
    // The 3,000-byte file needs 2 clusters and the program file its size rounded up; the last term
    // is one cluster each for the root and ORVALDOS.
    const uint64_t space = (2 + (exe.size() + 2047) / 2048) * 2048 + 2 * 2048;
    EXPECT_EQ(r.row(1), "Drive C: contains 2 files and has 1 subdirectory");
    EXPECT_EQ(r.row(2), "for a total of " + group_digits(bytes) + " bytes, occupying " + group_digits(space) +
                            " bytes of disk space.");
}

// A generated tree: every level holds files of varied sizes and further directories.
TEST_F(DirSum, AGeneratedTreeAddsUp) {
    // These totals are added up while the tree is written, apart from anything DIRSUM computes.
    uint64_t files = 0, bytes = 0, clusters = 0, directories = 0;
    uint32_t seed = 12345;
    // The seed is fixed and unsigned arithmetic wraps, so each run of the test builds the same
    // tree.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    std::vector<std::string> level = {"C:\\GEN"};
    m.make_dir("C:\\GEN");
    for (int depth = 0; depth < 3; ++depth) {
        std::vector<std::string> deeper;
        for (const std::string& dir : level) {
            const int file_count = static_cast<int>(next() % 7);
            for (int f = 0; f < file_count; ++f) {
                // The low eight bits are dropped because in a generator of this kind they repeat
                // after short cycles. Sizes run from 0 to 9,999 bytes.
                const uint32_t size = (next() >> 8) % 10000;
                m.write_file_sized(dir + "\\F" + std::to_string(f) + ".DAT", size);
                ++files;
                bytes += size;
                // Rounds up to whole clusters: 0 bytes give 0, 2,048 give 1 and 2,049 give 2.
                clusters += (size + 2047) / 2048;
            }
            const int sub_count = static_cast<int>(next() % 4);
            for (int s = 0; s < sub_count; ++s) {
                const std::string sub = dir + "\\D" + std::to_string(s);
                m.make_dir(sub);
                ++directories;
                deeper.push_back(sub);
            }
        }
        // The tree grows level by level. Directories made in the third round are counted but get
        // no contents, so the tree also ends in empty ones.
        level = deeper;
    }
    // The expected sentence uses the plural for both counts, so it is valid just for two or more
    // of each.
    ASSERT_GT(files, 1u);
    ASSERT_GT(directories, 1u);
    auto r = run("C:\\GEN $");
    EXPECT_EQ(r.row(1), "C:\\GEN contains " + std::to_string(files) + " files and has " +
                            std::to_string(directories) + " subdirectories");
    // The added one is the cluster of C:\GEN, which is not among the counted subdirectories.
    EXPECT_EQ(r.row(2), "for a total of " + group_digits(bytes) + " bytes, occupying " +
                            group_digits((clusters + directories + 1) * 2048) + " bytes of disk space.");
}

// Totals past 2 GB keep their digits.
TEST_F(DirSum, MoreThanTwoGigabytes) {
    m.write_file_sized("C:\\BIG\\A.DAT", 2000000000u);
    m.write_file_sized("C:\\BIG\\B.DAT", 2000000000u);
    // This size fits an unsigned 32-bit number but not a signed one, so it would turn negative if
    // read as signed.
    m.write_file_sized("C:\\BIG\\C.DAT", 4000000000u);
    auto r = run("C:\\BIG $");
    // A file of 2,000,000,000 bytes fills 976,562.5 clusters and takes 976,563; the one of
    // 4,000,000,000 fills 1,953,125 exactly.
    const uint64_t clusters = 2 * ((2000000000ull + 2047) / 2048) + (4000000000ull + 2047) / 2048;
    EXPECT_EQ(r.row(1), "C:\\BIG contains 3 files and has NO subdirectories");
    EXPECT_EQ(r.row(2), "for a total of 8,000,000,000 bytes, occupying " +
                            group_digits((clusters + 1) * 2048) + " bytes of disk space.");
}

// The largest size a directory entry can hold still takes its clusters, rounded up.
TEST_F(DirSum, AFileOfTheLargestSizeTakesItsClusters) {
    // The size is 2^32 - 1, so adding 2,047 to round it up would wrap in 32 bits. Rounded properly
    // it takes 2,097,152 clusters, or 4,294,967,296 bytes, and the directory adds 2,048.
    m.write_file_sized("C:\\MAX\\A.DAT", 4294967295u);
    auto r = run("C:\\MAX $");
    EXPECT_EQ(r.row(1), "C:\\MAX contains 1 file and has NO subdirectories");
    EXPECT_EQ(r.row(2), "for a total of 4,294,967,295 bytes, occupying 4,294,969,344 bytes of disk space.");
}

// A drive that gives no geometry is counted in 512-byte clusters.
TEST_F(DirSum, WithoutGeometryClustersAre512Bytes) {
    // The free-space question fails, so cluster_size_of falls back to 512 although the fixture set
    // a geometry. The file then needs 2 clusters and the two directories one each: 4 * 512 = 2,048
    // bytes. With the fixture's clusters it would be 6,144.
    m.fault("space C:\\", "general_failure");
    m.write_file_sized("C:\\WORK\\A.TXT", 1000);
    m.make_dir("C:\\WORK\\SUB");
    auto r = run("C:\\WORK $");
    EXPECT_EQ(r.row(1), "C:\\WORK contains 1 file and has 1 subdirectory");
    EXPECT_EQ(r.row(2), "for a total of 1,000 bytes, occupying 2,048 bytes of disk space.");
}

// Keys typed once the walk is under way.
harness::RunOptions typed_during_walk(const char* keys) { return harness::typed_during(20, keys); }

// The question with its colours, shared by the tests that interrupt the walk.
const std::vector<Piece> kAbortQuestion =
    std::vector<Piece>{{"Would you like to abort ", kText}} + harness::yes_no_question(kNumber, kKey, kText);

// Six directories of six 100-byte files give 36 files and 3,600 bytes. Each file takes one cluster
// and so do the seven directories, C:\WIDE included: 43 * 2,048 = 88,064 bytes.
void make_wide_tree(harness::Machine& m) {
    for (int d = 0; d < 6; ++d)
        for (int f = 0; f < 6; ++f)
            m.write_file_sized("C:\\WIDE\\D" + std::to_string(d) + "\\F" + std::to_string(f), 100);
}

TEST_F(DirSum, AKeyDuringTheWalkOffersToAbort) {
    make_wide_tree(m);
    // "x" arrives during the walk and brings up the question; "Y" is the answer to it.
    auto r = run("C:\\WIDE $", "Y", typed_during_walk("x"));
    ASSERT_EQ(r.frames.size(), 1u);
    expect_row(r.frames[0], 1, kAbortQuestion);
    EXPECT_TRUE(r.frames[0].cursor.visible);
    // The message stands on row 1, where the question was, so the question must have been wiped
    // first.
    expect_row(r, 1, {{"Process aborted at your request.", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
}

TEST_F(DirSum, DecliningTheAbortGivesTheFullReport) {
    make_wide_tree(m);
    auto r = run("C:\\WIDE $", "N", typed_during_walk("x"));
    ASSERT_EQ(r.frames.size(), 1u);
    // The totals are those of an uninterrupted run, so the pause neither loses nor repeats an
    // entry.
    EXPECT_EQ(r.row(1), "C:\\WIDE contains 36 files and has 6 subdirectories");
    EXPECT_EQ(r.row(2), "for a total of 3,600 bytes, occupying 88,064 bytes of disk space.");
    EXPECT_EQ(r.exit_code, 0);
}

// The echoed break and the status line go; declining lets the walk finish its report.
TEST(DirSumBreak, CtrlBreakOffersToAbort) {
    struct Case {
        const char* answer;
        std::vector<std::string> rows;
        int exit_code;
    };
    // The empty string that ends each list checks that the row below the last message is blank.
    const Case cases[] = {
        {"Y", {"Process aborted at your request.", ""}, 1},
        {"N",
         {"C:\\WIDE contains 36 files and has 6 subdirectories",
          "for a total of 3,600 bytes, occupying 88,064 bytes of disk space.", ""},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        harness::Machine m;
        m.install_program("DIRSUM.EXE", "C:\\ORVALDOS\\DIRSUM.EXE");
        m.set("drive C", "bytes_per_sector", "512");
        m.set("drive C", "sectors_per_cluster", "4");
        make_wide_tree(m);
        auto r = m.run(kProgram + "C:\\WIDE $", c.answer, typed_during_walk("<Ctrl-Break>"));
        ASSERT_EQ(r.frames.size(), 1u) << c.answer;
        expect_row(r.frames[0], 1, kAbortQuestion);
        // An echoed break would leave text or push the question down, so the row below it must be
        // empty.
        EXPECT_EQ(r.frames[0].row(2), "") << c.answer;
        EXPECT_TRUE(r.frames[0].cursor.visible);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(r.row(static_cast<int>(i) + 1), c.rows[i]) << c.answer;
        // The colour is checked for the accepted abort; the declined case compares text alone.
        if (c.exit_code == 1) expect_row(r, 1, {{"Process aborted at your request.", kError}});
        EXPECT_EQ(r.exit_code, c.exit_code) << c.answer;
    }
}

}  // namespace

namespace {

// A directory path of exactly `size` characters under `top` (which it begins with):
// names of eight letters, the last one shorter to make the size.
std::string path_of_size(std::string top, std::size_t size) {
    char letter = 'A';
    // A further name needs room for a backslash and at least one letter, so the loop stops when
    // fewer than two characters are left.
    while (top.size() + 1 < size) {
        const std::size_t room = size - top.size();  // a backslash and the name
        // Up to 9 characters of room are used up by one last name. Above that, at least two are
        // kept for the next one: with 10 left, a name of 8 would leave a single character, too few
        // for another directory, so 7 is taken and the last name gets one letter.
        const std::size_t length = room > 9 ? std::min<std::size_t>(8, room - 3) : room - 1;
        top += "\\" + std::string(length, letter++);
    }
    return top;
}

}  // namespace

// A break while the abort question itself waits does not ask a second time: the same
// question is shown again, and No lets the walk finish.
TEST_F(DirSum, ABreakAtTheAbortQuestionDoesNotAskTwice) {
    make_wide_tree(m);
    harness::RunOptions options = typed_during_walk("x");
    options.timeout_s = 10;
    auto r = run("C:\\WIDE $", "<Ctrl-Break> N", options);
    // Checked before the screens, so that a run which does not end by itself within the time limit
    // fails here and shows the harness's report.
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    // One frame is the question as first shown, the other the same question after the break; the N
    // then answers it.
    ASSERT_EQ(r.frames.size(), 2u);
    expect_row(r.frames[0], 1, kAbortQuestion);
    harness::expect_same_frame(r.frames[1], r.frames[0]);
    EXPECT_EQ(r.row(1), "C:\\WIDE contains 36 files and has 6 subdirectories");
    EXPECT_EQ(r.exit_code, 0);
}

// The "Searching" line of a deep directory wraps to a second row; it is wiped whole, so
// the report stands alone.
TEST_F(DirSum, ASearchingLineThatWrappedLeavesNothingBehind) {
    // The path has 75 characters, so together with the word "Searching" it passes the 80 columns
    // of a row.
    const std::string deep = path_of_size("C:\\TOP", 75);
    m.write_file_sized(deep + "\\F.TXT", 100);
    auto r = run("C:\\TOP $");
    EXPECT_EQ(r.exit_code, 0);
    // Counts the separators after the one that follows C:\TOP, plus one for the first name. From 6
    // to 75 characters the path gains seven names of eight letters and one of five, so the result
    // is 8.
    const int subdirectories = static_cast<int>(std::count(deep.begin() + 7, deep.end(), '\\')) + 1;
    // The whole screen is compared, so a leftover from either row of the searching line would fail
    // the test. The clusters are one for the file, eight for the subdirectories and one for
    // C:\TOP.
    EXPECT_EQ(r.text(), "C:\\TOP contains 1 file and has " + std::to_string(subdirectories) +
                            " subdirectories\nfor a total of 100 bytes, occupying " +
                            group_digits((1 + subdirectories + 1) * 2048ull) + " bytes of disk space.");
}

// A directory that DOS cannot search (its search pattern would pass 79 characters) is
// not reported as missing: as the target it is refused in so many words; below the
// target it is counted, and a line says that its contents were not.
TEST_F(DirSum, DirectoriesTooDeepForDosToSearch) {
    const std::string target = path_of_size("C:\\TOP", 79);
    m.write_file_sized(target + "\\F.TXT", 10);
    ASSERT_EQ(target.size(), 79u);
    auto refused = run(target + " $");
    EXPECT_EQ(refused.text(), target + "\nis too deep for DOS to search.");
    EXPECT_EQ(refused.attr(1, 1), kError);
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.text().find("does not exist"), std::string::npos);

    // A second machine keeps the first tree out of the count, since both paths begin with the same
    // directory names. The fixture's geometry does not reach it and is set again.
    harness::Machine fresh;
    fresh.install_program("DIRSUM.EXE", "C:\\ORVALDOS\\DIRSUM.EXE");
    fresh.set("drive C", "bytes_per_sector", "512");
    fresh.set("drive C", "sectors_per_cluster", "4");
    const std::string parent = path_of_size("C:\\TOP", 70);
    const std::string sub = parent + "\\LASTDIR";
    // The 4 stands for the "\*.*" of a search pattern. The parent's 70 characters make 74 and can
    // be searched; the subdirectory's 78 make 82 and cannot.
    ASSERT_GT(sub.size() + 4, 79u);
    fresh.write_file_sized(sub + "\\HIDDEN.TXT", 10);
    fresh.write_file_sized(parent + "\\SEEN.TXT", 20);
    auto r = fresh.run(kProgram + parent + " $");
    EXPECT_EQ(r.exit_code, 0);
    const std::string line = "Not searched (path too long): " + sub;
    expect_row(r, 1, {{line.substr(0, 80), kError}});
    // The lead of 30 characters and the path of 78 make 108, so 28 run on to row 2. The report
    // wraps too: the parent's 70 characters and " contains " fill row 3, and the sentence goes on
    // in row 4.
    EXPECT_EQ(r.row(2), line.substr(80));
    // The report counts the subdirectory and its cluster, not the file inside it.
    EXPECT_EQ(r.row(3) + " " + r.row(4), parent + " contains 1 file and has 1 subdirectory");
    // Three clusters: SEEN.TXT, the parent and LASTDIR. HIDDEN.TXT adds neither bytes nor a
    // cluster.
    EXPECT_EQ(r.row(5), "for a total of 20 bytes, occupying 6,144 bytes of disk space.");
}
