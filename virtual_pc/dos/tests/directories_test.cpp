// Directories and paths (directories.cpp, paths.cpp): making, changing and removing
// directories, the path limits, renaming.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

// Calls the directory, path and rename services on a scratch drive and checks the DOS error codes,
// and in places the host tree or file contents too, so that a service that reports success without
// acting is caught. Files needed from the start are made through m before attach(), which comes
// ahead of the first dos:: call. The steps of a test build on one another: the directories made
// and the current directory chosen early on decide what later relative paths mean and which
// removals and renames are refused.
TEST_F(Dos, DirectoriesMakeChangeRemove) {
    m.write_file("C:\\FULL\\F.TXT", "f");
    attach();
    EXPECT_EQ(dos::make_directory("C:\\NEW"), 0);
    EXPECT_TRUE(fs::is_directory(m.drive_dir('C') + "/NEW"));
    EXPECT_EQ(dos::make_directory("C:\\NEW"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::make_directory("C:\\NO\\NEW"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::make_directory("C:\\"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::change_directory("C:\\new"), 0);
    std::string d;
    // Drive 0 stands for the current drive and 3 for C:, so both give the same answer; 4 is D:,
    // which this machine lacks. The path comes back in upper case, without the drive or a leading
    // backslash.
    ASSERT_EQ(dos::get_current_directory(0, d), 0);
    EXPECT_EQ(d, "NEW");
    ASSERT_EQ(dos::get_current_directory(3, d), 0);
    EXPECT_EQ(d, "NEW");
    EXPECT_EQ(dos::get_current_directory(4, d), dos::E_INVALID_DRIVE);
    // Relative paths go from the current directory.
    EXPECT_EQ(dos::make_directory("SUB"), 0);
    EXPECT_EQ(dos::change_directory("SUB"), 0);
    dos::get_current_directory(0, d);
    EXPECT_EQ(d, "NEW\\SUB");
    std::string t;
    // X.TXT does not exist and need not: from NEW\SUB the ".." drops SUB, which leaves
    // C:\NEW\X.TXT.
    EXPECT_EQ(dos::truename("..\\X.TXT", t), 0);
    EXPECT_EQ(t, "C:\\NEW\\X.TXT");
    // A "*" is filled out with "?" to the end of its field: eight places for the name, three for
    // the extension.
    EXPECT_EQ(dos::truename("*.*", t), 0);
    EXPECT_EQ(t, "C:\\NEW\\SUB\\????????.???");
    EXPECT_EQ(dos::truename("C:", t), 0);
    EXPECT_EQ(t, "C:\\NEW\\SUB");
    EXPECT_EQ(dos::truename("Q:\\X", t), dos::E_INVALID_DRIVE);
    // Refusals: the current directory, a non-empty one, the root, a file, a missing one.
    EXPECT_EQ(dos::remove_directory("C:\\NEW\\SUB"), dos::E_CURRENT_DIRECTORY);
    EXPECT_EQ(dos::remove_directory("C:\\NEW"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::remove_directory("C:\\FULL"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::remove_directory("C:\\"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::remove_directory("C:\\FULL\\F.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::remove_directory("C:\\GONE"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::change_directory("C:\\FULL\\F.TXT"), dos::E_PATH_NOT_FOUND);
    // Leaving NEW\SUB lifts the first refusal above, so the same call now succeeds. SUB has to go
    // before NEW, which is refused while it holds anything.
    EXPECT_EQ(dos::change_directory("\\"), 0);
    EXPECT_EQ(dos::remove_directory("C:\\NEW\\SUB"), 0);
    EXPECT_EQ(dos::remove_directory("NEW"), 0);
    EXPECT_FALSE(fs::exists(m.drive_dir('C') + "/NEW"));
    // A directory holding only what DOS does not show is not empty for the host: kept.
    m.make_dir("C:\\ODD");
    mkfifo((m.drive_dir('C') + "/ODD/pipe").c_str(), 0644);
    EXPECT_EQ(list("C:\\ODD\\*.*", 0x16), (std::vector<std::string>{". 10", ".. 10"}));
    EXPECT_EQ(dos::remove_directory("C:\\ODD"), dos::E_ACCESS_DENIED);
    EXPECT_TRUE(fs::exists(m.drive_dir('C') + "/ODD/pipe"));
}

// Two separate limits: one on the directory that can be made current, counted after "C:\", and a
// longer one of 79 characters on a whole path.
TEST_F(Dos, PathLengthLimits) {
    attach();
    // 8-character names: "C:\" + 7 x "DDDDDDDD\" is 3 + 62 = 65 characters.
    std::string p = "C:";
    for (int i = 0; i < 7; ++i) {
        p += "\\DDDDDDD" + std::to_string(i);
        ASSERT_EQ(dos::make_directory(p), 0) << p;
    }
    EXPECT_EQ(dos::change_directory(p), 0);  // 62 characters after "C:\"
    p += "\\EEE";  // 66 after "C:\"
    ASSERT_EQ(dos::make_directory(p), 0);
    // The directory exists but lies too deep to become current. A path through it still resolves,
    // since p is 69 characters and "\X" makes it 71, within the 79.
    EXPECT_EQ(dos::change_directory(p), dos::E_PATH_NOT_FOUND);
    std::string t;
    EXPECT_EQ(dos::truename(p + "\\X", t), 0);
    std::string long79 = "C:\\" + std::string(8, 'A');
    while (long79.size() + 9 <= 79) long79 += "\\" + std::string(8, 'B');
    // The loop stops at 74 characters (11, then 9 more seven times), so this adds a backslash and
    // four C's to reach 79. One more C still leaves a valid five-character name, so the refusals
    // below can come from the length alone.
    long79 += "\\" + std::string(79 - long79.size() - 1, 'C');
    ASSERT_EQ(long79.size(), 79u);
    EXPECT_EQ(dos::truename(long79, t), 0);
    EXPECT_EQ(dos::truename(long79 + "C", t), dos::E_PATH_NOT_FOUND);
    int h;
    EXPECT_EQ(dos::open(long79 + "C", dos::O_READ, h), dos::E_PATH_NOT_FOUND);
    dos::change_directory("C:\\");
}

TEST_F(Dos, RenameFilesAndDirectories) {
    m.write_file("C:\\A\\F.TXT", "f");
    m.write_file("C:\\A\\G.TXT", "g");
    m.make_dir("C:\\B");
    m.add_drive('D');
    attach();
    EXPECT_EQ(dos::rename("C:\\A\\F.TXT", "C:\\B\\H.TXT"), 0);
    EXPECT_EQ(*m.read_file("C:\\B\\H.TXT"), "f");
    // An existing target is not overwritten: G.TXT stays where it is and moves along with its
    // directory below.
    EXPECT_EQ(dos::rename("C:\\A\\G.TXT", "C:\\B\\H.TXT"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::rename("C:\\A\\G.TXT", "D:\\G.TXT"), dos::E_NOT_SAME_DEVICE);
    EXPECT_EQ(dos::rename("C:\\A\\NONE.TXT", "C:\\A\\X.TXT"), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::rename("C:\\A\\G.TXT", "C:\\NODIR\\X.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::rename("C:\\A", "C:\\A2"), 0);
    EXPECT_EQ(*m.read_file("C:\\A2\\G.TXT"), "g");
    // A directory cannot be moved into itself.
    EXPECT_EQ(dos::rename("C:\\A2", "C:\\A2\\INNER"), dos::E_ACCESS_DENIED);
    ASSERT_EQ(dos::change_directory("C:\\A2"), 0);
    // A3 is free and on the same drive, so what stands in the way is that A2 is the current
    // directory.
    EXPECT_EQ(dos::rename("C:\\A2", "C:\\A3"), dos::E_ACCESS_DENIED);
    dos::change_directory("C:\\");
    EXPECT_EQ(dos::rename("C:\\", "C:\\X"), dos::E_ACCESS_DENIED);
}

}  // namespace
}  // namespace dos_test
