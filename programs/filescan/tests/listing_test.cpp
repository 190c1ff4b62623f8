// The listing: file and directory lines, the continuation arrow, dates and times, the
// totals sentence in its forms, the page pause.
#include "programs/filescan/tests/filescan_test_util.h"

namespace filescan_test {
namespace {

// Files of a directory come before its subdirectories, and each subdirectory line is followed at
// once by that directory's own contents.
TEST_F(FileScan, ListsFilesThenEachSubdirectoryAndWhatIsBelowIt) {
    file("C:\\WORK\\B.TXT", 1234);
    file("C:\\WORK\\A.BAK", 50);
    file("C:\\WORK\\SUB\\C.TXT", 100, 0x21);
    // 0x27 is read-only, hidden, system and archive together. A hidden file is listed here, unlike
    // a hidden directory.
    file("C:\\WORK\\SUB\\DEEP\\D.DOC", 7, 0x27);
    file("C:\\WORK\\Z.DOC", 5, 0x00);
    // The files above already lie in these directories; dir() gives both the date and time that
    // their lines are checked for.
    dir("C:\\WORK\\SUB\\DEEP");
    dir("C:\\WORK\\SUB");
    auto r = run("*C:\\WORK +A*.* -A*.BAK");
    ASSERT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Listing all files EXCEPT *.BAK");
    // The four places in the brackets stand for H, R, S and A in that order, and a blank holds the
    // place of an attribute that is not set.
    EXPECT_EQ(r.row(3), file_row("C:\\WORK\\B.TXT", "1234", "06-15-94", "10:30 am", " [   A]"));
    EXPECT_EQ(r.row(4), file_row("C:\\WORK\\Z.DOC", "5", "06-15-94", "10:30 am", " [    ]"));
    EXPECT_EQ(r.row(5), directory_row("C:\\WORK\\SUB", "01-02-94", " 9:05 am"));
    EXPECT_EQ(r.row(6), file_row("C:\\WORK\\SUB\\C.TXT", "100", "06-15-94", "10:30 am", " [ R A]"));
    EXPECT_EQ(r.row(7), directory_row("C:\\WORK\\SUB\\DEEP", "01-02-94", " 9:05 am"));
    EXPECT_EQ(r.row(8), file_row("C:\\WORK\\SUB\\DEEP\\D.DOC", "7", "06-15-94", "10:30 am", " [HRSA]"));
    expect_pieces(r, 9, 1, {{kRuler, kHeading}});
    EXPECT_EQ(r.row(9), kRuler);
    // The sum is 1,234 + 5 + 100 + 7 = 1,346; the 50 bytes of the excluded A.BAK are not in it.
    expect_pieces(r, 10, 1,
                  {{"Found: 2 directories and 4 matching files, totaling ", kText},
                   {"1,346", kNumber},
                   {" bytes.", kText}});
    EXPECT_EQ(r.row(10), "Found: 2 directories and 4 matching files, totaling 1,346 bytes.");
    // The fixture's 1,000 free and 20,000 total clusters of 2,048 bytes give 2,048,000 and
    // 40,960,000.
    expect_pieces(r, 11, 1,
                  {{"Drive C:", kKey},
                   {" currently has ", kText},
                   {"2,048,000", kNumber},
                   {" bytes free (of ", kText},
                   {"40,960,000", kNumber},
                   {" total bytes).", kText}});
    EXPECT_EQ(r.row(11), kFreeSpace);
    EXPECT_EQ(r.row(12), "");
    EXPECT_EQ(r.cursor.row, 12);

    // Colours of the lines: directory text, name, size, the rest.
    expect_pieces(r, 3, 1, {{"C:\\WORK\\", kName}, {"B.TXT", kKey}});
    // The name field fills columns 1 to 36, so the nine-column size starts at 37 and its padding
    // carries the number colour too.
    expect_pieces(r, 3, 37, {{"     1234", kNumber}, {" bytes 06-15-94 10:30 am  [   A]", kText}});
    expect_pieces(r, 5, 1, {{"C:\\WORK\\SUB", kItem}});
    // Directory names are padded two columns further than file names, which puts the mark at
    // column 39.
    expect_pieces(r, 5, 39, {{"< DIRECTORY > ", kError}, {"01-02-94  9:05 am", kText}});
}

TEST_F(FileScan, OneFileAndOneDirectorySayItInTheSingular) {
    file("C:\\WORK\\SUB\\ONE.TXT", 1234);
    dir("C:\\WORK\\SUB");
    auto r = run("*C:\\WORK +A*.*");
    // A single file changes the wording as well as the plural: "of" replaces ", totaling".
    EXPECT_EQ(r.row(6), "Found: 1 directory and 1 matching file of 1,234 bytes.");
    expect_pieces(r, 6, 1, {{"Found: 1 directory and 1 matching file of ", kText}, {"1,234", kNumber}});
}

TEST_F(FileScan, AFullNameOf36CharactersTakesASecondRowWithTheArrow) {
    file("C:\\WORK\\ABCDEFGH\\IJKLMNOP\\ABCDE.TXT", 1);
    file("C:\\WORK\\ABCDEFGH\\IJKLMNOP\\ABCDEF.TXT", 2);
    dir("C:\\WORK\\ABCDEFGH\\IJKLMNOP\\QRSTUVWX.YZ");
    auto r = run("#C:\\WORK\\ABCDEFGH\\IJKLMNOP +A*.*");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3),
              file_row("C:\\WORK\\ABCDEFGH\\IJKLMNOP\\ABCDE.TXT", "1", "06-15-94", "10:30 am", " [   A]"));
    EXPECT_EQ(r.row(4), "C:\\WORK\\ABCDEFGH\\IJKLMNOP\\ABCDEF.TXT");
    // 25 blanks and an arrow of 11 characters fill the 36 columns of the name field, so the size
    // keeps its usual column.
    const std::string arrow = std::string(25, ' ') + "╚═════════>";
    EXPECT_EQ(r.row(5), arrow + "        2 bytes 06-15-94 10:30 am  [   A]");
    for (int c = 26; c <= 36; ++c) EXPECT_EQ(r.attr(5, c), kName) << c;
    // A directory line takes the arrow in its own colour.
    EXPECT_EQ(r.row(6), "C:\\WORK\\ABCDEFGH\\IJKLMNOP\\QRSTUVWX.YZ");
    // Two more blanks after the arrow bring the mark to column 39, as on a one-row directory line.
    EXPECT_EQ(r.row(7), arrow + "  < DIRECTORY > 01-02-94  9:05 am");
    for (int c = 26; c <= 36; ++c) EXPECT_EQ(r.attr(7, c), kItem) << c;
    EXPECT_EQ(r.row(9), "Found: 1 directory and 2 matching files, totaling 3 bytes.");
}

// A file's date and time as set, and the two texts the listing must show for them; an hour of one
// digit has a leading blank.
struct Stamp {
    int year, month, day, hour, minute;
    const char* date;
    const char* time;
};

void PrintTo(const Stamp& s, std::ostream* os) { *os << s.date << ' ' << s.time; }

class Stamps : public FileScan, public ::testing::WithParamInterface<Stamp> {};

TEST_P(Stamps, ShowAsMonthDayYearAndTwelveHourTime) {
    const Stamp& s = GetParam();
    // Written directly because file() would stamp its own fixed date.
    m.write_file_sized("C:\\WORK\\A.TXT", 10);
    m.set_date("C:\\WORK\\A.TXT", s.year, s.month, s.day, s.hour, s.minute);
    auto r = run("#C:\\WORK +A*.*");
    EXPECT_EQ(r.row(3), file_row("C:\\WORK\\A.TXT", "10", s.date, s.time, " [   A]"));
}

// The years run from 1980 to 2107, the whole range of a DOS date, whose seven-bit year counts from
// 1980. Midnight and noon both show as 12, told apart by am and pm, and 13:30 becomes 1:30 pm.
INSTANTIATE_TEST_SUITE_P(FileScan, Stamps,
                         ::testing::Values(Stamp{1980, 1, 1, 0, 0, "01-01-80", "12:00 am"},
                                           Stamp{1999, 12, 31, 13, 30, "12-31-99", " 1:30 pm"},
                                           Stamp{2005, 7, 4, 12, 0, "07-04-05", "12:00 pm"},
                                           Stamp{2000, 2, 29, 9, 5, "02-29-00", " 9:05 am"},
                                           Stamp{1994, 6, 15, 23, 59, "06-15-94", "11:59 pm"},
                                           // Two digits in every century, so the columns stay.
                                           Stamp{2100, 1, 1, 8, 0, "01-01-00", " 8:00 am"},
                                           Stamp{2107, 12, 31, 18, 45, "12-31-07", " 6:45 pm"}),
                         harness::param_names([](const Stamp& s) {
                             // The full year goes into the test name because the listing shows
                             // both 2000 and 2100 as 00.
                             return std::to_string(s.year) + " " + s.time;
                         }));

TEST_F(FileScan, NothingFoundSaysSoInTheErrorColour) {
    file("C:\\WORK\\A.TXT");
    auto r = run("*C:\\WORK +A*.DOC");
    // Finding nothing is a normal end, not an error, although the message has the error colour.
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.text(), "Listing *.DOC files\n in and below C:\\WORK\nNo matching entries were found.");
    expect_pieces(r, 3, 1, {{"No matching entries were found.", kError}});
    // The unhide request looks for hidden entries only.
    blank_screen();
    // A.TXT matches the pattern but has no hidden bit, so it is passed over, the message speaks of
    // hidden entries, and its attributes stay as they were.
    auto hidden = run("*C:\\WORK +A*.* {D");
    EXPECT_EQ(hidden.exit_code, 0);
    EXPECT_EQ(hidden.row(3), "No hidden entries were found.");
    EXPECT_EQ(m.attributes("C:\\WORK\\A.TXT"), 0x20);
}

TEST_F(FileScan, OnlyDirectoriesFoundAreCounted) {
    dir("C:\\WORK\\ONE");
    auto r = run("*C:\\WORK +A*.*");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), directory_row("C:\\WORK\\ONE", "01-02-94", " 9:05 am"));
    EXPECT_EQ(r.row(4), kRuler);
    // With no file counted there is no byte total, and the sentence about free space is left out
    // as well.
    expect_pieces(r, 5, 1, {{"No matching FILES were found, but 1 DIRECTORY was located.", kText}});
    EXPECT_EQ(r.row(6), "");  // no free-space sentence

    dir("C:\\WORK\\TWO");
    blank_screen();
    // No keys are supplied, so reaching the closing sentence shows that /D asks nothing about
    // directories. Two directory lines and the ruler put that sentence on row 6.
    r = run("*C:\\WORK +A*.* /D");
    EXPECT_EQ(r.row(6), "No matching FILES were found, but 2 DIRECTORIES were located.");
    EXPECT_EQ(r.row(7), "");
}

TEST_F(FileScan, PatternsMatchNameAndExtensionSeparately) {
    for (const char* name : {"README", "README.TXT", "READ.ME", "REDME.TXT", "READMEX.TXT", "A.B"})
        file(std::string("C:\\WORK\\") + name);
    // Runs one pattern and returns the listed names, each followed by a blank. Reading starts
    // below the two heading rows and stops at the first row that is not a file line, such as the
    // ruler.
    auto listed = [&](const std::string& pattern) {
        blank_screen();
        auto r = run("#C:\\WORK +A" + pattern);
        std::string names;
        for (int row = 3; row <= 25; ++row) {
            const std::string text = r.row(row);
            if (text.rfind("C:\\WORK\\", 0) != 0) break;
            names += text.substr(8, text.find(' ') - 8) + " ";
        }
        return names;
    };
    // A trailing dot asks for an empty extension; without the dot, as in the next check, every
    // extension matches.
    EXPECT_EQ(listed("README."), "README ");
    EXPECT_EQ(listed("README"), "README README.TXT ");
    // The question mark stands for exactly one character here: README fits, REDME is too short and
    // READMEX too long.
    EXPECT_EQ(listed("RE?DME"), "README README.TXT ");
    EXPECT_EQ(listed("R?DME.*"), "REDME.TXT ");
    EXPECT_EQ(listed("*.T?T"), "README.TXT READMEX.TXT REDME.TXT ");
    EXPECT_EQ(listed("READ*.TXT"), "README.TXT READMEX.TXT ");
    EXPECT_EQ(listed("*"), "A.B READ.ME README README.TXT READMEX.TXT REDME.TXT ");
    // A path in front of the pattern is dropped, and C:\WORK is still what gets searched.
    EXPECT_EQ(listed("C:\\ANY\\A.B"), "A.B ");
    // An extension is compared by its first three characters, so the Q has no effect.
    EXPECT_EQ(listed("README.TXTQ"), "README.TXT ");
}

TEST_F(FileScan, ExcludedExtensionLeavesDirectoriesWithoutIt) {
    file("C:\\WORK\\A.TXT");
    file("C:\\WORK\\B.BAK");
    dir("C:\\WORK\\KEEP");
    // This directory has the excluded extension and must be missing from both the lines and the
    // count.
    dir("C:\\WORK\\OLD.BAK");
    auto r = run("#C:\\WORK +A*.* -S*.BAK");
    EXPECT_EQ(r.row(3).substr(0, 13), "C:\\WORK\\A.TXT");
    EXPECT_EQ(r.row(4), directory_row("C:\\WORK\\KEEP", "01-02-94", " 9:05 am"));
    EXPECT_EQ(r.row(6), "Found: 1 directory and 1 matching file of 10 bytes.");
}

TEST_F(FileScan, VolumeLabelsAndHiddenDirectoriesAreNotListed) {
    file("C:\\WORK\\A.TXT");
    dir("C:\\WORK\\SECRET", 0x02);
    file("C:\\WORK\\SECRET\\IN.TXT");
    // Repeated after the file is written below it, so that the directory is certain to be hidden
    // when the search runs.
    dir("C:\\WORK\\SECRET", 0x02);
    auto r = run("#C:\\ +A*.*");  // the root holds the label ORVALE
    EXPECT_EQ(r.text().find("ORVALE"), std::string::npos);
    blank_screen();
    auto tree = run("*C:\\WORK +A*.*");
    // The search goes below C:\WORK, yet IN.TXT is not counted: a hidden directory is not entered
    // either.
    EXPECT_EQ(tree.row(5), "Found: 1 matching file of 10 bytes.");
}

// 50 files: the first pause after 22 rows, the next after 23 more.
class PagePause : public FileScan {
protected:
    PagePause() {
        for (int i = 1; i <= 50; ++i) file(support_name(i));
    }
    static std::string support_name(int i) {
        char name[32];
        // Two digits keep the order of the names the same as the order of the numbers, on which
        // the row checks rely.
        std::snprintf(name, sizeof name, "C:\\WORK\\F%02d.TXT", i);
        return name;
    }
};

// Two heading rows and 22 files fill rows 1 to 24, leaving row 25 for the prompt. Each frame is
// the screen at one wait for a key.
TEST_F(PagePause, ComesAfter22RowsThenEvery23AndQuitEndsWithTheTotals) {
    auto r = run("#C:\\WORK +A*.*", "<Space> Q");
    ASSERT_EQ(r.frames.size(), 2u);
    const harness::Frame& first = r.frames[0];
    EXPECT_EQ(first.row(24).substr(0, 15), "C:\\WORK\\F22.TXT");
    expect_pieces(first, 25, 1,
                  {{"Press any key to continue (or ", kText},
                   {"N", kKey},
                   {"onstop or ", kText},
                   {"Q", kKey},
                   {"uit)...", kText}});
    EXPECT_EQ(first.row(25), "Press any key to continue (or Nonstop or Quit)...");
    EXPECT_TRUE(first.cursor.visible);
    const harness::Frame& second = r.frames[1];
    // 22 + 23 = 45 files have been listed by the second pause.
    EXPECT_EQ(second.row(24).substr(0, 15), "C:\\WORK\\F45.TXT");
    EXPECT_EQ(second.row(23).substr(0, 15), "C:\\WORK\\F44.TXT");
    EXPECT_EQ(second.row(25), "Press any key to continue (or Nonstop or Quit)...");

    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(20).substr(0, 15), "C:\\WORK\\F45.TXT");
    // "Quitting..." takes the place of the prompt. The line ends after it, the ruler and the two
    // sentences then scroll the screen by four rows, so F45 moves from row 24 to 20.
    expect_pieces(r, 21, 1, {{"Quitting...", kError}});
    EXPECT_EQ(r.row(21), "Quitting...");
    EXPECT_EQ(r.row(22), kRuler);
    // The totals cover what was listed before quitting, 45 files of 10 bytes, and not the five
    // that remained.
    EXPECT_EQ(r.row(23), "Found: 45 matching files, totaling 450 bytes.");
    EXPECT_EQ(r.row(24), kFreeSpace);
    EXPECT_EQ(r.row(25), "");
    EXPECT_TRUE(r.cursor.visible);
}

TEST_F(PagePause, NonstopListsTheRestWithoutPausing) {
    // The lower-case letter is accepted, and the single frame shows that no second pause came.
    auto r = run("#C:\\WORK +A*.*", "n");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.row(21).substr(0, 15), "C:\\WORK\\F50.TXT");
    EXPECT_EQ(r.row(23), "Found: 50 matching files, totaling 500 bytes.");
}

TEST_F(PagePause, RequestsWithAnOperationNeverPause) {
    // No keys are supplied, so a pause would leave the run waiting instead of exited.
    auto r = run("#C:\\WORK +A*.* /X");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_TRUE(r.frames.empty());
    EXPECT_EQ(r.row(23), "Found: 50 matching files, totaling 500 bytes.");
}

TEST_F(FileScan, CountsAndFreeSpaceBeyond32BitsKeepTheirNumberText) {
    // Three times 2,000,000,000 is 6,000,000,000, above the 32-bit limit of 4,294,967,295, so the
    // sum needs a wider type than a single size.
    for (const char* name : {"A.DAT", "B.DAT", "C.DAT"}) file(std::string("C:\\WORK\\") + name, 2000000000u);
    // With 512-byte sectors a cluster is 65,536 bytes, and 65,535 of them make 4,294,901,760, just
    // below 2^32.
    m.set("drive C", "sectors_per_cluster", "128");
    m.set("drive C", "total_clusters", "65535");
    m.set("drive C", "free_clusters", "65535");
    auto r = run("#C:\\WORK +A*.DAT");
    // Ten digits are one more than the size field holds: the number still starts at column 37 and
    // the rest of the line moves right by one.
    EXPECT_EQ(r.row(3).substr(36, 16), "2000000000 bytes");
    EXPECT_EQ(r.row(7), "Found: 3 matching files, totaling 6,000,000,000 bytes.");
    EXPECT_EQ(r.row(8), "Drive C: currently has 4,294,901,760 bytes free (of 4,294,901,760 total bytes).");
}

// A size past 2^31 is shown unsigned, all of its ten digits from column 37.
TEST_F(FileScan, ASizeOfMoreThan2GBShowsWhole) {
    // As a signed 32-bit number this size would come out as -1,294,967,296.
    file("C:\\WORK\\BIG.DAT", 3000000000u);
    auto r = run("#C:\\WORK +A*.DAT");
    // Spelled out because file_row() pads to nine digits: for ten, its unsigned 9 - size.size()
    // would wrap round to an enormous length.
    EXPECT_EQ(r.row(3),
              "C:\\WORK\\BIG.DAT" + std::string(21, ' ') + "3000000000 bytes 06-15-94 10:30 am  [   A]");
    expect_pieces(r, 3, 37, {{"3000000000", kNumber}, {" bytes", kText}});
}

}  // namespace
}  // namespace filescan_test

namespace filescan_test {
namespace {

TEST_F(FileScan, MonochromeScreenUsesTheSubstituteColours) {
    // Set before the run, so that the program finds a monochrome screen when it starts.
    m.mono();
    file("C:\\WORK\\A.TXT", 1234);
    dir("C:\\WORK\\SUB");
    auto r = run("#C:\\WORK +A*.* -A*.BAK");
    ASSERT_EQ(r.exit_code, 0);
    // The colour roles shrink to normal (0x07) and bright (0x0F): patterns to include become
    // bright, while the verb and the excluded pattern are normal.
    expect_pieces(r, 1, 1, {{"Listing ", 0x07}, {"all files", 0x0F}, {" EXCEPT ", 0x0F}, {"*.BAK", 0x07}});
    expect_pieces(r, 3, 1, {{"C:\\WORK\\", 0x07}, {"A.TXT", 0x0F}});
    expect_pieces(r, 3, 37, {{"     1234", 0x07}, {" bytes 06-15-94 10:30 am  [   A]", 0x07}});
    expect_pieces(r, 4, 1, {{"C:\\WORK\\SUB", 0x0F}});
    expect_pieces(r, 4, 39, {{"< DIRECTORY > ", 0x0F}});
    EXPECT_EQ(r.row(5), kRuler);
    EXPECT_EQ(r.row(6), "Found: 1 directory and 1 matching file of 1,234 bytes.");
    EXPECT_EQ(r.row(7), kFreeSpace);
    EXPECT_EQ(r.row(8), "");
}

}  // namespace
}  // namespace filescan_test

namespace filescan_test {
namespace {

// Which files a request takes: +A and +S patterns both include, -A and -S patterns both
// exclude, whichever list a pattern came from; without an include pattern nothing is
// taken.
struct Verdict {
    // The letter after the sign selects the list and the rest is the pattern, so +AB.* is the
    // pattern B.* in list A.
    const char* options;
    const char* listed;  // the names listed, in DOS order, or "" for none
};

void PrintTo(const Verdict& v, std::ostream* os) {
    *os << '"' << v.options << "\" lists \"" << v.listed << '"';
}

class Verdicts : public FileScan, public ::testing::WithParamInterface<Verdict> {};

TEST_P(Verdicts, IncludeThenExclude) {
    for (const char* name : {"A.TXT", "B.DOC", "C.BAK", "D.TXT"}) file(std::string("C:\\WORK\\") + name);
    auto r = run(std::string("#C:\\WORK ") + GetParam().options);
    ASSERT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    std::string names;
    int row = 3;
    // Leaves the loop at the ruler or at the message for nothing found; row 3 is the first below
    // the heading.
    for (; row <= 25 && r.row(row).rfind("C:\\WORK\\", 0) == 0; ++row) {
        const std::string text = r.row(row);
        names += text.substr(8, text.find(' ') - 8) + " ";
    }
    EXPECT_EQ(names, GetParam().listed);
    if (names.empty()) {
        EXPECT_EQ(r.row(3), "No matching entries were found.");
    }
}

// An exclusion wins over any number of inclusions, as where A.TXT is included twice and -SA.*
// still removes it. A file that matches the same pattern given twice is listed once.
INSTANTIATE_TEST_SUITE_P(
    FileScan, Verdicts,
    ::testing::Values(Verdict{"+A*.TXT", "A.TXT D.TXT "}, Verdict{"+S*.TXT +AB.*", "A.TXT B.DOC D.TXT "},
                      Verdict{"+S*.TXT -AD.*", "A.TXT "}, Verdict{"+A*.TXT -SD.*", "A.TXT "},
                      Verdict{"+A*.* -SA.TXT -S*.BAK", "B.DOC D.TXT "}, Verdict{"+AA.TXT +SA.TXT -SA.*", ""},
                      Verdict{"+S*.* -A*", ""}, Verdict{"-A*.BAK", ""},
                      Verdict{"+A*.TXT +A*.TXT", "A.TXT D.TXT "}),
    harness::param_names([](const Verdict& v) { return v.options; }));

// A two-row entry counts two rows towards the page pause, a directory line one, also
// when its name takes two rows: 11 two-row files fill the first page (22 rows), then
// 11 more and a directory line the second (23 rows).
TEST_F(FileScan, PagePauseCountsTheRowsOfEachEntry) {
    // These 26 characters and the ten of FILE01.TXT make 36, the length at which a name takes two
    // rows.
    const std::string base = "C:\\WORK\\ABCDEFGH\\IJKLMNOP\\";
    for (int i = 1; i <= 22; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "FILE%02d.TXT", i);
        file(base + name, 1);
    }
    dir(base + "SUBDIR01.XYZ");
    // The second key is needed although the directory is the last entry: the pause comes as soon
    // as the count reaches 23, without looking for more.
    auto r = run("#C:\\WORK\\ABCDEFGH\\IJKLMNOP +A*.*", "x x");
    ASSERT_EQ(r.frames.size(), 2u);
    const std::string arrow = std::string(25, ' ') + "╚═════════>";
    const harness::Frame& first = r.frames[0];
    EXPECT_EQ(first.row(23), base + "FILE11.TXT");
    EXPECT_EQ(first.row(24), arrow + "        1 bytes 06-15-94 10:30 am  [   A]");
    EXPECT_EQ(first.row(25), "Press any key to continue (or Nonstop or Quit)...");
    const harness::Frame& second = r.frames[1];
    EXPECT_EQ(second.row(21), base + "FILE22.TXT");
    // The directory fills rows 23 and 24 but counts as one, so 24 rows are added between the two
    // pauses.
    EXPECT_EQ(second.row(23), base + "SUBDIR01.XYZ");
    EXPECT_EQ(second.row(24), arrow + "  < DIRECTORY > 01-02-94  9:05 am");
    EXPECT_EQ(second.row(25), "Press any key to continue (or Nonstop or Quit)...");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(23), "Found: 1 directory and 22 matching files, totaling 22 bytes.");
}

}  // namespace
}  // namespace filescan_test
