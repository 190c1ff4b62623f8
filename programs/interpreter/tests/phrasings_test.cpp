// The parser alone, without a machine: every phrasing of phrasings.h to its executor
// and command tail; the requests that are refused, each with its sentence.
#include <gtest/gtest.h>

#include "programs/interpreter/interpret.h"
#include "programs/interpreter/tests/lexicon_fixture.h"
#include "programs/interpreter/tests/phrasings.h"

namespace interpreter {
namespace {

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

void expect_phrasings(const std::vector<testing::Phrasing>& table) {
    for (const testing::Phrasing& p : table) {
        Outcome o = understand_request(p.request);
        EXPECT_TRUE(o.ok) << p.request << "\n  refused: " << o.message;
        EXPECT_EQ(o.program, p.program) << p.request;
        EXPECT_EQ(o.tail, p.tail) << p.request;
    }
}

TEST(Phrasings, DeleteFiles) { expect_phrasings(testing::kDeleteFiles); }

TEST(Phrasings, ListAndFindFiles) { expect_phrasings(testing::kListAndFindFiles); }

TEST(Phrasings, HideAndUnhideFiles) { expect_phrasings(testing::kHideAndUnhideFiles); }

TEST(Phrasings, DeleteATree) { expect_phrasings(testing::kDeleteATree); }

TEST(Phrasings, MakeGoRenameSummarise) { expect_phrasings(testing::kMakeGoRenameSummarise); }

TEST(Phrasings, FreeSpace) { expect_phrasings(testing::kFreeSpace); }

TEST(Phrasings, Dates) { expect_phrasings(testing::kDates); }

TEST(Phrasings, TimeVersionMemoryDirectory) { expect_phrasings(testing::kTimeVersionMemoryDirectory); }

TEST(Phrasings, FormatViewReboot) { expect_phrasings(testing::kFormatViewReboot); }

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
        {"hide", "Sorry, I understood \"hide\", but not which files; for example: hide the BAK files in C:\\WORK"},
        {"show all files larger than 100 bytes",
         "Sorry, I understood \"list files\", but files can be picked by their names only, not by size or date; for "
         "example: list the text files in C:\\WORK"},
        {"copy the files to A:",
         "Sorry, I do not know what to do with \"copy the files to A:\"; ask, for example: list the text files in "
         "C:\\WORK"},
        {"rename OLD to NE\"W",
         "Sorry, I understood the request, but the name NE\"W holds a character that no DOS name may hold; for "
         "example: list the text files in C:\\WORK"},
        {"what day is it a thousand thousand thousand thousand years from now",
         "Sorry, I understood a question about a date, but it lies more than 32,767 days from today; for example: "
         "what date is it 10 days from now"},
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
