// Diskette images in the virtual PC: `--drive A=FILE.IMG,diskette` and machine.ini's
// image key attach a FAT12 image write-protected, its files, attributes, dates and label
// as DOS sees them; bad images are refused by name; `vpc eject` leaves the drive not
// ready and `vpc insert` brings the files back, or another image's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "testing/harness/harness.h"
#include "testing/harness/shell.h"
#include "virtual_pc/machine/host_file.h"

namespace fs = std::filesystem;

namespace {

struct Output {
    int status = -1;
    std::string text;  // standard output and error
};

Output sh(const std::string& command) {
    harness::ShellOutput o = harness::shell(command + " 2>&1");
    return {o.status, o.out};
}

std::string vpc() { return "'" + harness::build_dir() + "/bin/vpc'"; }

bool have_mtools() {
    return std::system("command -v mformat >/dev/null && command -v mcopy >/dev/null") == 0;
}

// A 1.44 MB image labelled ORVDISK: README.TXT read-only of 1994-05-09 11:20,
// SYSTEM.DAT hidden and system, SUB\INNER.DAT; or, with `other`, OTHER.TXT alone.
std::string make_image(const std::string& dir, bool other = false) {
    fs::create_directories(dir + "/files/SUB");
    const std::string img = dir + (other ? "/OTHER.IMG" : "/DISK.IMG");
    std::string cmd = "cd '" + dir + "/files' && mformat -C -f 1440 -v " + (other ? "OTHERDSK" : "ORVDISK") +
                      " -i '" + img + "' :: && ";
    if (other) {
        std::ofstream(dir + "/files/OTHER.TXT") << "other\r\n";
        cmd += "mcopy -i '" + img + "' OTHER.TXT ::";
    } else {
        std::ofstream(dir + "/files/README.TXT") << "Read me.\r\n";
        std::ofstream(dir + "/files/SYSTEM.DAT") << "sys";
        std::ofstream(dir + "/files/SUB/INNER.DAT") << "inner\r\n";
        cmd += "touch -d '1994-05-09 11:20' README.TXT && mcopy -m -i '" + img +
               "' README.TXT SYSTEM.DAT SUB :: && mattrib -i '" + img + "' +r ::README.TXT && mattrib -i '" +
               img + "' +h +s ::SYSTEM.DAT";
    }
    EXPECT_EQ(std::system((cmd + " >/dev/null 2>&1").c_str()), 0) << cmd;
    return img;
}

class DisketteImage : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_mtools()) GTEST_SKIP() << "mtools (mformat, mcopy) is needed to make the images";
        m.install_program("COMMAND.COM", "C:\\COMMAND.COM");
        image = make_image(m.dir() + "/images");
        m.set("drive A", "image", image);
    }
    harness::Machine m;
    std::string image;
};

TEST_F(DisketteImage, ItsFilesAttributesDatesAndLabelAreWhatDosSees) {
    const harness::Result r = m.run("C:\\COMMAND.COM /C DIR A:\\ /A");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(2), " Volume in drive A is ORVDISK");
    EXPECT_EQ(r.row(3), " Directory of A:\\");
    EXPECT_EQ(r.row(5), "README   TXT        10 05-09-94  11:20a");
    EXPECT_NE(r.text().find("SUB          <DIR>"), std::string::npos) << r.text();
    EXPECT_NE(r.text().find("SYSTEM   DAT         3"), std::string::npos) << r.text();
    // What the image's FAT leaves free: 2847 clusters less the four that the files and
    // SUB take.
    EXPECT_NE(r.text().find("1455616 bytes free"), std::string::npos) << r.text();
    EXPECT_EQ(m.attributes("A:\\README.TXT") & 0x07, 0x01);
    EXPECT_EQ(m.attributes("A:\\SYSTEM.DAT") & 0x07, 0x06);
    EXPECT_EQ(m.attributes("A:\\SUB") & 0x10, 0x10);
    EXPECT_EQ(m.read_file("A:\\SUB\\INNER.DAT"), "inner\r\n");
    const harness::Result type = m.run("C:\\COMMAND.COM /C TYPE A:\\SUB\\INNER.DAT");
    EXPECT_EQ(type.stdout_text, "inner\r\n");
}

TEST_F(DisketteImage, WritesMeetTheWriteProtectError) {
    m.write_file("C:\\NEW.TXT", "new\r\n");
    const struct {
        const char* command;
    } cases[] = {{"COPY C:\\NEW.TXT A:\\"}, {"DEL A:\\SUB\\INNER.DAT"}, {"MD A:\\NEWDIR"}};
    for (const auto& c : cases) {
        const harness::Result r = m.run(std::string("C:\\COMMAND.COM /C ") + c.command, "F");
        const std::string text = r.text();
        EXPECT_NE(text.find("Write protect error writing drive A\nAbort, Retry, Fail?F"), std::string::npos)
            << c.command << "\n"
            << text;
    }
    EXPECT_FALSE(m.exists("A:\\NEW.TXT"));
    EXPECT_FALSE(m.exists("A:\\NEWDIR"));
    EXPECT_EQ(m.read_file("A:\\SUB\\INNER.DAT"), "inner\r\n");
}

// A machine made by vpc init, and runs of COMMAND.COM on it through vpc.
class DisketteDrive : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_mtools()) GTEST_SKIP() << "mtools (mformat, mcopy) is needed to make the images";
        top = scratch.dir() + "/t";
        fs::create_directories(top);
        image = make_image(top);
        pc = top + "/pc";
    }
    Output init(const std::string& drive) {
        return sh(vpc() + " init '" + pc + "' --set machine.delays=virtual --drive '" + drive + "'");
    }
    // What DIR A: shows, the screen cleared first (Fail answers a critical error).
    std::string dir_a() {
        const std::string cp = "cp '" + harness::built_program("COMMAND.COM") + "' '" + pc + "/drive_c/'";
        std::system(cp.c_str());
        const std::string run =
            vpc() + " run --machine '" + pc + "' --keys 'F' --report '" + top + "/r.json' ";
        sh(run + "'C:\\COMMAND.COM' /C CLS");
        sh(run + "'C:\\COMMAND.COM' /C DIR A:");
        return harness::read_report(machine::read_host_file(top + "/r.json")).text();
    }
    harness::Machine scratch;  // for its temporary directory
    std::string top, image, pc;
};

TEST_F(DisketteDrive, EjectLeavesTheDriveNotReadyAndInsertBringsTheFilesBack) {
    ASSERT_EQ(init("A=" + image + ",diskette").status, 0);
    const std::string ini = machine::read_host_file(pc + "/machine.ini");
    EXPECT_NE(ini.find("image = " + image), std::string::npos) << ini;
    EXPECT_NE(ini.find("write_protect = yes"), std::string::npos) << ini;
    EXPECT_NE(dir_a().find("README   TXT"), std::string::npos);

    Output o = sh(vpc() + " eject --machine '" + pc + "' A:");
    EXPECT_EQ(o.status, 0) << o.text;
    std::string text = dir_a();
    EXPECT_NE(text.find("Not ready reading drive A\nAbort, Retry, Fail?F"), std::string::npos) << text;
    EXPECT_EQ(text.find("README"), std::string::npos) << text;

    o = sh(vpc() + " insert --machine '" + pc + "'");
    EXPECT_EQ(o.status, 0) << o.text;
    EXPECT_NE(dir_a().find("README   TXT"), std::string::npos);

    // Another image in its place: its files alone.
    const std::string other = make_image(top + "/other", true);
    o = sh(vpc() + " insert --machine '" + pc + "' A: '" + other + "'");
    EXPECT_EQ(o.status, 0) << o.text;
    text = dir_a();
    EXPECT_NE(text.find("Volume in drive A is OTHERDSK"), std::string::npos) << text;
    EXPECT_NE(text.find("OTHER    TXT"), std::string::npos) << text;
    EXPECT_EQ(text.find("README"), std::string::npos) << text;
}

TEST_F(DisketteDrive, AFolderDisketteIsEjectedAndInsertedToo) {
    ASSERT_EQ(init("A=" + top + "/floppy,diskette").status, 0);
    std::ofstream(top + "/floppy/MINE.TXT") << "mine";
    EXPECT_EQ(sh(vpc() + " eject --machine '" + pc + "'").status, 0);
    EXPECT_NE(dir_a().find("Not ready reading drive A"), std::string::npos);
    EXPECT_EQ(sh(vpc() + " insert --machine '" + pc + "'").status, 0);
    EXPECT_NE(dir_a().find("MINE     TXT"), std::string::npos);
    // An image put in goes to a folder of the machine's own: the user's stays.
    EXPECT_EQ(sh(vpc() + " insert --machine '" + pc + "' '" + image + "'").status, 0);
    EXPECT_NE(dir_a().find("README   TXT"), std::string::npos);
    EXPECT_TRUE(fs::exists(top + "/floppy/MINE.TXT"));
}

TEST_F(DisketteDrive, BadImagesAreRefusedByName) {
    std::ofstream(top + "/TEXT.IMG") << std::string(1024, 'x');
    std::string big = top + "/BIG.IMG";
    std::system(("truncate -s 1474560 '" + big + "' && mformat -i '" + big +
                 "' -T 2880 -h 2 -s 18 -c 1 -F :: "
                 ">/dev/null 2>&1")
                    .c_str());
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {top + "/NONE.IMG", "the diskette image " + top + "/NONE.IMG does not exist"},
        {top + "/TEXT.IMG", "the diskette image " + top +
                                "/TEXT.IMG is not a FAT12 diskette image (its sectors are not of 512 bytes)"},
        {big, "the diskette image " + big + " is not a FAT12 diskette image ("},
    };
    for (const auto& c : cases) {
        fs::remove_all(pc);
        const Output o = init("A=" + c.path + ",diskette");
        EXPECT_EQ(o.status, 1) << c.path;
        EXPECT_NE(o.text.find(c.message), std::string::npos) << o.text;
        EXPECT_FALSE(fs::exists(pc + "/machine.ini")) << c.path;
    }
    // An image gone since the machine was made: the run is refused, naming it.
    fs::remove_all(pc);
    ASSERT_EQ(init("A=" + image + ",diskette").status, 0);
    fs::remove(image);
    const Output o = sh(vpc() + " run --machine '" + pc + "' --keys '' 'C:\\COMMAND.COM' /C VER");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.text.find("vpc: drive A: its diskette image " + image + " does not exist"), std::string::npos)
        << o.text;
}

}  // namespace
