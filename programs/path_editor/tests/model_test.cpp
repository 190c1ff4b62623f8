// The PATH model as text: which lines are PATH statements, the directories read from
// them, the list operations, the statement built, and the new file composed from the
// old one (every other line kept byte for byte).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/path_editor/autoexec_text.h"
#include "programs/path_editor/path_list.h"

namespace path_editor {
namespace {

using Entries = std::vector<std::string>;

// Fills the entries directly instead of through the list operations, so modified stays false as in
// a fresh list. The move test relies on this to tell a move that changes nothing from a real one.
PathList list_of(const Entries& entries) {
    PathList list;
    list.entries = entries;
    return list;
}

// Drops the return value of read_path_statements, so a text without a PATH statement and one whose
// statement clears the path both give an empty result here. TellsWhetherTheFileHoldsOne checks
// that difference.
Entries read_entries(const std::string& text) {
    PathList list;
    read_path_statements(text, list);
    return list.entries;
}

// One text and the directories expected from it; the name is printed when the case fails. Both
// table-driven reading tests use it.
struct ReadCase {
    const char* name;
    std::string text;
    Entries entries;
};

TEST(PathStatementReading, EveryFormOfTheStatement) {
    // Directories come back in upper case, and an empty piece, as in "c:\dos;;c:\windows", gives
    // no entry. Blanks inside the list are not trimmed: "PATH = C:\DOS" gives " C:\DOS" and "C:\A
    // ;" gives "C:\A ". The entries of all statements go into one list in file order, with %PATH%
    // left out because the earlier entries are already there.
    const std::vector<ReadCase> cases = {
        {"trailing semicolon", "path c:\\dos;c:\\util;\r\n", {"C:\\DOS", "C:\\UTIL"}},
        {"last line without a line end", "path c:\\dos;c:\\util;", {"C:\\DOS", "C:\\UTIL"}},
        {"LF line end", "PATH=C:\\DOS\n", {"C:\\DOS"}},
        {"%PATH% skipped", "SET PATH=%PATH%;C:\\BIN\r\n", {"C:\\BIN"}},
        {"set path, lower case", "set path=c:\\dos;;c:\\windows\r\n", {"C:\\DOS", "C:\\WINDOWS"}},
        {"indented by blanks", "   PATH C:\\DOS\r\n", {"C:\\DOS"}},
        {"indented by a tab", "\tPATH C:\\DOS\r\n", {"C:\\DOS"}},
        {"blanks around =", "PATH = C:\\DOS\r\n", {" C:\\DOS"}},
        {"blank before a semicolon", "PATH C:\\A ;C:\\B\r\n", {"C:\\A ", "C:\\B"}},
        {"two statements merge",
         "PATH C:\\DOS\r\nECHO OFF\r\nSET PATH=%PATH%;C:\\UTIL;D:\\BIN\r\n",
         {"C:\\DOS", "C:\\UTIL", "D:\\BIN"}},
        {"PATH alone shows the path", "PATH\r\n", {}},
        {"clearing statement", "PATH ;\r\n", {}},
        {"other words", "REM PATH=C:\\X\r\nPATHFIND C:\\Y\r\nSET PATHS=C:\\Z\r\n", {}},
        {"after Ctrl-Z nothing is read", "PATH C:\\DOS\r\n\x1APATH C:\\LATE\r\n", {"C:\\DOS"}},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(read_entries(c.text), c.entries) << c.name;
}

// What COMMAND.COM runs as a PATH statement, and what it does not.
TEST(PathStatementReading, WhatCommandComRunsAsPath) {
    // The "@" may have blanks before and after it, and a tab separates words as a blank does.
    // "PATH =" with nothing after it only shows the path and so is no statement, whereas "SET
    // PATH=" is one, as the checks after the table show.
    const std::vector<ReadCase> cases = {
        {"quiet", "@PATH C:\\DOS\r\n", {"C:\\DOS"}},
        {"quiet and indented", "  @ path=c:\\dos;c:\\util\r\n", {"C:\\DOS", "C:\\UTIL"}},
        {"a tab after PATH", "PATH\tC:\\X\r\n", {"C:\\X"}},
        {"indented by tabs and blanks", " \t PATH C:\\DOS\r\n", {"C:\\DOS"}},
        {"a semicolon after PATH", "PATH;C:\\X\r\n", {"C:\\X"}},
        {"SET with a tab", "SET\tPATH=C:\\Y\r\n", {"C:\\Y"}},
        {"SET with blanks around the name", "set  path =C:\\Z\r\n", {"C:\\Z"}},
        {"quiet SET", "@SET PATH=%PATH%;C:\\BIN\r\n", {"C:\\BIN"}},
        {"PATH = alone shows the path", "PATH =\r\n", {}},
        {"SET PATH without = is refused", "SET PATH C:\\X\r\n", {}},
        {"a label", ":PATH C:\\X\r\n", {}},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(read_entries(c.text), c.entries) << c.name;
        // Comparing with the entries works only because no case here clears the path: such a
        // statement is one although it gives no entries. Those forms are therefore checked one by
        // one below.
        EXPECT_EQ(is_path_statement(c.text), !c.entries.empty()) << c.name;
    }
    EXPECT_TRUE(is_path_statement("PATH;\r\n"));
    EXPECT_TRUE(is_path_statement("\tpath ;\r\n"));
    EXPECT_TRUE(is_path_statement("SET PATH=\r\n"));
}

// A stray CR before the line end, or another control character, ends the entry it is in.
TEST(PathStatementReading, ControlCharactersEndAnEntry) {
    // The first CR ends C:\UTIL, so it does not become part of the directory name. In the next
    // check the CR stands right after a semicolon, and the empty piece it ends adds no entry.
    EXPECT_EQ(read_entries("PATH C:\\DOS;C:\\UTIL\r\r\n"), (Entries{"C:\\DOS", "C:\\UTIL"}));
    EXPECT_EQ(read_entries("PATH C:\\DOS;C:\\UTIL;\r\r\n"), (Entries{"C:\\DOS", "C:\\UTIL"}));
    // Only the rest of the piece is lost: JUNK is skipped up to the semicolon and reading goes on
    // with C:\B, where the tab cuts off the final C.
    EXPECT_EQ(read_entries("PATH C:\\A\x01JUNK;C:\\B\tC\n"), (Entries{"C:\\A", "C:\\B"}));
    const std::string old = "PATH C:\\DOS;C:\\UTIL\r\r\n";
    PathList list;
    read_path_statements(old, list);
    // The stray CR must not come back when the statement is written: the whole old line, both CRs
    // included, gives way to the statement and a single CR LF.
    EXPECT_EQ(compose(&old, build_statement(list), {}).autoexec, "PATH=C:\\DOS;C:\\UTIL\r\n");
}

// Thirty directories make a line of 445 characters, and also more entries than the nineteen that
// are shown. The names are in upper case already, so they compare equal to what is read.
TEST(PathStatementReading, ALineLongerThan254CharactersLosesNothing) {
    std::string line = "PATH=";
    Entries expected;
    for (int i = 0; i < 30; ++i) {
        const std::string dir = "C:\\DIRECTORY" + std::to_string(i);
        line += dir + ";";
        expected.push_back(dir);
    }
    // Guards the premise of the test: if the names were shortened, a line under the limit would
    // pass without proving anything.
    ASSERT_GT(line.size(), 254u);
    EXPECT_EQ(read_entries(line + "\r\n"), expected);
}

TEST(PathStatementReading, TellsWhetherTheFileHoldsOne) {
    PathList list;
    EXPECT_FALSE(read_path_statements("ECHO OFF\r\nPROMPT $P$G\r\n", list));
    // The result tells whether a statement was found, not whether it held directories: "PATH ;"
    // gives true and leaves the list empty. Reading is not an edit either, so modified must still
    // be false at the end.
    EXPECT_TRUE(read_path_statements("PATH ;\r\n", list));
    EXPECT_TRUE(read_path_statements("PATH;\r\n", list));
    EXPECT_TRUE(list.entries.empty());
    EXPECT_FALSE(list.modified);
}

// Places count from 1, and the target is the entry before which the moved one goes, counted before
// it is taken out. Moving 1 before 3 puts A in front of C, giving B A C; target 4, one past the
// end, makes it the last. A target equal to the source or one above it leaves the entry where it
// is and must not set modified.
TEST(PathEntryList, MovesWithThreeEntries) {
    struct MoveCase {
        int source, target;
        Entries after;
        bool modified;
    };
    const std::vector<MoveCase> cases = {
        {1, 1, {"A", "B", "C"}, false}, {1, 2, {"A", "B", "C"}, false}, {3, 4, {"A", "B", "C"}, false},
        {1, 3, {"B", "A", "C"}, true},  {1, 4, {"B", "C", "A"}, true},  {3, 1, {"C", "A", "B"}, true},
        {3, 2, {"A", "C", "B"}, true},  {2, 1, {"B", "A", "C"}, true},  {2, 4, {"A", "C", "B"}, true},
    };
    for (const MoveCase& c : cases) {
        PathList list = list_of({"A", "B", "C"});
        move_entry(list, c.source, c.target);
        EXPECT_EQ(list.entries, c.after) << c.source << " before " << c.target;
        EXPECT_EQ(list.modified, c.modified) << c.source << " before " << c.target;
    }
}

TEST(PathEntryList, InsertReplaceRemoveAndFind) {
    PathList list;
    // Inserting pushes the entry at that place down, so C:\A ends up before C:\B. Place 3 in a
    // list of two is one past the end and appends.
    insert_entry(list, "C:\\B", 1);
    insert_entry(list, "C:\\A", 1);
    insert_entry(list, "C:\\C", 3);
    EXPECT_EQ(list.entries, (Entries{"C:\\A", "C:\\B", "C:\\C"}));
    EXPECT_TRUE(list.modified);
    replace_entry(list, 2, "D:\\X");
    // The search ignores case and returns a place counted from 1, which leaves 0 free to mean not
    // found.
    EXPECT_EQ(find_entry(list, "d:\\x"), 2);
    EXPECT_EQ(find_entry(list, "C:\\B"), 0);
    remove_entry(list, 1);
    EXPECT_EQ(list.entries, (Entries{"D:\\X", "C:\\C"}));
    EXPECT_EQ(entry_letter(1), 'A');
    EXPECT_EQ(entry_letter(19), 'S');
}

TEST(PathEntryList, PiecesBeyondTheNineteenthAreKeptAtTheEnd) {
    Entries entries;
    for (int i = 1; i <= 21; ++i) entries.push_back("C:\\D" + std::to_string(i));
    PathList list = list_of(entries);
    // All 21 entries stay in the list; only the count of shown ones stops at nineteen, which
    // matches the last letter, S.
    EXPECT_EQ(shown_count(list), 19);
    EXPECT_TRUE(list_full(list));
    // Moving an entry to the free place puts it last of the shown list, before the
    // pieces that are not shown.
    move_entry(list, 1, 20);
    // C:\D1 was taken from the front, so C:\D2 to C:\D19 fill indexes 0 to 17 and it lands at
    // index 18. C:\D20 keeps index 19, still out of view.
    EXPECT_EQ(list.entries[18], "C:\\D1");
    EXPECT_EQ(list.entries[19], "C:\\D20");
    // Removing one brings the first piece that was not shown into view.
    remove_entry(list, 1);
    EXPECT_EQ(shown_count(list), 19);
    EXPECT_EQ(list.entries[18], "C:\\D20");
    // C:\D21 is at place 20, one beyond the shown entries: the search covers the whole list, and
    // so does the statement built below. Otherwise saving would lose the directories that are not
    // shown.
    EXPECT_EQ(find_entry(list, "C:\\D21"), 20);
    EXPECT_TRUE(build_statement(list).ends_with(";C:\\D19;C:\\D1;C:\\D20;C:\\D21")) << build_statement(list);
}

TEST(PathStatementBuilding, IsBuiltFromTheEntries) {
    EXPECT_EQ(build_statement(PathList{}), "PATH=");
    // Exactly one blank at the end of an entry is dropped. With two, as in the next check, one
    // remains, and a blank at the start of an entry is kept.
    EXPECT_EQ(build_statement(list_of({"C:\\A ", "C:\\B"})), "PATH=C:\\A;C:\\B");
    EXPECT_EQ(build_statement(list_of({"C:\\A  ", " C:\\B"})), "PATH=C:\\A ; C:\\B");
    EXPECT_EQ(intro_line("C:\\ORVALDOS"), "C:\\ORVALDOS\\$intro$.exe");
    // A root directory already ends in a backslash, so none is added.
    EXPECT_EQ(intro_line("D:\\"), "D:\\$intro$.exe");
}

// A DOS 6.22 start-up file: everything but its two PATH statements stays as it is.
const std::string kDos622 =
    "@ECHO OFF\r\n"
    "PROMPT $p$g\r\n"
    "LH C:\\DOS\\SMARTDRV.EXE /X\r\n"
    "path c:\\dos;c:\\windows;\r\n"
    "SET TEMP=C:\\TEMP  \r\n"
    "LOADHIGH C:\\MOUSE\\MOUSE.COM\r\n"
    "SET PATH=%PATH%;C:\\UTIL\r\n"
    "WIN\r\n";

TEST(AutoexecComposing, TheFirstStatementIsReplacedAndLaterOnesLeftOut) {
    PathList list;
    read_path_statements(kDos622, list);
    EXPECT_EQ(list.entries, (Entries{"C:\\DOS", "C:\\WINDOWS", "C:\\UTIL"}));
    // compose takes the statement as given and drops the later PATH lines, so the statement must
    // already hold their directories. C:\UTIL survives only because read_path_statements merged it
    // into the list first.
    const NewContents out = compose(&kDos622, build_statement(list), {});
    EXPECT_EQ(out.autoexec,
              "@ECHO OFF\r\n"
              "PROMPT $p$g\r\n"
              "LH C:\\DOS\\SMARTDRV.EXE /X\r\n"
              "PATH=C:\\DOS;C:\\WINDOWS;C:\\UTIL\r\n"
              "SET TEMP=C:\\TEMP  \r\n"
              "LOADHIGH C:\\MOUSE\\MOUSE.COM\r\n"
              "WIN\r\n");
}

TEST(AutoexecComposing, KeepsLineEndsAndWhatFollowsCtrlZ) {
    const std::string old = "echo off\nPATH C:\\DOS\n  rem  Mixed Case \n\x1A";
    // The kept lines retain their bare LF, but the new statement always ends with CR LF, even
    // where the line it replaces ended with LF.
    EXPECT_EQ(compose(&old, "PATH=C:\\DOS", {}).autoexec,
              "echo off\nPATH=C:\\DOS\r\n  rem  Mixed Case \n\x1A");
}

TEST(AutoexecComposing, AnIndentedStatementIsReplaced) {
    const std::string old = "ECHO OFF\r\n   PATH C:\\DOS\r\nCLS\r\n";
    // The indentation goes with the old line; the new statement starts in the first column.
    EXPECT_EQ(compose(&old, "PATH=C:\\DOS;C:\\X", {}).autoexec, "ECHO OFF\r\nPATH=C:\\DOS;C:\\X\r\nCLS\r\n");
}

TEST(AutoexecComposing, WithoutAStatementItGoesAfterTheLastLine) {
    struct Case {
        std::string old, expected;
    };
    // A last line without a line end is given one first, or the statement would be joined to it.
    // The statement goes before the first Ctrl-Z, because nothing after that is read, and every
    // Ctrl-Z is kept behind it. An empty file and a null pointer, meaning no file, both give the
    // statement alone.
    const std::vector<Case> cases = {
        {"ECHO OFF\r\nPROMPT $P$G\r\n", "ECHO OFF\r\nPROMPT $P$G\r\nPATH=C:\\X\r\n"},
        {"ECHO OFF\r\nprompt $p$g", "ECHO OFF\r\nprompt $p$g\r\nPATH=C:\\X\r\n"},
        {"ECHO OFF\r\n\x1A", "ECHO OFF\r\nPATH=C:\\X\r\n\x1A"},
        {"ECHO OFF\x1A\x1A", "ECHO OFF\r\nPATH=C:\\X\r\n\x1A\x1A"},
        {"", "PATH=C:\\X\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(compose(&c.old, "PATH=C:\\X", {}).autoexec, c.expected) << c.old;
    EXPECT_EQ(compose(nullptr, "PATH=C:\\X", {}).autoexec, "PATH=C:\\X\r\n");
}

TEST(AutoexecComposing, AQuietStatementStaysQuiet) {
    const std::string old = "ECHO OFF\r\n\t@PATH C:\\DOS\r\n";
    // The caller passes the statement without "@"; compose carries it over from the replaced line
    // but drops the tab before it.
    EXPECT_EQ(compose(&old, "PATH=C:\\X;C:\\DOS", {}).autoexec, "ECHO OFF\r\n@PATH=C:\\X;C:\\DOS\r\n");
}

// An edit before the first boot: the line that starts the introduction stays in the
// file, and the copy the introduction puts back is the new file without it.
TEST(AutoexecComposing, TheCopyKeepsInStepWithAnEdit) {
    const std::string old =
        "PATH C:\\ORVALDOS;C:\\DOS\r\nc:\\orvaldos\\$INTRO$.EXE\r\n" + std::string(kRemLine) + "\r\n";
    // With default extras an introduction line is kept as it is spelled, here in mixed case. The
    // two results differ by that line alone: the REM line stays in both.
    NewContents out = compose(&old, "PATH=C:\\ORVALDOS", {});
    EXPECT_TRUE(out.starts_intro);
    EXPECT_EQ(out.autoexec,
              "PATH=C:\\ORVALDOS\r\nc:\\orvaldos\\$INTRO$.EXE\r\n" + std::string(kRemLine) + "\r\n");
    EXPECT_EQ(out.second_copy, "PATH=C:\\ORVALDOS\r\n" + std::string(kRemLine) + "\r\n");
    InstallExtras without;
    // Clearing keep_intro_lines takes out only the line that starts the introduction. The REM line
    // stays, and starts_intro turns false because nothing in the new file starts it any more.
    without.keep_intro_lines = false;
    out = compose(&old, "PATH=C:\\ORVALDOS", without);
    EXPECT_FALSE(out.starts_intro);
    EXPECT_EQ(out.autoexec, "PATH=C:\\ORVALDOS\r\n" + std::string(kRemLine) + "\r\n");
    EXPECT_FALSE(compose(&kDos622, "PATH=C:\\X", {}).starts_intro);
}

TEST(AutoexecComposing, TheLongestStatementIsMeasured) {
    const std::string old = "@PATH C:\\DOS\r\n";
    // The "@" carried over from the old line counts, so a statement of 9 characters measures 10;
    // the line end does not count.
    EXPECT_EQ(compose(&old, "PATH=C:\\X", {}).longest_statement, 10u);  // "@PATH=C:\X"
    // The 5 characters of "PATH=" and 122 more make 127, exactly the limit. compose only reports
    // the length and still returns the text.
    EXPECT_EQ(compose(nullptr, "PATH=" + std::string(122, 'X'), {}).longest_statement, kCommandLineMax);
}

// A boot-menu file: each branch sets its own PATH.
const std::string kBootMenu =
    "@ECHO OFF\r\n"
    "GOTO %CONFIG%\r\n"
    ":WIN\r\n"
    "PATH C:\\WINDOWS;C:\\DOS\r\n"
    "GOTO END\r\n"
    ":GAMES\r\n"
    "  path=c:\\games\r\n"
    ":: no PATH of its own\r\n"
    ":PLAIN\r\n"
    "PATH;\r\n"
    ":END\r\n"
    "SET TEMP=C:\\TEMP";

TEST(AutoexecBranches, StatementsInSeveralSectionsMakeABootMenu) {
    EXPECT_TRUE(has_branches(kBootMenu));
    // A label begins a new section, so the statements before and after :X count as two branches. A
    // "::" remark is no label, and in the last check both statements lie between the same two
    // labels, so neither text has branches.
    EXPECT_TRUE(has_branches("PATH C:\\DOS\r\nGOTO X\r\n:X\r\nSET PATH=%PATH%;C:\\BIN\r\n"));
    EXPECT_FALSE(has_branches(kDos622));
    EXPECT_FALSE(has_branches("PATH C:\\DOS\r\n:: a remark\r\nSET PATH=%PATH%;C:\\BIN\r\n"));
    EXPECT_FALSE(has_branches(":START\r\nPATH C:\\DOS\r\nPATH %PATH%;C:\\X\r\n:END\r\n"));
}

TEST(AutoexecBranches, InstallAddsTheDirectoryToEveryBranch) {
    const InstallExtras extras{true, "C:\\ORVALDOS\\$intro$.exe"};
    // Unlike compose, this edits each statement in place: indentation, case and the form of the
    // old line stay, as in "  path=C:\ORVALDOS;c:\games", and no statement is merged or left out.
    // A clearing "PATH;" becomes a statement with the directory alone. The last line gets a line
    // end because the introduction and REM lines follow it.
    NewContents out = compose_branches(kBootMenu, "C:\\ORVALDOS", extras);
    EXPECT_TRUE(out.changed);
    const std::string expected_start =
        "@ECHO OFF\r\n"
        "GOTO %CONFIG%\r\n"
        ":WIN\r\n"
        "PATH C:\\ORVALDOS;C:\\WINDOWS;C:\\DOS\r\n"
        "GOTO END\r\n"
        ":GAMES\r\n"
        "  path=C:\\ORVALDOS;c:\\games\r\n"
        ":: no PATH of its own\r\n"
        ":PLAIN\r\n"
        "PATH C:\\ORVALDOS\r\n"
        ":END\r\n"
        "SET TEMP=C:\\TEMP\r\n";
    EXPECT_EQ(out.autoexec,
              expected_start + "C:\\ORVALDOS\\$intro$.exe\r\n" + std::string(kRemLine) + "\r\n");
    EXPECT_EQ(out.second_copy, expected_start + std::string(kRemLine) + "\r\n");
    EXPECT_EQ(out.longest_statement, std::string("PATH C:\\ORVALDOS;C:\\WINDOWS;C:\\DOS").size());
    // Every branch names it: nothing to change.
    EXPECT_FALSE(compose_branches(out.second_copy, "c:\\orvaldos", extras).changed);
}

TEST(AutoexecComposing, InstallExtras) {
    const InstallExtras extras{true, "C:\\ORVALDOS\\$intro$.exe"};
    const std::string with_statement = "ECHO OFF\r\nPATH C:\\DOS\r\nPATH %PATH%;C:\\BIN\r\nCLS\r\n";
    // Where the file had a statement, the introduction and REM lines follow it directly instead of
    // going to the end, and the second PATH line is still dropped. The copy lacks only the
    // introduction line.
    NewContents out = compose(&with_statement, "PATH=C:\\ORVALDOS;C:\\DOS;C:\\BIN", extras);
    EXPECT_EQ(out.autoexec,
              "ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS;C:\\BIN\r\nC:\\ORVALDOS\\$intro$.exe\r\n"
              "REM    Orvale DOS has been added to your path\r\nCLS\r\n");
    EXPECT_EQ(out.second_copy,
              "ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS;C:\\BIN\r\nREM    Orvale DOS has been added to your "
              "path\r\nCLS\r\n");

    const std::string without = "ECHO OFF";
    // With no statement in the old file the REM line is left out, and the introduction line
    // follows the added statement at the end. The same holds below when there is no file at all.
    out = compose(&without, "PATH=C:\\ORVALDOS", extras);
    EXPECT_EQ(out.autoexec, "ECHO OFF\r\nPATH=C:\\ORVALDOS\r\nC:\\ORVALDOS\\$intro$.exe\r\n");
    EXPECT_EQ(out.second_copy, "ECHO OFF\r\nPATH=C:\\ORVALDOS\r\n");

    out = compose(nullptr, "PATH=C:\\ORVALDOS", extras);
    EXPECT_EQ(out.autoexec, "PATH=C:\\ORVALDOS\r\nC:\\ORVALDOS\\$intro$.exe\r\n");
    EXPECT_EQ(out.second_copy, "PATH=C:\\ORVALDOS\r\n");
}

}  // namespace
}  // namespace path_editor
