// A save of $DORVAN$ ended at each of its file calls, as a power failure or a reset
// would end it: whatever moment it is, a complete AUTOEXEC.BAT, old or new, remains (or
// the complete new file waits as AUTOEXEC.BA$ and the next start puts it in place),
// AUTOEXEC.OLD is never lost before the new file is complete, AUTOEXEC.$OV is complete
// whenever the file starts the introduction, and the save can simply be made again.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "testing/harness/harness.h"

namespace {

const char* const kDorvan = "C:\\ORVALDOS\\$DORVAN$.EXE";
const std::string kIntro = "C:\\ORVALDOS\\$intro$.exe\r\n";
const std::string kRem = "REM    Orvale DOS has been added to your path\r\n";

using Text = std::optional<std::string>;

struct Scenario {
    const char* name;
    Text autoexec;  // AUTOEXEC.BAT before the save
    uint8_t attributes;
    Text backup;  // AUTOEXEC.OLD before
    Text copy;  // AUTOEXEC.$OV before
    std::vector<std::string> args;
    std::string keys;
    int exit_code;  // of the save that is not ended
    std::string new_autoexec;  // AUTOEXEC.BAT after it
    Text new_copy;  // AUTOEXEC.$OV after it
};

const std::string kSmall = "@ECHO OFF\r\nPATH C:\\DOS;C:\\WINDOWS\r\nSET TEMP=C:\\TEMP\r\n";
const std::string kSmallInstalled =
    "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS;C:\\WINDOWS\r\n" + kIntro + kRem + "SET TEMP=C:\\TEMP\r\n";
const std::string kSmallCopy =
    "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS;C:\\WINDOWS\r\n" + kRem + "SET TEMP=C:\\TEMP\r\n";

std::string filler() {
    std::string text;
    while (text.size() < 200 * 1024) text += "REM a long start-up file keeps its every line\r\n";
    return text;
}

const std::vector<std::string> kInstall = {"C:\\ORVALDOS", "!", "$"};

std::vector<Scenario> scenarios() {
    const std::string big = "PATH C:\\DOS\r\n" + filler();
    const std::string big_new = "PATH=C:\\ORVALDOS;C:\\DOS\r\n" + kIntro + kRem + filler();
    const std::string big_copy = "PATH=C:\\ORVALDOS;C:\\DOS\r\n" + kRem + filler();
    // An edit between installation and the first boot: the removal of C:\WINDOWS.
    const std::string edited =
        "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS\r\n" + kIntro + kRem + "SET TEMP=C:\\TEMP\r\n";
    const std::string edited_copy =
        "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS\r\n" + kRem + "SET TEMP=C:\\TEMP\r\n";
    return {
        {"small file, install", kSmall, 0x20, "an older backup\r\n", std::nullopt, kInstall, "", 4,
         kSmallInstalled, kSmallCopy},
        {"200 KB file, install", big, 0x20, std::nullopt, std::nullopt, kInstall, "", 4, big_new, big_copy},
        {"read-only hidden system file, install", kSmall, 0x27, "an older backup\r\n", std::nullopt, kInstall,
         "", 4, kSmallInstalled, kSmallCopy},
        {"no file, install", std::nullopt, 0, "an older backup\r\n", std::nullopt, kInstall, "", 4,
         "PATH=C:\\ORVALDOS\r\n" + kIntro, "PATH=C:\\ORVALDOS\r\n"},
        {"interactive swap",
         kSmall,
         0x20,
         "an older backup\r\n",
         std::nullopt,
         {"$"},
         "m x q s n",
         0,
         "@ECHO OFF\r\nPATH=C:\\WINDOWS;C:\\DOS\r\nSET TEMP=C:\\TEMP\r\n",
         std::nullopt},
        {"interactive save before the first boot",
         kSmallInstalled,
         0x20,
         kSmall,
         kSmallCopy,
         {"$"},
         "r c y q s n",
         0,
         edited,
         edited_copy},
    };
}

class SaveEndedAtEveryCall : public ::testing::TestWithParam<Scenario> {
protected:
    void prepare(harness::Machine& m) const {
        const Scenario& s = GetParam();
        m.install();
        for (const char* dir : {"C:\\DOS", "C:\\WINDOWS"}) m.make_dir(dir);
        if (s.autoexec) m.write_file("C:\\AUTOEXEC.BAT", *s.autoexec, s.attributes);
        if (s.backup) m.write_file("C:\\AUTOEXEC.OLD", *s.backup);
        if (s.copy) m.write_file("C:\\AUTOEXEC.$OV", *s.copy);
    }
    harness::Result save(harness::Machine& m) const {
        return m.run_args(kDorvan, GetParam().args, GetParam().keys);
    }
};

TEST_P(SaveEndedAtEveryCall, LeavesACompleteFile) {
    const Scenario& s = GetParam();
    const Text new_file = s.new_autoexec;
    for (int call = 0;; ++call) {
        SCOPED_TRACE("ended at call " + std::to_string(call + 1));
        ASSERT_LT(call, 200) << "the save never finished";
        harness::Machine m;
        prepare(m);
        m.fault("any C:\\AUTOEXEC.*", "kill after:" + std::to_string(call));
        const harness::Result r = save(m);
        if (r.outcome == "exited") {
            // Every call made: the save is complete.
            EXPECT_EQ(r.exit_code, s.exit_code);
            EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), new_file);
            EXPECT_EQ(m.read_file("C:\\AUTOEXEC.$OV"), s.new_copy ? s.new_copy : s.copy);
            EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$$$"));
            EXPECT_FALSE(m.exists("C:\\AUTOEXEC.BA$"));
            EXPECT_GT(call, 3);
            break;
        }
        ASSERT_EQ(r.outcome, "crashed") << r.report_json;

        const Text autoexec = m.read_file("C:\\AUTOEXEC.BAT");
        const Text waiting = m.read_file("C:\\AUTOEXEC.BA$");
        const Text backup = m.read_file("C:\\AUTOEXEC.OLD");
        const Text copy = m.read_file("C:\\AUTOEXEC.$OV");
        const bool old_stands = autoexec == s.autoexec;
        const bool new_stands = autoexec == new_file || (!autoexec && waiting == new_file);
        EXPECT_TRUE(old_stands || new_stands) << "AUTOEXEC.BAT: " << autoexec.value_or("(none)");
        // The backup is the older one or the old file; it is gone only once the new file
        // is complete.
        EXPECT_TRUE(!backup || backup == s.backup || backup == s.autoexec) << *backup;
        if (!backup) {
            EXPECT_TRUE(new_stands || waiting == new_file || !s.backup);
        }
        // The copy is whole: the earlier one or the new one; the new one whenever the new
        // file starts the introduction. Only while the old file stands can it be missing
        // for a moment (DOS renames no file over another).
        EXPECT_TRUE(copy == s.copy || copy == s.new_copy || (!copy && old_stands)) << copy.value_or("(none)");
        if (new_stands && s.new_copy) {
            EXPECT_EQ(copy, s.new_copy);
        }

        // The next start puts a waiting new file in place, and the save can be made again
        // (on the same files, in a machine without the fault).
        harness::Machine next;
        next.install();
        for (const char* dir : {"C:\\DOS", "C:\\WINDOWS"}) next.make_dir(dir);
        for (const char* name : {"C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.OLD", "C:\\AUTOEXEC.$OV",
                                 "C:\\AUTOEXEC.BA$", "C:\\AUTOEXEC.$$$"})
            if (const Text text = m.read_file(name)) next.write_file(name, *text, m.attributes(name));
        const harness::Result listed = next.run_args(kDorvan, {"?", "$"}, "x");
        EXPECT_EQ(listed.exit_code, 4);
        const Text after = next.read_file("C:\\AUTOEXEC.BAT");
        EXPECT_TRUE(after == s.autoexec || after == new_file) << after.value_or("(none)");
        if (new_stands) {
            EXPECT_EQ(after, new_file);
        }
        if (after == s.autoexec) {
            const harness::Result again = save(next);
            EXPECT_EQ(again.exit_code, s.exit_code);
            EXPECT_EQ(next.read_file("C:\\AUTOEXEC.BAT"), new_file);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dorvan, SaveEndedAtEveryCall, ::testing::ValuesIn(scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
