// The parser alone, without a machine: every phrasing of phrasings.h to its executor
// and command tail; the requests that are refused, each with its sentence.
#include <gtest/gtest.h>

#include "programs/interpreter/commands.h"
#include "programs/interpreter/interpret.h"
#include "programs/interpreter/tests/lexicon_fixture.h"
#include "programs/interpreter/tests/phrasings.h"

namespace interpreter {
namespace {

// Feeds whole requests, written as plain text, to interpret and compares the Outcome with what is
// written down for them; no command is run. Requests are cut at blanks here and read with the
// shipped lexicon and one test context; the test at a root directory calls interpret itself.
// expect_phrasings walks tables of requests that must start a program, expect_sentences those that
// must not. The remaining tests look at single fields, or send a request back through the parser.
// Words go in as typed, so upper-casing and the closing question mark are left to interpret.
Outcome understand_request(std::string_view request) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < request.size()) {
        std::size_t j = request.find(' ', i);
        // The last word has no blank after it, so the end of the request stands in for one.
        if (j == std::string_view::npos) j = request.size();
        // Two blanks in a row give j == i: in "rd  x" the first blank ends "rd", and at index 3
        // nothing is added. Without the test an empty word would reach interpret.
        if (j > i) words.emplace_back(request.substr(i, j - i));
        // Steps over the blank. After the last word j is the size, so i becomes size + 1 and the
        // loop ends.
        i = j + 1;
    }
    return interpret(words, testing::shipped_lexicon(), testing::test_context());
}

// A request that starts nothing, and the sentence it is answered or refused with.
struct Sentence {
    // Bare pointers are enough, since the tables are filled with string literals, which live as
    // long as the program.
    const char* request;
    // The whole sentence, example included, so a change of wording in the parser has to be made
    // here too.
    const char* message;
};

// Takes both kinds of answer, "To do that, ask: ..." and "Sorry, ...", because it looks at ok and
// message only. The help flag that tells them apart is checked in RequestsThatMustStartNothing.
// The checks are EXPECT, not ASSERT, so one failing request does not hide those after it.
void expect_sentences(const std::vector<Sentence>& cases) {
    for (const Sentence& c : cases) {
        Outcome o = understand_request(c.request);
        // On failure this prints the command line that would have been started.
        EXPECT_FALSE(o.ok) << c.request << " -> " << o.program << o.tail;
        EXPECT_EQ(o.message, c.message) << c.request;
    }
}

// The tail is compared character by character, its leading blank included, as in " [C +S*.*". A
// tail that means the same but is spaced or ordered differently fails.
void expect_phrasings(const std::vector<testing::Phrasing>& table) {
    for (const testing::Phrasing& p : table) {
        Outcome o = understand_request(p.request);
        // A refused request shows its sentence here, which tells more than the mismatch of program
        // and tail that follows.
        EXPECT_TRUE(o.ok) << p.request << "\n  refused: " << o.message;
        EXPECT_EQ(o.program, p.program) << p.request;
        EXPECT_EQ(o.tail, p.tail) << p.request;
    }
}

// One test for each table, so the name of a failing test tells which group of phrasings broke.
TEST(Phrasings, DeleteFiles) { expect_phrasings(testing::kDeleteFiles); }

TEST(Phrasings, ListAndFindFiles) { expect_phrasings(testing::kListAndFindFiles); }

TEST(Phrasings, HideAndUnhideFiles) { expect_phrasings(testing::kHideAndUnhideFiles); }

TEST(Phrasings, DeleteATree) { expect_phrasings(testing::kDeleteATree); }

TEST(Phrasings, MakeGoRenameSummarise) { expect_phrasings(testing::kMakeGoRenameSummarise); }

TEST(Phrasings, FreeSpace) { expect_phrasings(testing::kFreeSpace); }

TEST(Phrasings, Dates) { expect_phrasings(testing::kDates); }

TEST(Phrasings, TimeVersionMemoryDirectory) { expect_phrasings(testing::kTimeVersionMemoryDirectory); }

TEST(Phrasings, FormatViewReboot) { expect_phrasings(testing::kFormatViewReboot); }

TEST(Phrasings, EverydayRequests) { expect_phrasings(testing::kEverydayRequests); }

// This table is not in the list of EveryCommandReadsBackFromItsRequest; its requests are checked
// in one direction only.
TEST(Phrasings, HolidaysAndSpans) { expect_phrasings(testing::kHolidaysAndSpans); }

TEST(Phrasings, ResolvedPaths) { expect_phrasings(testing::kResolvedPaths); }

TEST(Phrasings, DosCommands) { expect_phrasings(testing::kDosCommands); }

// Stricter than expect_sentences about the outcome, looser about the words: program must be empty
// as well as ok false, help must say whether the request was answered or refused, and some message
// must be there, whatever its wording.
TEST(Phrasings, RequestsThatMustStartNothing) {
    for (const testing::StartsNothing& c : testing::kStartNothing) {
        Outcome o = understand_request(c.request);
        EXPECT_FALSE(o.ok) << c.request << " -> " << o.program << o.tail;
        EXPECT_TRUE(o.program.empty()) << c.request;
        // The message is printed because it shows which way the parser went when help is wrong.
        EXPECT_EQ(o.help, c.answered) << c.request << "\n  " << o.message;
        EXPECT_FALSE(o.message.empty()) << c.request;
    }
}

// The request each command is answered with ("To do that, ask: ...") reads back to
// the same command.
TEST(Phrasings, EveryCommandReadsBackFromItsRequest) {
    // The list holds pointers, so no table is copied. A new table is read back only once it is
    // added here.
    for (const auto* table :
         {&testing::kDeleteFiles, &testing::kListAndFindFiles, &testing::kHideAndUnhideFiles,
          &testing::kDeleteATree, &testing::kMakeGoRenameSummarise, &testing::kFreeSpace, &testing::kDates,
          &testing::kTimeVersionMemoryDirectory, &testing::kFormatViewReboot, &testing::kEverydayRequests,
          &testing::kResolvedPaths, &testing::kDosCommands})
        for (const testing::Phrasing& p : *table) {
            // Whether this first reading is right is not checked here; the test of the table
            // itself does that.
            Outcome o = understand_request(p.request);
            // A pattern for names without extension ("README.") has no form in words: the
            // full stop would end the sentence.
            if (o.tail.find(". ") != std::string::npos) continue;
            const std::string asked = request_for(o, testing::shipped_lexicon());
            // Adds both the request and its rewording to each failure below, until the end of this
            // pass of the loop.
            SCOPED_TRACE(std::string(p.request) + " -> " + asked);
            // Program and tail are compared, not the wording, so request_for is free to phrase a
            // request differently from the table as long as it leads to the same command.
            Outcome again = understand_request(asked);
            EXPECT_TRUE(again.ok) << again.message;
            EXPECT_EQ(again.program, o.program);
            EXPECT_EQ(again.tail, o.tail);
        }
}

// What the user is told when nothing starts: what was understood, and a request of the
// same kind that works, never a wider one.
TEST(Phrasings, SentencesOfRequestsThatStartNothing) {
    // Sentences without "Sorry" are answers, the others refusals. The days are counted from date
    // to date: March 1 to April 1 is 31, April 1 to May 1 is 30, together 61. A control character
    // is quoted in caret form, so that it does not act on the screen: 0x1B plus 0x40 is 0x5B, "[",
    // which makes "^[" and, with the bracket that was typed, "^[[2J". "hide everything" says which
    // files but not where, and is refused for the missing place.
    expect_sentences({
        {"do not delete anything in c:\\work",
         "All right, nothing is started: the request says not to delete."},
        {"don't reboot", "All right, nothing is started: the request says not to reboot."},
        {"how do i delete the bak files in c:\\work?", "To do that, ask: delete the BAK files in C:\\WORK"},
        {"can i delete the directory c:\\work\\old", "To do that, ask: delete the directory C:\\WORK\\OLD"},
        {"list the bak files in c:\\work and delete the doc files",
         "Sorry, I understood two requests in one, \"list\" and \"delete\", but they are carried out one at "
         "a time; "
         "ask for each alone; for example: list the BAK files in C:\\WORK"},
        {"go to c:\\games and delete the dat files",
         "Sorry, I understood two requests in one, \"go to\" and \"delete\", but they are carried out one at "
         "a time; "
         "ask for each alone; for example: go to C:\\GAMES"},
        {"deltree c:\\work\\dr*",
         "Sorry, I understood \"delete a directory\", but a wildcard (C:\\WORK\\DR*) names no one directory; "
         "name "
         "the directory in full; for example: delete the directory C:\\WORK\\OLD"},
        {"go to c:\\w*",
         "Sorry, I understood \"go to a directory\", but a wildcard (C:\\W*) names no one directory; name "
         "the "
         "directory in full; for example: go to C:\\WORK"},
        {"hide everything",
         "Sorry, I understood \"hide files\", but not where; name the directory or the drive; for example: "
         "hide the "
         "BAK files in C:\\WORK"},
        {"make a directory c:\\work\\new?",
         "Sorry, I understood \"make the directory C:\\WORK\\NEW\", but the name C:\\WORK\\NEW? ends in a "
         "question "
         "mark, which no directory name may hold; for example: make the directory C:\\WORK\\NEW"},
        {"delete the bak files in c:\\work if you would be so kind, thanks a lot, mate",
         "Sorry, I understood \"delete the BAK files in C:\\WORK\", but not the word MATE; ask without it; "
         "for "
         "example: delete the BAK files in C:\\WORK"},
        {"what day of the week is easter this year",
         "Sorry, I understood a question about a date, but not the day EASTER; for example: what day of the "
         "week "
         "is Christmas"},
        {"delete c:\\",
         "Sorry, I understood \"delete C:\\\", but not which files in it; a root directory cannot be "
         "deleted; for "
         "example: delete the BAK files in C:\\"},
        {"how much room is left on the floppy and delete the bak files in a:",
         "Sorry, I understood two requests in one, \"a question about free space\" and \"delete\", but they "
         "are "
         "carried out one at a time; ask for each alone; for example: how much space is free on drive A"},
        {"rd c:\\work\\old",
         "Sorry, I understood \"rd C:\\WORK\\OLD\", but C:\\WORK\\OLD is not empty, and RD removes empty "
         "directories only; for example: dir C:\\WORK\\OLD"},
        {"how many days between march 1 1994 and may 1 1994",
         "From March 1, 1994 to May 1, 1994 is 61 days."},
        {"delete the \x1b[2J files in \x07c:\\work",
         "Sorry, I understood \"delete ^[[2J files\", but \"^[[2J\" is no DOS file name pattern (at most 14 "
         "characters, no blanks or + , / : ; < = > [ ] |); for example: delete the BAK files in C:\\WORK"},
    });
}

TEST(Phrasings, GoingUpFromARootIsToldItIsThere) {
    for (const char* request : {"cd ..", "go up one level", "cd..", "go to the parent directory"}) {
        // The braces make a list of one word that holds the whole request, blanks included, unlike
        // understand_request, which cuts it first. The request has to be understood all the same.
        Outcome o = interpret({request}, testing::shipped_lexicon(), testing::root_context());
        EXPECT_FALSE(o.ok) << request;
        // Nothing starts, yet this counts as an answer and not as a refusal.
        EXPECT_TRUE(o.help) << request;
        EXPECT_EQ(o.message, "You are already in the root directory C:\\; there is no directory above it.")
            << request;
    }
}

// The note goes with a request that does start, apart from message, which the other tests read
// when nothing starts.
TEST(Phrasings, AHiddenFileListingSaysHowHiddenFilesShow) {
    for (const char* request : {"show hidden files in c:\\work", "dir /ah c:\\work /s"}) {
        Outcome o = understand_request(request);
        EXPECT_TRUE(o.ok) << request;
        // Both requests must give one tail, so the English one, though it says nothing of
        // subdirectories, searches as DIR does with /S.
        EXPECT_EQ(o.tail, " *C:\\WORK +S*.*") << request;
        EXPECT_EQ(o.note, "All matching files are listed; the hidden ones are marked H in the last column.");
    }
    // A whole drive is written "[C" in the tail where a directory is written "*C:\WORK". Only the
    // presence of a note is asked for here, not its wording.
    Outcome o = understand_request("are there any hidden files on drive c?");
    EXPECT_EQ(o.tail, " [C +S*.*");
    EXPECT_FALSE(o.note.empty());
}

// Refused: one sentence, nothing started. Destructive requests never guess what or where.
TEST(Phrasings, UnclearAndDangerousRequestsAreRefused) {
    // The example in a sentence keeps to the style of the request: "format the disk" is answered
    // in words, bare "format" with "format A:". In "in C:\WORK and C:\DOS" the role of a place
    // lasts past "and", so both become paths, and one search takes only one. TOO_LONG_A_NAME.TXT
    // has 19 characters, over the 14 allowed. The four thousands multiply to 10^12 years, more
    // than a 32-bit count of days can hold, and must still end in the sentence about 32,767 days.
    // February 30 has no year, so the sentence names 1994.
    expect_sentences({
        {"delete the BAK files",
         "Sorry, I understood \"delete *.BAK files\", but not where; name the directory or the drive; for "
         "example: "
         "delete the BAK files in C:\\WORK"},
        {"delete everything",
         "Sorry, I understood \"delete files\", but not where; name the directory or the drive; for example: "
         "delete "
         "the BAK files in C:\\WORK"},
        {"delete the files in C:\\WORK",
         "Sorry, I understood \"delete files in C:\\WORK\", but not which ones; name a kind or a pattern, or "
         "say all "
         "files; for example: delete the BAK files in C:\\WORK"},
        {"delete C:\\WORK",
         "Sorry, I understood \"delete C:\\WORK\", but not whether you mean the directory or the files in "
         "it; for "
         "example: delete the directory C:\\WORK, or: delete the BAK files in C:\\WORK"},
        {"delete the BAK files in C:\\WORK and C:\\DOS",
         "Sorry, I understood \"delete *.BAK files\", but it searches one directory or one list of drives at "
         "a time, "
         "not C:\\WORK and C:\\DOS; for example: delete the BAK files in C:\\WORK"},
        {"delete the directory",
         "Sorry, I understood \"delete a directory\", but not which one; name it with its path; for example: "
         "delete "
         "the directory C:\\WORK\\OLD"},
        {"format the disk",
         "Sorry, I understood \"format a diskette\", but not in which drive; for example: format the "
         "diskette in "
         "drive A"},
        {"format", "Sorry, I understood \"format\", but not which diskette drive; for example: format A:"},
        {"rename the directory C:\\WORK\\OLD",
         "Sorry, I understood \"rename\", but not which directory to which new name; for example: rename the "
         "directory C:\\WORK\\OLD to NEW"},
        {"rename C:\\WORK\\OLD",
         "Sorry, I understood \"rename\", but not which directory to which new name; for example: ren "
         "C:\\WORK\\OLD NEW"},
        {"make me a sandwich",
         "Sorry, I do not know what to do with \"make me a sandwich\"; ask, for example: list the text files "
         "in "
         "C:\\WORK"},
        {"hide",
         "Sorry, I understood \"hide\", but not which files; for example: hide the BAK files in C:\\WORK"},
        {"show all files larger than 100 bytes",
         "Sorry, I understood \"list files\", but files can be picked by their names only, not by size or "
         "date; for "
         "example: list the BAK files in C:\\WORK"},
        {"copy the files to A:",
         "Sorry, I do not know what to do with \"copy the files to A:\"; ask, for example: list the text "
         "files in "
         "C:\\WORK"},
        {"rename OLD to NE\"W",
         "Sorry, I understood the request, but the name NE\"W holds a character that no DOS name may hold; "
         "for "
         "example: list the text files in C:\\WORK"},
        {"what day is it a thousand thousand thousand thousand years from now",
         "Sorry, I understood a question about a date, but it lies more than 32,767 days from today; for "
         "example: "
         "what date is it 10 days from now"},
        {"hello",
         "Sorry, I do not know what to do with \"hello\"; ask, for example: list the text files in C:\\WORK"},
        {"what day is February 30",
         "Sorry, I understood a question about a date, but there is no day February 30, 1994; for example: "
         "what "
         "date is it 10 days from now"},
        {"list the files called TOO_LONG_A_NAME.TXT",
         "Sorry, I understood \"list TOO_LONG_A_NAME.TXT files\", but \"TOO_LONG_A_NAME.TXT\" is no DOS file "
         "name "
         "pattern (at most 14 characters, no blanks or + , / : ; < = > [ ] |); for example: list the BAK "
         "files in "
         "C:\\WORK"},
    });
}

// DOS keeps the tail in 128 bytes: one for the length, one for the closing carriage return, which
// leaves 126 characters.
TEST(Phrasings, TheCommandTailStaysWithinWhatDosPasses) {
    std::string request = "list";
    // Fourteen names of 12 characters are 168 characters before any separator, well over 126.
    // Their last letters run from A to N, so dropping repeated names could not shorten the list.
    for (int i = 0; i < 14; ++i) request += " ABCDEFGH.TX" + std::string(1, static_cast<char>('A' + i));
    Outcome o = understand_request(request);
    // The request is refused as a whole; a tail cut to fit would leave out files the user asked
    // for.
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(
        o.message,
        "Sorry, I understood the request, but its command line would be longer than the 126 characters DOS "
        "passes to a program; for example: ask for fewer patterns or a shorter path at a time");
}

}  // namespace
}  // namespace interpreter
