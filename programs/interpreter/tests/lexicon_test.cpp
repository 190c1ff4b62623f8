// The lexicon file format: entries, continued lines, comments and the errors that name
// the line; and the longest-phrase match with filler words between the words.
#include <gtest/gtest.h>

#include "programs/interpreter/interpret.h"
#include "programs/interpreter/lexicon.h"
#include "programs/interpreter/tests/lexicon_fixture.h"
#include "programs/interpreter/words.h"

namespace interpreter {
namespace {

// shipped_lexicon() loads inside a static initialiser, so a file that fails to load is reported in
// whichever test asks for it first. The bound here also catches a file that parses but holds next
// to nothing.
TEST(Lexicon, TheShippedFileLoads) { EXPECT_GT(testing::shipped_lexicon().size(), 100u); }

TEST(Lexicon, EntriesCommentsAndContinuedLines) {
    Lexicon lex;
    std::string error;
    ASSERT_TRUE(
        lex.load("; a comment\n"
                 "filler = the, please   ; trailing comment\n"
                 "verb GO = go, change directory to,\n"
                 "          switch to\n"
                 "\n"
                 "kind *.TXT+*.DOC = Text\n",
                 error))
        << error;
    std::vector<std::string> words = request_words("please change the directory to WORK");
    EXPECT_TRUE(lex.is_filler(words[0]));
    Match m = lex.match(words, 1);
    ASSERT_NE(m.sense, nullptr);
    EXPECT_EQ(m.sense->cls, "verb");
    EXPECT_EQ(m.sense->meaning, "GO");
    EXPECT_EQ(m.end, 5u);  // "change the directory to": the filler inside is taken along
    words = request_words("SWITCH TO text");
    // "switch to" stands on the continued row of the GO entry, so this match shows that the comma
    // carried the entry over the line end.
    EXPECT_EQ(lex.match(words, 0).end, 2u);
    ASSERT_NE(lex.match(words, 2).sense, nullptr);
    EXPECT_EQ(lex.match(words, 2).sense->meaning, "*.TXT+*.DOC");
    // TO occurs only inside phrases; a match has to start at a phrase's first word.
    EXPECT_EQ(lex.match(words, 1).sense, nullptr);
}

TEST(Lexicon, MalformedLinesAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"verb GO go\n", "line 1: no '=' between the class and the phrases"},
        {"\nnoun X = x\n", "line 2: unknown class 'noun'"},
        {"verb = go\n", "line 1: class 'verb' takes one meaning before '='"},
        {"filler THE = the\n", "line 1: class 'filler' takes no meaning"},
        {"verb GO = go,\n\nverb X = y\n", "line 2: the entry above ends with a comma but does not go on"},
        {"verb GO = go,,went\n", "line 1: an empty phrase"},
        {"verb GO = go\nverb RUN = Go\n", "line 2: the phrase 'GO' is given twice"},
        {"verb GO = go,", "line 1: the last entry ends with a comma"},
    };
    for (const Case& c : cases) {
        Lexicon lex;
        std::string error;
        EXPECT_FALSE(lex.load(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Stops, commas, quotes and a final 'S go, but characters that carry meaning in a path or wildcard
// stay: "C:\WORK." loses its stop, while "..", "*.*" and the "?" of "*.BA?" are kept. A comma also
// separates, so "A,C" gives two words.
TEST(Words, PunctuationAroundWordsGoes) {
    EXPECT_EQ(request_words("What's the date, today?"),
              (std::vector<std::string>{"WHAT", "THE", "DATE", "TODAY"}));
    EXPECT_EQ(request_words("in C:\\WORK."), (std::vector<std::string>{"IN", "C:\\WORK"}));
    EXPECT_EQ(request_words("go to .. please!"), (std::vector<std::string>{"GO", "TO", "..", "PLEASE"}));
    EXPECT_EQ(request_words("list *.* and *.BA?"), (std::vector<std::string>{"LIST", "*.*", "AND", "*.BA?"}));
    EXPECT_EQ(request_words("drives A,C and \"D\""),
              (std::vector<std::string>{"DRIVES", "A", "C", "AND", "D"}));
}

TEST(ScreenRows, SentencesBreakAtBlanksWithinSeventyNineColumns) {
    struct Case {
        const char* text;
        const char* rows;
    } cases[] = {
        {"short", "short\r\n"},
        {"", "\r\n"},
        {"one\r\ntwo", "one\r\ntwo\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(screen_rows(c.text), c.rows) << c.text;
    // Eight words of nine letters and their seven blanks fill exactly 79 columns.
    std::string row;
    for (int i = 0; i < 8; ++i) row += std::string(i ? " " : "") + "abcdefghi";
    EXPECT_EQ(screen_rows(row + " end"), row + "\r\nend\r\n");
    // One more letter makes 80 columns, so the eighth word moves down. The seven words left take 7
    // * 9 + 6 = 69 columns, and the blank at the break is dropped.
    EXPECT_EQ(screen_rows(row + "x end"), row.substr(0, 69) + "\r\nabcdefghix end\r\n");
    // A word longer than a row stays whole.
    const std::string long_word(90, 'x');
    EXPECT_EQ(screen_rows("a " + long_word + " b"), "a\r\n" + long_word + "\r\nb\r\n");
}

}  // namespace
}  // namespace interpreter
