// $INTRO$ as the first boot sees it: the start-up file put back from AUTOEXEC.$OV, the
// introduction shown by the viewer in place of $INTRO$, and each way the exchange or
// the start of the viewer can fail.
#include <gtest/gtest.h>

#include <string>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"
#include "programs/viewer/tools/help_encoder.h"

namespace {

const char* const kIntro = "C:\\ORVALDOS\\$INTRO$.EXE";
const std::string kWithIntro = "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS\r\nC:\\ORVALDOS\\$intro$.exe\r\n"
                               "REM    Orvale DOS has been added to your path\r\n";
const std::string kWithout = "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS\r\n"
                             "REM    Orvale DOS has been added to your path\r\n";
const std::string kNotRevised = "ERROR!  Could not revise AUTOEXEC.BAT file!\r\n";

class Intro : public ::testing::Test {
protected:
    Intro() {
        m.install();
        std::string help, error;
        helpenc::encode("Welcome to Orvale DOS.\r\nType a request.\r\n", help, error);
        m.write_file("C:\\ORVALDOS\\$INTRO$.HLP", help);
    }
    harness::Machine m;
};

TEST_F(Intro, PutsTheInstallCopyBackAndShowsTheIntroduction) {
    m.write_file("C:\\AUTOEXEC.BAT", kWithIntro);
    m.write_file("C:\\AUTOEXEC.$OV", kWithout);
    m.write_file("C:\\AUTOEXEC.OV$", "left over from an interrupted run\r\n");
    const harness::Result r = m.run(kIntro, "<Esc>");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);   // the viewer's
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kWithout);
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$OV"));
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OV$"));
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_NE(r.frames[0].row(1).find("═ HELP TOPIC: INTRODUCTION ═"), std::string::npos) << r.frames[0].row(1);
    EXPECT_EQ(r.frames[0].row(2), "Welcome to Orvale DOS." + std::string(57, ' ') + "<");
    EXPECT_EQ(r.stdout_text, "Loading file...\r");   // the viewer's; nothing of $INTRO$
}

TEST_F(Intro, TheBootDriveIsTheDriveOfComspec) {
    m.add_drive('D');
    m.env("COMSPEC", "D:\\DOS\\COMMAND.COM");
    m.write_file("D:\\AUTOEXEC.BAT", kWithIntro);
    m.write_file("D:\\AUTOEXEC.$OV", kWithout);
    m.write_file("C:\\AUTOEXEC.BAT", "C: stays\r\n");
    const harness::Result r = m.run(kIntro, "<Esc>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(m.read_file("D:\\AUTOEXEC.BAT"), kWithout);
    EXPECT_FALSE(m.exists("D:\\AUTOEXEC.$OV"));
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), "C: stays\r\n");
}

TEST_F(Intro, ASecondRunFindsNoInstallCopyAndChangesNothing) {
    m.write_file("C:\\AUTOEXEC.BAT", kWithout);
    const harness::Result r = m.run(kIntro, "");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, kNotRevised);
    EXPECT_EQ(r.row(1), "ERROR!  Could not revise AUTOEXEC.BAT file!");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kWithout);
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OV$"));
}

TEST_F(Intro, NoStartUpFileToRevise) {
    m.write_file("C:\\AUTOEXEC.$OV", kWithout);
    const harness::Result r = m.run(kIntro, "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, kNotRevised);
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.BAT"));
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.$OV"), kWithout);
}

TEST_F(Intro, NoComspec) {
    m.env("COMSPEC", "");
    m.write_file("C:\\AUTOEXEC.BAT", kWithIntro);
    m.write_file("C:\\AUTOEXEC.$OV", kWithout);
    const harness::Result r = m.run(kIntro, "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, "ERROR!  Could not determine which disk was used to boot from!\r\n");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kWithIntro);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.$OV"), kWithout);
}

TEST_F(Intro, AViewerThatCannotBeStartedHasAMessageOfItsOwn) {
    m.write_file("C:\\AUTOEXEC.BAT", kWithIntro);
    m.write_file("C:\\AUTOEXEC.$OV", kWithout);
    m.write_file("C:\\ORVALDOS\\$VIEWER$.EXE", "not a program");
    const harness::Result r = m.run(kIntro, "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, "ERROR!  Could not start $VIEWER$.EXE to show the introduction!\r\n");
    // The exchange was done before: the introduction does not come again.
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kWithout);
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$OV"));
}

}  // namespace
