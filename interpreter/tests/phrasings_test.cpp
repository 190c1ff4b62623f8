// Requests in English, several phrasings of each kind (polite forms, filler words,
// lower and mixed case, misspellings), and the exact executor and command tail that
// each gives; then the requests that are refused, with nothing started.
#include <gtest/gtest.h>

#include "interpreter/interpret.h"
#include "interpreter/tests/lexicon_fixture.h"

namespace interpreter {
namespace {

struct Phrasing {
    const char* request;
    const char* program;
    const char* tail;
};

Outcome understand_request(std::string_view request) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < request.size()) {
        std::size_t j = request.find(' ', i);
        if (j == std::string_view::npos) j = request.size();
        if (j > i) words.emplace_back(request.substr(i, j - i));
        i = j + 1;
    }
    return interpret(words, testing::shipped_lexicon(), testing::test_context());
}

void expect_phrasings(const std::vector<Phrasing>& table) {
    for (const Phrasing& p : table) {
        Outcome o = understand_request(p.request);
        EXPECT_TRUE(o.ok) << p.request << "\n  refused: " << o.message;
        EXPECT_EQ(o.program, p.program) << p.request;
        EXPECT_EQ(o.tail, p.tail) << p.request;
    }
}

TEST(Phrasings, DeleteFiles) {
    expect_phrasings({
        {"delete the BAK files in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"Please delete all the backup files in c:\\work", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"could you kindly ERASE the .bak files in C:\\WORK?", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"delte the bak fiels in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"remove *.bak from c:\\work", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"get rid of the backups here", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"delete C:\\WORK\\*.BAK", "FILESCAN.EXE", " #C:\\WORK +S*.BAK /D"},
        {"delete the BAK files in C:\\WORK only", "FILESCAN.EXE", " #C:\\WORK +S*.BAK /D"},
        {"delete the BAK files in C:\\WORK and below", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"delete the BAK files everywhere", "FILESCAN.EXE", " [CD +S*.BAK /D"},
        {"delete the BAK and temporary files on drive A", "FILESCAN.EXE", " [A +S*.BAK +S*.TMP +S*.$$$ /D"},
        {"delete all files except the EXE files in C:\\TEMP", "FILESCAN.EXE", " *C:\\TEMP +S*.* -S*.EXE /D"},
        {"delete README.TXT in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +SREADME.TXT /D"},
        {"delete everything on drives A and C", "FILESCAN.EXE", " [AC +S*.* /D"},
    });
}

TEST(Phrasings, ListAndFindFiles) {
    expect_phrasings({
        {"list files", "FILESCAN.EXE", " *C:\\WORK +S*.*"},
        {"show me the text files", "FILESCAN.EXE", " *C:\\WORK +S*.TXT"},
        {"LIST ALL FILES EXCEPT THE EXE FILES IN C:\\DOS", "FILESCAN.EXE", " *C:\\DOS +S*.* -S*.EXE"},
        {"list everything but the BAK and TXT files", "FILESCAN.EXE", " *C:\\WORK +S*.* -S*.BAK -S*.TXT"},
        {"find README.TXT on drives C and D", "FILESCAN.EXE", " [CD +SREADME.TXT"},
        {"where are the documents below C:\\", "FILESCAN.EXE", " *C:\\ +S*.DOC"},
        {"lsit the programs in C:\\DOS but not the COM files", "FILESCAN.EXE", " *C:\\DOS +S*.EXE +S*.COM -S*.COM"},
        {"list the files starting with REP in c:\\work", "FILESCAN.EXE", " *C:\\WORK +SREP*"},
        {"list the XYZ files", "FILESCAN.EXE", " *C:\\WORK +S*.XYZ"},
        {"list files in the current directory only", "FILESCAN.EXE", " #C:\\WORK +S*.*"},
        {"search for *.TXT and *.DOC in REPORTS", "FILESCAN.EXE", " *C:\\WORK\\REPORTS +S*.TXT +S*.DOC"},
        {"list the files on the C drive", "FILESCAN.EXE", " [C +S*.*"},
        {"find the letters everywhere", "FILESCAN.EXE", " [CD +SLETTERS"},
        {"list C:\\DOS", "FILESCAN.EXE", " *C:\\DOS +S*.*"},
    });
}

TEST(Phrasings, HideAndUnhideFiles) {
    expect_phrasings({
        {"hide the text files in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.TXT }D"},
        {"please make the BAK files in C:\\WORK invisible", "FILESCAN.EXE", " *C:\\WORK +S*.BAK }D"},
        {"Hdie PRIVATE.TXT here", "FILESCAN.EXE", " *C:\\WORK +SPRIVATE.TXT }D"},
        {"unhide the hidden files in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.* {D"},
        {"make the files in C:\\WORK visible again", "FILESCAN.EXE", " *C:\\WORK +S*.* {D"},
        {"reveal the documents on drive C", "FILESCAN.EXE", " [C +S*.DOC {D"},
    });
}

TEST(Phrasings, DeleteATree) {
    expect_phrasings({
        {"delete the directory C:\\WORK\\OLD", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
        {"remove the folder OLD and everything in it", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
        {"deltree c:\\work\\old", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
        {"delete the direcotry OLD in C:\\WORK one by one", "TREEDEL.EXE", " C:\\WORK\\OLD * $"},
    });
}

TEST(Phrasings, MakeGoRenameSummarise) {
    expect_phrasings({
        {"make a directory called NEW in C:\\WORK", "$KIPMAR$.EXE", " C:\\WORK\\NEW $"},
        {"create the folder c:\\work\\new", "$KIPMAR$.EXE", " C:\\WORK\\NEW $"},
        {"md NEW", "$KIPMAR$.EXE", " C:\\WORK\\NEW $"},
        {"make the directory C:\\WORK\\NEW and go there", "$KIPMAR$.EXE", " C:\\WORK\\NEW * $"},
        {"go to C:\\DOS", "GOTODIR.EXE", " C:\\DOS $"},
        {"cd ..", "GOTODIR.EXE", " C:\\ $"},
        {"please go up one level", "GOTODIR.EXE", " C:\\ $"},
        {"change the directory to \\dos", "GOTODIR.EXE", " C:\\DOS $"},
        {"switch to drive D", "GOTODIR.EXE", " D:\\ $"},
        {"go to the root directory", "GOTODIR.EXE", " C:\\ $"},
        {"go to C:\\WORK\\NEW, creating it", "$KIPMAR$.EXE", " C:\\WORK\\NEW * $"},
        {"go to C:\\DOS, creating it if needed", "GOTODIR.EXE", " C:\\DOS $"},
        {"rename the directory C:\\WORK\\OLD to NEW", "RENAMER.EXE", " C:\\WORK\\OLD NEW $"},
        {"rename OLD to NEW", "RENAMER.EXE", " C:\\WORK\\OLD NEW $"},
        {"please renmae c:\\work\\old as new", "RENAMER.EXE", " C:\\WORK\\OLD NEW $"},
        {"change the name of OLD in C:\\WORK to ARCHIVE", "RENAMER.EXE", " C:\\WORK\\OLD ARCHIVE $"},
        {"summarise C:\\WORK", "DIRSUM.EXE", " C:\\WORK $"},
        {"How big is the directory C:\\DOS?", "DIRSUM.EXE", " C:\\DOS $"},
        {"summarize drive C", "DIRSUM.EXE", " C:\\ $"},
        {"how many files are in this directory", "DIRSUM.EXE", " C:\\WORK $"},
        {"how much space does C:\\WORK use", "DIRSUM.EXE", " C:\\WORK $"},
    });
}

TEST(Phrasings, FreeSpace) {
    expect_phrasings({
        {"how much space is free on drive C", "DISKFREE.EXE", " [C"},
        {"free space on c:", "DISKFREE.EXE", " [C"},
        {"How much room is left on drives C and D?", "DISKFREE.EXE", " [CD"},
        {"how much sapce is there", "DISKFREE.EXE", " [C"},
        {"which drive has the most free space", "DISKFREE.EXE", " [CD /M"},
        {"which drive has the least space left", "DISKFREE.EXE", " [CD /L"},
        {"total free space on all drives", "DISKFREE.EXE", " [CD /T"},
        {"does drive C have more free space than drive D", "DISKFREE.EXE", " [CD /MC"},
        {"compare the free space of C and D", "DISKFREE.EXE", " [CD /M"},
        {"how much space is free in C:\\WORK", "DISKFREE.EXE", " [C"},
    });
}

TEST(Phrasings, Dates) {
    // Today is Wednesday, June 15, 1994.
    expect_phrasings({
        {"what date is it 10 days from now", "DATECALC.EXE", " 10 6 $"},
        {"what is the date in ten days", "DATECALC.EXE", " 10 6 $"},
        {"what's today's date", "DATECALC.EXE", " 0 3 $"},
        {"What day is it?", "DATECALC.EXE", " 0 3 $"},
        {"what was the date yesterday", "DATECALC.EXE", " -1 2 $"},
        {"tomorow", "DATECALC.EXE", " 1 4 $"},
        {"what date was it three weeks ago", "DATECALC.EXE", " -21 3 $"},
        {"the date in a fortnight please", "DATECALC.EXE", " 14 3 $"},
        {"next friday", "DATECALC.EXE", " 2 5 $"},
        {"what date is next Wednesday", "DATECALC.EXE", " 7 3 $"},
        {"when was last monday", "DATECALC.EXE", " -2 1 $"},
        {"what day of the week is December 25, 1994", "DATECALC.EXE", " 193 0 $"},
        {"how many days until 7/4/94", "DATECALC.EXE", " 19 1 $"},
        {"what date is it a month from now", "DATECALC.EXE", " 30 5 $"},
        {"the day after tomorrow", "DATECALC.EXE", " 2 5 $"},
    });
}

TEST(Phrasings, TimeVersionMemoryDirectory) {
    expect_phrasings({
        {"what time is it", "SYSINFO.EXE", " /T"},
        {"Tell me the tiem, please", "SYSINFO.EXE", " /T"},
        {"which DOS version is this", "SYSINFO.EXE", " /V"},
        {"ver", "SYSINFO.EXE", " /V"},
        {"how much memory is free", "SYSINFO.EXE", " /M"},
        {"free RAM?", "SYSINFO.EXE", " /M"},
        {"where am I", "SYSINFO.EXE", " /P"},
        {"what is the current directory", "SYSINFO.EXE", " /P"},
    });
}

TEST(Phrasings, FormatViewReboot) {
    expect_phrasings({
        {"format the diskette in drive A", "FMTDISK.EXE", " A: /D /N"},
        {"format a high density system disk in drive B", "FMTDISK.EXE", " B: /H /B"},
        {"please fromat a: as a bootable low density diskette", "FMTDISK.EXE", " A: /L /B"},
        {"format drive C", "FMTDISK.EXE", " C: /D /N"},   // FMTDISK itself refuses hard disks
        {"view README.TXT", "$VIEWER$.EXE", " C:\\WORK\\README.TXT"},
        {"show me C:\\README.TXT", "$VIEWER$.EXE", " C:\\README.TXT"},
        {"read the file NOTES.TXT in C:\\WORK", "$VIEWER$.EXE", " C:\\WORK\\NOTES.TXT"},
        {"reboot", "$REBOOT$.EXE", " ?"},
        {"restart the computer please", "$REBOOT$.EXE", " ?"},
        {"warm reboot", "$REBOOT$.EXE", " *W"},
        {"please do a cold restart", "$REBOOT$.EXE", " *C"},
    });
}

// Refused: one sentence, nothing started. Destructive requests never guess what or where.
TEST(Phrasings, UnclearAndDangerousRequestsAreRefused) {
    struct Refusal {
        const char* request;
        const char* message;
    } cases[] = {
        {"delete the BAK files",
         "Sorry, I understood \"delete *.BAK files\", but not where; name the directory or the drive; for example: "
         "delete the BAK files in C:\\WORK"},
        {"delete everything",
         "Sorry, I understood \"delete files\", but not where; name the directory or the drive; for example: delete "
         "the BAK files in C:\\WORK"},
        {"delete the files in C:\\WORK",
         "Sorry, I understood \"delete files in C:\\WORK\", but not which ones; name a kind or a pattern, or say all "
         "files; for example: delete the BAK files in C:\\WORK"},
        {"delete C:\\WORK",
         "Sorry, I understood \"delete C:\\WORK\", but not whether you mean the directory or the files in it; for "
         "example: delete the directory C:\\WORK, or: delete all files in C:\\WORK"},
        {"delete the BAK files in C:\\WORK and C:\\DOS",
         "Sorry, I understood \"delete *.BAK files\", but it searches one directory or one list of drives at a time, "
         "not C:\\WORK and C:\\DOS; for example: delete the BAK files in C:\\WORK"},
        {"delete the directory",
         "Sorry, I understood \"delete a directory\", but not which one; name it with its path; for example: delete "
         "the directory C:\\WORK\\OLD"},
        {"format the diskette",
         "Sorry, I understood \"format a diskette\", but not in which drive; for example: format the diskette in "
         "drive A"},
        {"rename C:\\WORK\\OLD",
         "Sorry, I understood \"rename\", but not which directory to which new name; for example: rename the "
         "directory C:\\WORK\\OLD to NEW"},
        {"make me a sandwich",
         "Sorry, I do not know what to do with \"make me a sandwich\"; ask, for example: list the text files in "
         "C:\\WORK"},
        {"hello",
         "Sorry, I do not know what to do with \"hello\"; ask, for example: list the text files in C:\\WORK"},
        {"what day is February 30",
         "Sorry, I understood a question about a date, but there is no day February 30, 1994; for example: what "
         "date is it 10 days from now"},
        {"list the files called TOO_LONG_A_NAME.TXT",
         "Sorry, I understood \"list TOO_LONG_A_NAME.TXT files\", but \"TOO_LONG_A_NAME.TXT\" is no DOS file name "
         "pattern (at most 14 characters, no blanks or + , / : ; < = > [ ] |); for example: delete the BAK files in "
         "C:\\WORK"},
    };
    for (const Refusal& c : cases) {
        Outcome o = understand_request(c.request);
        EXPECT_FALSE(o.ok) << c.request << " -> " << o.program << o.tail;
        EXPECT_EQ(o.message, c.message) << c.request;
    }
}

TEST(Phrasings, TheCommandTailStaysWithinWhatDosPasses) {
    std::string request = "list";
    for (int i = 0; i < 14; ++i) request += " ABCDEFGH.TX" + std::string(1, static_cast<char>('A' + i));
    Outcome o = understand_request(request);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message,
              "Sorry, I understood the request, but its command line would be longer than the 126 characters DOS "
              "passes to a program; for example: ask for fewer patterns or a shorter path at a time");
}

}  // namespace
}  // namespace interpreter
