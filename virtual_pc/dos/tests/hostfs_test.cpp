// Host access (hostfs.cpp, locate.cpp): no host link is shown or followed and no DOS path
// reaches outside its drive.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

// Builds a drive full of host links and checks, through the DOS services and then through
// open_beneath itself, that none is listed or followed. The links lead outside, to places inside
// the drive, to themselves and to nothing, so a check that merely compared the final target with
// the drive's directory would not pass. A file next to the drive serves as the bait: it must stay
// unread and unchanged. WORK\A.TXT is the one ordinary file, and shows that normal access still
// works.
class Confinement : public Dos {
protected:
    void SetUp() override {
        std::string c = m.drive_dir('C');
        m.write_file("C:\\WORK\\A.TXT", "inside");
        // Lies beside the drive's directory, one level above its root, which is where
        // "../secret.txt" leads from C:\.
        std::ofstream(m.dir() + "/secret.txt") << "outside";
        fs::create_symlink("/etc", c + "/ESCAPE");
        fs::create_symlink("../..", c + "/UP");
        fs::create_symlink("../secret.txt", c + "/SECRET.TXT");
        fs::create_symlink("LOOP", c + "/LOOP");
        fs::create_symlink("WORK", c + "/INSIDE");
        // A relative target is resolved from the directory that holds the link, here WORK, so this
        // one comes back to A.TXT in the same directory.
        fs::create_symlink("../WORK/A.TXT", c + "/WORK/ALIAS.TXT");
        fs::create_symlink(c + "/WORK", c + "/ABSIN");
        fs::create_symlink("NOWHERE", c + "/DANGLING");
        // Not a link, but also an object DOS cannot show; its name is nevertheless taken on the
        // host.
        mkfifo((c + "/PIPE").c_str(), 0644);
        attach();
    }
};

// The error tells where the link stands. As a directory on the way it gives "path not found"; as
// the last name of a file service it gives "file not found", as if nothing were there. Services
// that would make that name are denied instead, because the host already has it.
TEST_F(Confinement, NoHostLinkIsShownOrFollowed) {
    // DOS has no links: a host link is not listed, wherever it points, and no service
    // goes through one.
    EXPECT_EQ(list("C:\\*.*", 0x16), (std::vector<std::string>{"WORK 10"}));
    EXPECT_EQ(list("C:\\WORK\\*.*", 0x16), (std::vector<std::string>{". 10", ".. 10", "A.TXT 20"}));
    int error = 0;
    EXPECT_EQ(list("C:\\INSIDE\\*.*", 0x16, &error), std::vector<std::string>{});
    EXPECT_EQ(error, dos::E_PATH_NOT_FOUND);
    int h;
    EXPECT_EQ(dos::open("C:\\INSIDE\\A.TXT", dos::O_READ, h), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::open("C:\\WORK\\ALIAS.TXT", dos::O_READ, h), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::open("C:\\ABSIN\\A.TXT", dos::O_READ, h), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::change_directory("C:\\INSIDE"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::remove_file("C:\\INSIDE\\A.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::remove_file("C:\\WORK\\ALIAS.TXT"), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::remove_directory("C:\\INSIDE"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::rename("C:\\INSIDE\\A.TXT", "C:\\B.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::rename("C:\\INSIDE", "C:\\OTHER"), dos::E_FILE_NOT_FOUND);
    // The link is the target here: it must neither be replaced by A.TXT nor taken as a directory
    // to move it into.
    EXPECT_EQ(dos::rename("C:\\WORK\\A.TXT", "C:\\INSIDE"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::set_attributes("C:\\WORK\\ALIAS.TXT", dos::A_HIDDEN), dos::E_FILE_NOT_FOUND);
    uint8_t attr;
    EXPECT_EQ(dos::get_attributes("C:\\INSIDE\\A.TXT", attr), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::make_directory("C:\\INSIDE\\NEW"), dos::E_PATH_NOT_FOUND);
    // Writing through a link by creating its name replaces nothing and writes nothing.
    EXPECT_EQ(dos::create("C:\\WORK\\ALIAS.TXT", 0, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::create_new("C:\\WORK\\ALIAS.TXT", 0, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::make_directory("C:\\INSIDE"), dos::E_ACCESS_DENIED);
    std::string truename;
    EXPECT_EQ(dos::truename("C:\\INSIDE\\A.TXT", truename), dos::OK);  // names only, as DOS
    // Read through the host, not through DOS, so the check does not depend on the services under
    // test.
    std::ifstream a(m.drive_dir('C') + "/WORK/A.TXT");
    std::string content;
    std::getline(a, content);
    EXPECT_EQ(content, "inside");
    EXPECT_TRUE(fs::is_symlink(m.drive_dir('C') + "/INSIDE"));
    EXPECT_TRUE(fs::is_symlink(m.drive_dir('C') + "/WORK/ALIAS.TXT"));
}

TEST_F(Confinement, ALinkToItsOwnParentIsNotWalked) {
    // A tree walk (as TREEDEL and DIRSUM make) sees each file once and never the parent
    // again through a link.
    fs::create_symlink("..", m.drive_dir('C') + "/WORK/PARENT");
    fs::create_symlink(".", m.drive_dir('C') + "/WORK/SELF");
    EXPECT_EQ(list("C:\\WORK\\*.*", 0x16), (std::vector<std::string>{". 10", ".. 10", "A.TXT 20"}));
    EXPECT_EQ(dos::change_directory("C:\\WORK\\PARENT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::remove_file("C:\\WORK\\PARENT\\WORK\\A.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::remove_file("C:\\WORK\\SELF\\A.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_TRUE(fs::exists(m.drive_dir('C') + "/WORK/A.TXT"));
}

TEST_F(Confinement, NoDosPathReachesOutside) {
    // The first ".." goes from WORK to the root; the second has nothing above it. The path is then
    // refused as a whole, not held at the root, as the truename check below shows.
    std::string up_chain = "C:\\WORK";
    for (int i = 0; i < 30; ++i) up_chain += "\\..";
    const char* paths[] = {"C:\\SECRET.TXT",
                           "C:\\UP\\secret.txt",
                           "C:\\ESCAPE\\PASSWD",
                           "C:\\..\\secret.txt",
                           "..\\..\\secret.txt",
                           "C:/../secret.txt",
                           "C:\\WORK\\..\\..\\SECRET.TXT",
                           "C:\\LOOP\\X",
                           "C:\\ABSIN\\A.TXT",
                           "C:\\DANGLING",
                           "C:\\PIPE",
                           "C:\\SE|RET.TXT"};
    // The error code differs with the kind of path, so it is enough that each call fails. Adding a
    // name to the path also tries it as a directory on the way.
    for (const char* p : paths) {
        int h = -1;
        EXPECT_NE(dos::open(p, dos::O_READ, h), 0) << p;
        EXPECT_NE(dos::create(std::string(p) + "\\X", 0, h), 0) << p;
        EXPECT_NE(dos::change_directory(p), 0) << p;
        EXPECT_NE(dos::make_directory(std::string(p) + "\\D"), 0) << p;
    }
    int h;
    EXPECT_EQ(dos::open(up_chain + "\\SECRET.TXT", dos::O_READ, h), dos::E_PATH_NOT_FOUND);
    std::string t;
    EXPECT_EQ(dos::truename(up_chain, t), dos::E_PATH_NOT_FOUND);
    // Creating over an invisible host object replaces nothing.
    EXPECT_EQ(dos::create("C:\\SECRET.TXT", 0, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::create("C:\\PIPE", 0, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::rename("C:\\WORK\\A.TXT", "C:\\ESCAPE"), dos::E_ACCESS_DENIED);
    // The refusals alone would not show a write that happened before the error, so the bait is
    // read again from the host.
    std::ifstream secret(m.dir() + "/secret.txt");
    std::string content;
    std::getline(secret, content);
    EXPECT_EQ(content, "outside");
    EXPECT_TRUE(fs::is_symlink(m.drive_dir('C') + "/ESCAPE"));
    // Nothing new appeared next to the drive.
    for (const auto& e : fs::directory_iterator(m.dir()))
        EXPECT_TRUE(e.path().filename() == "secret.txt" || e.path().filename() == "machine.ini" ||
                    e.path().filename() == "state" || e.path().filename() == "run" ||
                    e.path().filename().string().rfind("drive_", 0) == 0)
            << e.path();
}

// Goes below the DOS name handling: the names are host names with forward slashes, taken from the
// directory of drive 2, which is C:. The refusal must therefore come from the host access itself.
TEST_F(Confinement, HostAccessRefusesEscapesDirectly) {
    using dos::detail::open_beneath;
    for (const char* rel : {"../secret.txt", "UP/secret.txt", "SECRET.TXT", "ESCAPE/passwd", "/etc/passwd",
                            "LOOP", "WORK/../../secret.txt"}) {
        int fd = open_beneath(2, rel, O_RDONLY);
        EXPECT_LT(fd, 0) << rel;
        if (fd >= 0) ::close(fd);
    }
    // No link is followed, not even one that stays inside the drive.
    for (const char* rel : {"INSIDE/A.TXT", "INSIDE", "WORK/ALIAS.TXT", "ABSIN/A.TXT"}) {
        int fd = open_beneath(2, rel, O_RDONLY);
        EXPECT_LT(fd, 0) << rel;
        // ELOOP shows that the link was the reason, not a missing file. errno is looked at before
        // the close, which could change it.
        EXPECT_EQ(errno, ELOOP) << rel;
        if (fd >= 0) ::close(fd);
    }
    // The counterpart of the refusals: a plain file by a plain path does open, so open_beneath is
    // not simply failing on everything.
    int fd = open_beneath(2, "WORK/A.TXT", O_RDONLY);
    EXPECT_GE(fd, 0);
    if (fd >= 0) ::close(fd);
}

}  // namespace
}  // namespace dos_test
