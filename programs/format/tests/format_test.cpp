// FORMAT.COM of the virtual PC: what it does to the machine's diskette drives, the
// capacity it reports, its refusals and its exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/harness/harness.h"

namespace {

// Runs FORMAT.COM on a simulated machine with scripted keys, then checks the screen, the exit code
// and what the run left behind. The fixture puts files on A: that a format must remove and a
// refusal must keep. Results come from the screen rows, from the directory tree and, through
// ini_value, from machine.ini, where the new geometry ends up. The row numbers follow from the
// order of FORMAT's messages, so a line added there moves the rows expected here.
const char* const kFormat = "C:\\DOS\\FORMAT.COM";

// GoogleTest builds a new fixture object for each test, so files and settings changed in one test
// do not reach the next.
class Format : public ::testing::Test {
protected:
    Format() {
        m.install();
        m.write_file("A:\\OLD.TXT", "old");
        // Attribute 0x21 is read-only plus archive, and 0x22 below is hidden plus archive. With
        // the nested directories they show that the format removes more than plain files in the
        // root.
        m.write_file("A:\\LOCKED.TXT", "locked", 0x21);
        m.write_file("A:\\WORK\\DEEP\\NOTE.TXT", "note", 0x22);
    }
    // The value of a key of a machine.ini section, as FORMAT left the file.
    std::string ini_value(const std::string& section, const std::string& key) const {
        std::ifstream in(m.dir() + "/machine.ini");
        std::string line;
        bool inside = false;
        while (std::getline(in, line)) {
            // Each section header switches `inside` on or off, so a key of the same name in
            // another section is passed over. The match is exact, including case.
            if (!line.empty() && line[0] == '[') {
                inside = line == "[" + section + "]";
                continue;
            }
            if (!inside) continue;
            // The first equals sign splits the line, so a later one stays in the value.
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos) continue;
            std::string name = line.substr(0, equals);
            // For a name of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the whole name is erased. The trimming of the value relies on the same wrap.
            name.erase(name.find_last_not_of(" \t") + 1);
            if (name != key) continue;
            std::string value = line.substr(equals + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            value.erase(value.find_last_not_of(" \t") + 1);
            return value;
        }
        // Also the result when the file cannot be opened. A key with nothing after its equals sign
        // gives an empty string instead.
        return "(missing)";
    }
    harness::Machine m;
};

// Must match what the constructor writes to A:, in the order tree() lists it, with a backslash
// after each directory.
const std::vector<std::string> kOldFiles = {"LOCKED.TXT", "OLD.TXT", "WORK\\", "WORK\\DEEP\\",
                                            "WORK\\DEEP\\NOTE.TXT"};

TEST_F(Format, EmptiesTheDisketteAndReportsItsCapacity) {
    // The x is neither Enter nor a stop key, so the prompt goes on waiting; the two frames match
    // the two keys. The lower-case a: works because read_request upper-cases its arguments.
    const harness::Result r = m.run_args(kFormat, {"a:", "/N:18", "/T:80", "/U"}, "x <Enter>");
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].row(1), "Put the diskette to format into drive A:");
    EXPECT_EQ(r.frames[0].row(2), "and press Enter (Esc stops)");
    EXPECT_EQ(r.text(),
              "Put the diskette to format into drive A:\n"
              "and press Enter (Esc stops)\n"
              "\n"
              "Formatting 80 tracks, 18 sectors per track...\n"
              "The diskette is formatted.\n"
              "\n"
              "   1,457,664 bytes in all\n"
              "   1,457,664 bytes free");
    EXPECT_TRUE(m.tree('A').empty());
    EXPECT_EQ(ini_value("drive A", "sectors_per_cluster"), "1");
    // 80 x 2 x 18 = 2880 sectors, less 1 boot sector, two FATs of 9 and 14 for the root directory,
    // leaves 2847 clusters of one sector, or 1,457,664 bytes.
    EXPECT_EQ(ini_value("drive A", "total_clusters"), "2847");
    EXPECT_EQ(ini_value("drive A", "free_clusters"), "auto");  // the total less what the diskette holds
    EXPECT_EQ(ini_value("drive A", "media"), "present");
}

TEST_F(Format, Geometries) {
    // The first digit of `cmos` is the type of drive A: that limits_of turns into the default
    // geometry. Switches override it: a type 2 drive gives 80 tracks of 15 sectors by itself, but
    // 40 of 9 with /N:9 /T:40.
    const struct {
        const char* cmos;
        std::vector<std::string> switches;
        const char* heading;
        const char* capacity;
        const char* sectors_per_cluster;
        const char* clusters;
    } cases[] = {
        {"10", {}, "Formatting 40 tracks, 9 sectors per track...", "     362,496 bytes in all", "2", "354"},
        {"20", {}, "Formatting 80 tracks, 15 sectors per track...", "   1,213,952 bytes in all", "1", "2371"},
        {"20",
         {"/N:9", "/T:40"},
         "Formatting 40 tracks, 9 sectors per track...",
         "     362,496 bytes in all",
         "2",
         "354"},
        {"30", {}, "Formatting 80 tracks, 9 sectors per track...", "     730,112 bytes in all", "2", "713"},
        {"40",
         {"/N:9", "/T:80"},
         "Formatting 80 tracks, 9 sectors per track...",
         "     730,112 bytes in all",
         "2",
         "713"},
        {"40", {}, "Formatting 80 tracks, 18 sectors per track...", "   1,457,664 bytes in all", "1", "2847"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cmos) + " " + c.heading);
        // A new machine for each case, so that neither the CMOS setting nor the geometry of the
        // previous case carries over.
        harness::Machine fresh;
        fresh.install();
        fresh.set("machine", "cmos_floppy", c.cmos);
        std::vector<std::string> args = {"A:"};
        args.insert(args.end(), c.switches.begin(), c.switches.end());
        const harness::Result r = fresh.run_args(kFormat, args, "<Enter>");
        EXPECT_EQ(r.exit_code, 0);
        // The prompt takes rows 1 and 2 and Enter leaves row 3 blank, which puts the heading on
        // row 4 and the capacity on row 7.
        EXPECT_EQ(r.row(4), c.heading);
        EXPECT_EQ(r.row(7), c.capacity);
    }
}

TEST_F(Format, SystemDisk) {
    const harness::Result r = m.run_args(kFormat, {"A:", "/S"}, "<Enter>");
    EXPECT_EQ(r.exit_code, 0);
    // This line takes the place of the blank row 6 of a plain format, so the byte counts start one
    // row lower, on row 8.
    EXPECT_EQ(r.row(6), "System files written.");
    EXPECT_EQ(r.row(8), "   1,457,664 bytes in all");
    // Three small files of one 512-byte cluster each: 3 x 512 = 1,536, and 1,457,664 - 1,536 =
    // 1,456,128 free.
    EXPECT_EQ(r.row(9), "       1,536 bytes taken by the system files");
    EXPECT_EQ(r.row(10), "   1,456,128 bytes free");
    EXPECT_EQ(m.tree('A'), (std::vector<std::string>{"COMMAND.COM", "IO.SYS", "MSDOS.SYS"}));
    // 0x27 is read-only, hidden, system and archive together; COMMAND.COM has the archive bit
    // alone.
    EXPECT_EQ(m.attributes("A:\\IO.SYS"), 0x27);
    EXPECT_EQ(m.attributes("A:\\MSDOS.SYS"), 0x27);
    EXPECT_EQ(m.attributes("A:\\COMMAND.COM"), 0x20);
    EXPECT_EQ(ini_value("drive A", "free_clusters"), "auto");
}

TEST_F(Format, UnformattedDiskette) {
    // Only absent media stops format_drive after the prompt, so an unformatted diskette goes
    // through and comes out as present.
    m.set("drive A", "media", "unformatted");
    const harness::Result r = m.run_args(kFormat, {"A:"}, "<Enter>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(ini_value("drive A", "media"), "present");
}

// Refusals leave every file where it was.
TEST_F(Format, Refusals) {
    m.write_file("C:\\KEEP.TXT", "keep");
    // B: has a drive but no diskette, and D: a diskette that is write-protected. Both conditions
    // are tested after the prompt, which is why their cases below press Enter, while the cases
    // without keys must be refused before it.
    m.add_drive('B', "diskette", "absent");
    m.write_file("B:\\KEEP.TXT", "keep");
    m.add_drive('D', "diskette", "present");
    m.set("drive D", "write_protect", "yes");
    const struct {
        std::vector<std::string> args;
        const char* keys;
        const char* last_row;
        int exit_code;
    } cases[] = {
        {{"C:"}, "", "Drive C: is a hard disk.  This FORMAT formats diskettes only.", 4},
        {{}, "", "No drive given.  Use: FORMAT A: [/N:sectors /T:tracks] [/U] [/S]", 4},
        {{"/S"}, "", "No drive given.  Use: FORMAT A: [/N:sectors /T:tracks] [/U] [/S]", 4},
        {{"Q:"}, "", "There is no drive Q:.", 4},
        {{"A:", "/X"}, "", "Unknown parameter: /X", 4},
        {{"A:", "B:"}, "", "Unknown parameter: B:", 4},
        {{"A:", "/N:36"}, "", "Drive A: cannot format 80 tracks of 36 sectors.", 4},
        {{"A:", "/N:9", "/T:40"}, "", "Drive A: cannot format 40 tracks of 9 sectors.", 4},
        {{"A:"}, "<Esc>", "Format stopped.", 3},
        // Ctrl-C and Ctrl-Break stop as Esc does, with its code and message.
        {{"A:"}, "<Ctrl-C>", "Format stopped.", 3},
        {{"A:"}, "<Ctrl-Break>", "Format stopped.", 3},
        {{"B:"}, "<Enter>", "Drive B: has no diskette.  Nothing was formatted.", 4},
        {{"D:"}, "<Enter>", "The diskette in drive D: is write-protected.  Nothing was formatted.", 4},
    };
    // All cases share one machine, since a refusal must change nothing; damage done by one case
    // would show in the file checks of that case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last_row);
        const harness::Result r = m.run_args(kFormat, c.args, c.keys);
        EXPECT_EQ(r.exit_code, c.exit_code);
        // The last message ends with a line break, so it stands one row above the cursor, whether
        // or not the prompt was shown before it.
        EXPECT_EQ(r.row(r.cursor.row - 1), c.last_row);
        EXPECT_EQ(m.tree('A'), kOldFiles);
        EXPECT_TRUE(m.exists("C:\\KEEP.TXT"));
        EXPECT_TRUE(m.exists("B:\\KEEP.TXT"));
    }
}

}  // namespace
