// $INTRO$ as the first boot sees it: the start-up file put back from AUTOEXEC.$OV, the
// introduction shown by the viewer in place of $INTRO$, and each way the exchange or
// the start of the viewer can fail.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "programs/viewer/tools/help_encoder.h"
#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

const char* const kIntro = "C:\\ORVALDOS\\$INTRO$.EXE";
const std::string kWithIntro =
    "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS\r\nC:\\ORVALDOS\\$intro$.exe\r\n"
    "REM    Orvale DOS has been added to your path\r\n";
const std::string kWithout =
    "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS\r\n"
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
    EXPECT_EQ(r.exit_code, 0);  // the viewer's
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kWithout);
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$OV"));
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OV$"));
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_NE(r.frames[0].row(1).find("═ HELP TOPIC: INTRODUCTION ═"), std::string::npos)
        << r.frames[0].row(1);
    EXPECT_EQ(r.frames[0].row(2), "Welcome to Orvale DOS." + std::string(57, ' ') + "<");
    EXPECT_EQ(r.stdout_text, "Loading file...\r");  // the viewer's; nothing of $INTRO$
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

// $INTRO$ takes its own line out of the start-up file as it is at the first boot:
// AUTOEXEC.$OV is used only when it is that file without the line, so a PATH edited
// between the installation and the first boot stays edited.
TEST_F(Intro, TakesItsOwnLineOutOfTheCurrentFile) {
    const std::string edited_with =
        "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS;C:\\TOOLS\r\nC:\\ORVALDOS\\$intro$.exe\r\n"
        "REM    Orvale DOS has been added to your path\r\n";
    const std::string edited_without =
        "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS;C:\\TOOLS\r\n"
        "REM    Orvale DOS has been added to your path\r\n";
    struct Case {
        const char* name;
        std::string autoexec;
        std::optional<std::string> install_copy;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the copy is the file without the line", kWithIntro, kWithout, kWithout},
        {"the PATH was edited since", edited_with, kWithout, edited_without},
        {"no copy", edited_with, std::nullopt, edited_without},
        {"the line in another case, with blanks, last without a line end",
         "PATH C:\\DOS\r\n  c:\\orvaldos\\$INTRO$.EXE \t", std::nullopt, "PATH C:\\DOS\r\n"},
    };
    for (const Case& c : cases) {
        m.write_file("C:\\AUTOEXEC.BAT", c.autoexec);
        if (c.install_copy) m.write_file("C:\\AUTOEXEC.$OV", *c.install_copy);
        const harness::Result r = m.run(kIntro, "<Esc>");
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), c.expected) << c.name;
        EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$OV")) << c.name;
        EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OV$")) << c.name;
        ASSERT_GE(r.programs.size(), 2u) << c.name;
        EXPECT_EQ(r.programs[1].path, "C:\\ORVALDOS\\$VIEWER$.EXE") << c.name;
    }
}

// A read-only, hidden or system start-up file keeps its attributes, and nothing of the
// exchange is left beside it.
TEST_F(Intro, TheFileKeepsItsAttributes) {
    for (uint8_t attr : {0x01, 0x21, 0x03, 0x07}) {
        m.write_file("C:\\AUTOEXEC.BAT", kWithIntro, attr);
        m.write_file("C:\\AUTOEXEC.$OV", kWithout);
        const harness::Result r = m.run(kIntro, "<Esc>");
        EXPECT_EQ(r.exit_code, 0) << int(attr);
        EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kWithout) << int(attr);
        EXPECT_EQ(m.attributes("C:\\AUTOEXEC.BAT"), attr) << int(attr);
        EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OV$")) << int(attr);
        EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$OV")) << int(attr);
        m.set_attr("C:\\AUTOEXEC.BAT", 0x20);
    }
}

// The power fails at each DOS call of the revision. Afterwards the start-up file is
// complete, the old one or the new one; only between the two renames is the new one,
// complete, under the name AUTOEXEC.BA$, which the boot of COMMAND.COM puts in place. The next boot, on
// whatever the crash left, ends with the revised file, its attributes, and nothing beside it.
TEST_F(Intro, ACrashAtAnyCallLeavesACompleteStartUpFile) {
    const std::string edited = "PATH=C:\\ORVALDOS;C:\\TOOLS\r\nC:\\ORVALDOS\\$intro$.exe\r\n";
    const std::string revised = "PATH=C:\\ORVALDOS;C:\\TOOLS\r\n";
    // What a boot runs, not the whole product: forty machines are made.
    auto install = [](harness::Machine& machine) {
        machine.install_program("COMMAND.COM", "C:\\COMMAND.COM");
        machine.install_program("$INTRO$.EXE", kIntro);
        machine.install_program("$VIEWER$.EXE", "C:\\ORVALDOS\\$VIEWER$.EXE");
    };
    const char* const kFiles[] = {"C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.$OV", "C:\\AUTOEXEC.OV$",
                                  "C:\\AUTOEXEC.$$$", "C:\\AUTOEXEC.BA$"};
    int crashes = 0, gaps = 0;
    for (int n = 0; n < 40; n++) {
        harness::Machine k;
        install(k);
        k.write_file("C:\\AUTOEXEC.BAT", edited, 0x21);
        k.write_file("C:\\AUTOEXEC.$OV", kWithout);  // stale: the PATH was edited since
        k.fault("any C:\\AUTOEXEC.*", "kill after:" + std::to_string(n));
        const harness::Result r = k.run(kIntro, "<Esc>");
        if (r.outcome != "crashed") break;
        crashes++;
        const std::string context = "killed at call " + std::to_string(n + 1);
        const auto now = k.read_file("C:\\AUTOEXEC.BAT");
        if (now)
            EXPECT_TRUE(*now == edited || *now == revised) << context << ": " << *now;
        else
            EXPECT_EQ(k.read_file("C:\\AUTOEXEC.BA$"), revised) << context;
        gaps += !now;

        // The next boot, on the files as the crash left them.
        harness::Machine next;
        install(next);
        for (const char* file : kFiles)
            if (const auto text = k.read_file(file)) next.write_file(file, *text, k.attributes(file));
        next.run("C:\\COMMAND.COM /P", "<Esc>");
        EXPECT_EQ(next.read_file("C:\\AUTOEXEC.BAT"), revised) << context;
        EXPECT_EQ(next.attributes("C:\\AUTOEXEC.BAT") & 0x07, 0x01) << context;
        // Nothing beside it; only a crash after the old file took the name AUTOEXEC.OV$
        // leaves it there, complete, as the next boot does not run $INTRO$ again.
        for (size_t i = 1; i < std::size(kFiles); i++) {
            const bool old_kept =
                std::string(kFiles[i]) == "C:\\AUTOEXEC.OV$" && k.read_file(kFiles[i]) == edited;
            if (!old_kept) {
                EXPECT_FALSE(next.exists(kFiles[i])) << context << ": " << kFiles[i];
            }
        }
    }
    EXPECT_GE(crashes, 8);
    EXPECT_EQ(gaps, 1);  // the moment between the renames
}

}  // namespace
