// The heading that restates the request: the verb, the include and exclude
// enumerations, and where the search goes.
#include "programs/filescan/tests/filescan_test_util.h"

namespace filescan_test {
namespace {

TEST_F(FileScan, HeadingColoursEachPartByItsRole) {
    // The directory exists but is empty, so the run gets past the path check and ends with the
    // message for nothing found.
    dir("C:\\WORK");
    auto r = run("*C:\\WORK +A*.TXT +S*.DOC -A*.BAK");
    ASSERT_EQ(r.exit_code, 0);
    // The colour tells the parts apart: included patterns in the item colour, the excluded one in
    // the name colour, joining words in the key colour.
    expect_pieces(r, 1, 1,
                  {{"Listing ", kHeading},
                   {"*.TXT", kItem},
                   {" and ", kKey},
                   {"*.DOC", kItem},
                   {" files", kKey},
                   {" EXCEPT ", kKey},
                   {"*.BAK", kName}});
    EXPECT_EQ(r.row(1), "Listing *.TXT and *.DOC files EXCEPT *.BAK");
    expect_pieces(r, 2, 1, {{" in and below C:\\WORK", kKey}});
    EXPECT_EQ(r.row(2), " in and below C:\\WORK");
    expect_pieces(r, 3, 1, {{"No matching entries were found.", kError}});
    // Comparing the whole text shows that neither the ruler nor the totals follow when nothing is
    // found.
    EXPECT_EQ(r.text(),
              "Listing *.TXT and *.DOC files EXCEPT *.BAK\n in and below C:\\WORK\n"
              "No matching entries were found.");
}

// The arguments, then rows 1 and 2 of the screen; the second row keeps its leading blank.
struct HeadingCase {
    const char* args;
    const char* first;
    const char* second;
};

void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << '"' << c.args << "\" -> \"" << c.first << "\" / \"" << c.second << '"';
}

class Headings : public FileScan, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(Headings, RestateTheRequest) {
    dir("C:\\WORK");
    // The drive lists below name D:, which must be there to be searched.
    m.add_drive('D', "hard", "present");
    // No keys are supplied. Cases that delete, hide or execute ask for *.ZZZ, which nothing made
    // here matches, so no question interrupts them.
    auto r = run(GetParam().args);
    EXPECT_EQ(r.row(1), GetParam().first);
    EXPECT_EQ(r.row(2), GetParam().second);
}

// +A patterns come before +S patterns whatever the typed order, and a -S pattern puts "files"
// after the exclusions, even after "all files". When operations are combined one verb wins: /X
// over /D, /D over {D and }D, and {D over }D. "Hidden" still appears on the second row whenever {D
// was given. A drive list keeps repeats, so [DCD names D: twice, and [C#D reads like [CD.
INSTANTIATE_TEST_SUITE_P(
    FileScan, Headings,
    ::testing::Values(
        HeadingCase{"#C:\\WORK +S*.ZZZ", "Listing *.ZZZ files", " in C:\\WORK"},
        HeadingCase{"#C:\\WORK +A*.* -S*.BAK", "Listing all files EXCEPT *.BAK files", " in C:\\WORK"},
        HeadingCase{"#C:\\WORK +A* -A*.BAK -S*.OLD -S*.TMP",
                    "Listing all files EXCEPT *.BAK, *.OLD and *.TMP files", " in C:\\WORK"},
        HeadingCase{"#C:\\WORK +A*.TXT +A*.DOC +S*.* ", "Listing *.TXT, *.DOC and all files", " in C:\\WORK"},
        HeadingCase{"#C:\\WORK +S*.* +A*.TXT", "Listing *.TXT and all files", " in C:\\WORK"},
        HeadingCase{"#C:\\WORK +A*.ZZZ -A*.* -S*", "Listing *.ZZZ files EXCEPT all files and all files files",
                    " in C:\\WORK"},
        HeadingCase{"*C:\\WORK }D +A*.ZZZ", "Hiding *.ZZZ files", " in and below C:\\WORK"},
        HeadingCase{"#C:\\WORK {D +A*.*", "Uncovering all files", " Hidden in C:\\WORK"},
        HeadingCase{"*C:\\ /D }D {D +A*.ZZZ", "Deleting *.ZZZ files", " Hidden in and below C:\\"},
        HeadingCase{"#C:\\WORK }D {D +A*.ZZZ", "Uncovering *.ZZZ files", " Hidden in C:\\WORK"},
        HeadingCase{"#C:\\WORK /D /X +A*.ZZZ", "Executing *.ZZZ files", " in C:\\WORK"},
        HeadingCase{"[C +A*.ZZZ", "Listing *.ZZZ files", " on Drive C:"},
        HeadingCase{"[CD /D +A*.ZZZ", "Deleting *.ZZZ files", " on Drives C: and D:"},
        HeadingCase{"[C#D +A*.ZZZ", "Listing *.ZZZ files", " on Drives C: and D:"},
        HeadingCase{"[DCD +S*.ZZZ", "Listing *.ZZZ files", " on Drives D:, C: and D:"},
        HeadingCase{"[ +A*.*", "Listing all files", " on Drive"}),
    harness::param_names([](const HeadingCase& c) { return std::string(c.first) + c.second; }));

}  // namespace
}  // namespace filescan_test
