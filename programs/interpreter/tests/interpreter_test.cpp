// $.EXE on a machine: a request in English, the executor it starts and what the user
// sees at the end; refusals that leave the disk alone; HISTORY.DTA kept to the last 11
// requests and never lost on a disk error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/interpreter/tests/phrasings.h"
#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

// Runs whole requests on a simulated DOS machine and checks the programs started, their command
// tails, the screen rows, the exit code and the disk afterwards. The base fixture hands a request
// straight to the interpreter; one derived fixture drives tables of phrasings through it, the
// other types the request into the editor first. GoogleTest builds a new fixture, and so a new
// machine, for each test. Loops inside one test share that machine, so they put back what an
// earlier round may have changed.
const std::string kInterpreter = "C:\\ORVALDOS\\$.EXE";

// Installs the programs before anything else, then makes C:\WORK the current directory, which is
// what "here" in a request resolves to.
class Interpreter : public ::testing::Test {
protected:
    Interpreter() {
        m.install();
        m.make_dir("C:\\WORK");
        m.set_current("C:\\WORK");
    }
    // The request as CMDLINE.EXE passes it: the words, then "!".
    harness::Result ask(const std::string& request, std::string_view keys = "") {
        // The blank before the request and the " !" after it matter: the interpreter splits its
        // tail at blanks and drops a last word "!". `keys` are the answers typed to whatever
        // program runs next.
        return m.run(kInterpreter + " " + request + " !", keys);
    }
    // A file that is not there reads as "(missing)", so a comparison fails with a readable text
    // instead of an access to an empty optional.
    std::string history() { return m.read_file("C:\\ORVALDOS\\HISTORY.DTA").value_or("(missing)"); }
    // What the interpreter wrote, its rows joined again into the one sentence.
    static std::string sentence(const harness::Result& r) {
        // Undoes screen_rows(): "the directory or", CR LF, "the drive", CR LF becomes "the
        // directory or the drive". This works because rows are broken only at blanks, so one blank
        // per inner row end restores the text.
        std::string text = r.stdout_text;
        EXPECT_TRUE(text.ends_with("\r\n"));
        // Checked again because EXPECT_TRUE does not stop the function, and with fewer than two
        // characters the subtraction would wrap around.
        if (text.ends_with("\r\n")) text.resize(text.size() - 2);
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
        return text;
    }
    harness::Machine m;
};

// Every phrasing of the table, through the report's record of started programs: $.EXE
// first with the words and "!", then the executor in its place with its command tail.
// No keys are typed, so every executor stops at its first question.
class StartedPrograms : public Interpreter {
protected:
    // Runs after the base constructor, so the machine is installed and C:\WORK exists. OLD and
    // OLDSTUFF get a file while C:\EMPTY stays empty, which gives the interpreter's has_entries
    // callback both answers to find.
    StartedPrograms() {
        m.add_drive('D');
        for (const char* d : {"C:\\WORK\\OLD", "C:\\WORK\\DRAFTS", "C:\\DOS", "C:\\GAMES", "C:\\EMPTY",
                              "C:\\OLDSTUFF", "C:\\TEMP"})
            m.make_dir(d);
        m.write_file("C:\\WORK\\OLD\\A.TXT", "a");
        m.write_file("C:\\OLDSTUFF\\B.TXT", "b");
    }
    void expect_started(const std::vector<interpreter::testing::Phrasing>& table) {
        for (const auto& p : table) {
            SCOPED_TRACE(p.request);
            // A "go to" request can move the current directory and create C:\WORK\NEW. Both are
            // put back before each row, so that a row which creates the directory does not find it
            // made by an earlier one.
            m.set_current("C:\\WORK");
            std::filesystem::remove_all(m.host_path("C:\\WORK\\NEW"));
            auto r = ask(p.request);
            // Guards the indexing of programs[1] below. A failure returns from this helper, so the
            // remaining rows of the table are not run.
            ASSERT_GE(r.programs.size(), 2u) << p.request << "\n" << r.stdout_text;
            EXPECT_EQ(r.programs[0].path, kInterpreter);
            EXPECT_EQ(r.programs[0].tail, " " + std::string(p.request) + " !");
            EXPECT_EQ(r.programs[0].how, "first");
            EXPECT_EQ(r.programs[1].path, "C:\\ORVALDOS\\" + std::string(p.program)) << p.request;
            EXPECT_EQ(r.programs[1].tail, p.tail) << p.request;
            // "in-place" is the trace of dos::exec_replace: the executor takes the interpreter's
            // place and does not run as its child.
            EXPECT_EQ(r.programs[1].how, "in-place") << p.request;
        }
    }
};

// One test per table gives each group of phrasings a machine of its own, and a failure names the
// group; SCOPED_TRACE then names the request.
TEST_F(StartedPrograms, DeleteFiles) { expect_started(interpreter::testing::kDeleteFiles); }
TEST_F(StartedPrograms, ListAndFindFiles) { expect_started(interpreter::testing::kListAndFindFiles); }
TEST_F(StartedPrograms, HideAndUnhideFiles) { expect_started(interpreter::testing::kHideAndUnhideFiles); }
TEST_F(StartedPrograms, DeleteATree) { expect_started(interpreter::testing::kDeleteATree); }
TEST_F(StartedPrograms, MakeGoRenameSummarise) {
    expect_started(interpreter::testing::kMakeGoRenameSummarise);
}
TEST_F(StartedPrograms, FreeSpace) { expect_started(interpreter::testing::kFreeSpace); }
TEST_F(StartedPrograms, Dates) { expect_started(interpreter::testing::kDates); }
TEST_F(StartedPrograms, TimeVersionMemoryDirectory) {
    expect_started(interpreter::testing::kTimeVersionMemoryDirectory);
}
TEST_F(StartedPrograms, FormatViewReboot) { expect_started(interpreter::testing::kFormatViewReboot); }
TEST_F(StartedPrograms, EverydayRequests) { expect_started(interpreter::testing::kEverydayRequests); }
TEST_F(StartedPrograms, HolidaysAndSpans) { expect_started(interpreter::testing::kHolidaysAndSpans); }
// The paths as DOS itself resolves them on the machine, the same as the table says.
TEST_F(StartedPrograms, ResolvedPaths) { expect_started(interpreter::testing::kResolvedPaths); }
TEST_F(StartedPrograms, DosCommands) { expect_started(interpreter::testing::kDosCommands); }

// Nothing starts and nothing on the disk changes: one sentence, exit code 0 for an
// answer and 1 for a refusal.
TEST_F(StartedPrograms, RequestsThatMustStartNothing) {
    // Gives a wrongly started delete something to take. The files must be there before the
    // snapshot, or they would count as changes themselves.
    m.write_file("C:\\WORK\\A.BAK", "a");
    m.write_file("C:\\WORK\\B.DOC", "b");
    m.write_file("C:\\TEMP\\C.TMP", "c");
    // The entries are paths from the root of the drive, so the comparison is about which files and
    // directories are there.
    const std::vector<std::string> before = m.tree('C');
    for (const auto& c : interpreter::testing::kStartNothing) {
        m.set_current("C:\\WORK");
        auto r = ask(c.request);
        // The one program is the interpreter itself; a second entry would be an executor.
        EXPECT_EQ(r.programs.size(), 1u)
            << c.request << " -> " << r.programs.back().path << r.programs.back().tail;
        // An answer sets Outcome::help, for which the interpreter returns 0; a refusal goes
        // through fail(), which exits with 1.
        EXPECT_EQ(r.exit_code, c.answered ? 0 : 1) << c.request << "\n" << r.stdout_text;
        EXPECT_FALSE(r.stdout_text.empty()) << c.request;
    }
    std::vector<std::string> after = m.tree('C');
    // The interpreter records a request before it tries to understand it, so even a refused one
    // writes the history. That one expected change is taken out before the comparison.
    std::erase(after, "ORVALDOS\\HISTORY.DTA");
    EXPECT_EQ(after, before);
}

// From the editor's keys to the executor's last screen: CMDLINE.EXE, then $.EXE in its
// place with the words and "!", then the executor in the interpreter's place.
class FromTheEditor : public Interpreter {
protected:
    // Quoted text is typed as it stands and names in angle brackets are single keys. With "Y N" as
    // `keys_after`, the editor takes the keys up to <Enter> and the executor reads Y and N as its
    // answers.
    harness::Result type(const std::string& request, const std::string& keys_after = "") {
        return m.run("C:\\ORVALDOS\\CMDLINE.EXE", "\"" + request + "\" <Enter> " + keys_after);
    }
    // Checks the whole chain of three programs, and exactly three. When the count is wrong the
    // helper returns early, but the calling test still goes on to its own checks.
    static void expect_road(const harness::Result& r, const std::string& request, const std::string& executor,
                            const std::string& tail) {
        ASSERT_EQ(r.programs.size(), 3u) << request;
        EXPECT_EQ(r.programs[0].path, "C:\\ORVALDOS\\CMDLINE.EXE");
        EXPECT_EQ(r.programs[1].path, kInterpreter);
        EXPECT_EQ(r.programs[1].tail, " " + request + " !");
        EXPECT_EQ(r.programs[1].how, "in-place");
        EXPECT_EQ(r.programs[2].path, "C:\\ORVALDOS\\" + executor);
        EXPECT_EQ(r.programs[2].tail, tail);
        EXPECT_EQ(r.programs[2].how, "in-place");
    }
};

TEST_F(FromTheEditor, DeleteTheBakFilesInWork) {
    // The sizes make the totals tell the files apart: 1,000 + 24 = 1,024 bytes found, and 1,000
    // deleted when Y answers for A.BAK and N for B.BAK. C.TXT must not be counted at all.
    m.write_file("C:\\WORK\\A.BAK", std::string(1000, 'a'));
    m.write_file("C:\\WORK\\B.BAK", std::string(24, 'b'));
    m.write_file("C:\\WORK\\C.TXT", "keep");
    auto r = type("delete the BAK files in C:\\WORK", "Y N");
    expect_road(r, "delete the BAK files in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Deleting *.BAK files");
    EXPECT_EQ(r.row(2), " in and below C:\\WORK");
    EXPECT_EQ(r.row(6), "Found: 2 matching files, totaling 1,024 bytes.");
    EXPECT_EQ(r.row(7), "Of these, 1 was deleted for a total of 1,000 bytes deleted.");
    EXPECT_FALSE(m.exists("C:\\WORK\\A.BAK"));
    EXPECT_TRUE(m.exists("C:\\WORK\\B.BAK"));
    // The request stands in the history once, although it passed through both the editor and the
    // interpreter.
    EXPECT_EQ(history(), "delete the BAK files in C:\\WORK\r\n");
}

TEST_F(FromTheEditor, HowMuchSpaceIsFreeOnDriveC) {
    // The figures in the row below follow from 2,048 bytes a cluster: 1,000 free clusters make
    // 2,048,000 bytes and 32,000 in all make 65,536,000.
    m.set("drive C", "total_clusters", "32000");
    m.set("drive C", "free_clusters", "1000");
    auto r = type("how much space is free on drive C");
    expect_road(r, "how much space is free on drive C", "DISKFREE.EXE", " [C");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Drive C: has   2,048,000 bytes free (out of  65,536,000 total bytes).");
}

TEST_F(FromTheEditor, WhatDateIsItTenDaysFromNow) {
    auto r = type("what date is it 10 days from now");
    expect_road(r, "what date is it 10 days from now", "DATECALC.EXE", " 10 6 $");
    EXPECT_EQ(r.exit_code, 0);
    // The machine's clock stands at June 15, 1994, a Wednesday; ten days later is Saturday, June
    // 25. The expected text depends on that fixed date.
    EXPECT_EQ(r.row(1), "Saturday will be 10 days from today, June 25, 1994.");
}

TEST_F(FromTheEditor, GoToANewDirectoryCreatingIt) {
    auto r = type("go to C:\\WORK\\NEW, creating it");
    // The comma typed right after the path must not become part of the directory name: the
    // interpreter's tail still has it, the executor's does not.
    expect_road(r, "go to C:\\WORK\\NEW, creating it", "$KIPMAR$.EXE", " C:\\WORK\\NEW * $");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Move successful.  You are now in C:\\WORK\\NEW.");
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK\\NEW");
}

TEST_F(FromTheEditor, ARefusedRequestComesBackWithPgUp) {
    m.write_file("C:\\WORK\\A.BAK", "a");
    auto r = type("delete the BAK files");
    // Two programs, the editor and the interpreter: the refusal ends the chain before an executor
    // starts.
    ASSERT_EQ(r.programs.size(), 2u);
    EXPECT_EQ(r.exit_code, 1);
    // The sentence breaks at a blank on the 80-column screen.
    EXPECT_EQ(r.row(1), "Sorry, I understood \"delete *.BAK files\", but not where; name the directory or");
    // The first row holds 78 characters; " the" would make it 82, beyond the 79 that screen_rows()
    // allows, so "the" opens the second row.
    EXPECT_EQ(r.row(2), "the drive; for example: delete the BAK files in C:\\WORK");
    EXPECT_TRUE(m.exists("C:\\WORK\\A.BAK"));
    // The request waits in the history; PgUp calls it back, End and a few words mend it.
    r = m.run("C:\\ORVALDOS\\CMDLINE.EXE", "<PgUp> <End> <Space> \"here\" <Enter> Y");
    // "here" supplies the place that was missing, and it resolves to C:\WORK because the fixture
    // made that the current directory.
    expect_road(r, "delete the BAK files here", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D");
    EXPECT_FALSE(m.exists("C:\\WORK\\A.BAK"));
    // The mended request is added after the refused one and does not replace it.
    EXPECT_EQ(history(), "delete the BAK files\r\ndelete the BAK files here\r\n");
}

TEST_F(Interpreter, DeletesTheBakFilesInWork) {
    m.write_file("C:\\WORK\\A.BAK", std::string(1000, 'a'));
    m.write_file("C:\\WORK\\B.BAK", std::string(24, 'b'));
    m.write_file("C:\\WORK\\C.TXT", "keep");
    // Lies below C:\WORK, so the run also shows that a delete "in" a directory reaches its
    // subdirectories.
    m.write_file("C:\\WORK\\SUB\\D.BAK", std::string(2000, 'd'));
    // The answers go to A.BAK, B.BAK and SUB\D.BAK in that order, so 1,000 + 2,000 = 3,000 bytes
    // are deleted and the 24 of B.BAK stay. "Please" in front must not change what is understood.
    auto r = ask("Please delete the BAK files in C:\\WORK", "Y N Y");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Deleting *.BAK files");
    EXPECT_EQ(r.row(2), " in and below C:\\WORK");
    EXPECT_EQ(r.row(8), "Of these, 2 were deleted for a total of 3,000 bytes deleted.");
    EXPECT_FALSE(m.exists("C:\\WORK\\A.BAK"));
    EXPECT_TRUE(m.exists("C:\\WORK\\B.BAK"));
    EXPECT_TRUE(m.exists("C:\\WORK\\C.TXT"));
    EXPECT_FALSE(m.exists("C:\\WORK\\SUB\\D.BAK"));
}

TEST_F(Interpreter, FreeSpaceOnDriveC) {
    m.set("drive C", "total_clusters", "32000");
    m.set("drive C", "free_clusters", "1000");
    // The question mark sticks to the drive letter as typed; the drive must be recognized all the
    // same.
    auto r = ask("how much space is free on drive C?");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Drive C: has   2,048,000 bytes free (out of  65,536,000 total bytes).");
}

TEST_F(Interpreter, TheDateTenDaysFromNow) {
    auto r = ask("what date is it 10 days from now");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Saturday will be 10 days from today, June 25, 1994.");
}

TEST_F(Interpreter, GoesToANewDirectoryCreatingIt) {
    auto r = ask("go to C:\\WORK\\NEW, creating it");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Move successful.  You are now in C:\\WORK\\NEW.");
    EXPECT_TRUE(m.exists("C:\\WORK\\NEW"));
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK\\NEW");

    // The same request once the directory is there simply goes there.
    m.set_current("C:\\");
    // Starts from the root, so that ending up in C:\WORK\NEW is a real move and not where the
    // first request left off.
    r = ask("go to C:\\WORK\\NEW, creating it");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Move successful.  You are now in C:\\WORK\\NEW.");
}

TEST_F(Interpreter, AnExecutorsOwnMessageForAPlaceThatIsNotThere) {
    auto r = ask("list the text files in C:\\NOWHERE");
    // The executor has taken the interpreter's place, so its message and its exit code are what
    // the run ends with.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.row(1), "Sorry!  C:\\NOWHERE does not exist!");
}

TEST_F(Interpreter, UnclearAndDangerousRequestsChangeNothing) {
    m.write_file("C:\\WORK\\A.BAK", "a");
    // Makes C:\WORK\OLD a real directory with a file in it, so that "delete C:\WORK\OLD" can mean
    // either the directory or its contents.
    m.write_file("C:\\WORK\\OLD\\B.TXT", "b");
    // Pairs a request with the complete sentence expected, without row breaks, since sentence()
    // joins the rows before the comparison.
    struct Case {
        const char* request;
        const char* sentence;
    } cases[] = {
        {"delete the BAK files",
         "Sorry, I understood \"delete *.BAK files\", but not where; name the directory or the drive; for "
         "example: "
         "delete the BAK files in C:\\WORK"},
        {"delete everything",
         "Sorry, I understood \"delete files\", but not where; name the directory or the drive; for example: "
         "delete "
         "the BAK files in C:\\WORK"},
        {"delete C:\\WORK\\OLD",
         "Sorry, I understood \"delete C:\\WORK\\OLD\", but not whether you mean the directory or the files "
         "in it; "
         "for example: delete the directory C:\\WORK\\OLD, or: delete the BAK files in C:\\WORK\\OLD"},
        {"format the disk",
         "Sorry, I understood \"format a diskette\", but not in which drive; for example: format the "
         "diskette in "
         "drive A"},
        {"blah blah",
         "Sorry, I do not know what to do with \"blah blah\"; ask, for example: list the text files in "
         "C:\\WORK"},
    };
    const std::vector<std::string> before = m.tree('C');
    for (const Case& c : cases) {
        auto r = ask(c.request);
        EXPECT_EQ(r.exit_code, 1) << c.request;
        EXPECT_EQ(r.outcome, "exited") << c.request;
        EXPECT_EQ(sentence(r), c.sentence) << c.request;
        EXPECT_EQ(r.programs.size(), 1u) << c.request;  // nothing started
    }
    std::vector<std::string> after = m.tree('C');
    // Each request of the loop was recorded in the history, refused or not; no other difference is
    // accepted.
    std::erase(after, "ORVALDOS\\HISTORY.DTA");
    EXPECT_EQ(after, before);
}

TEST_F(Interpreter, GoingUpFromTheRootIsToldItIsThere) {
    m.set_current("C:\\");
    auto r = ask("cd ..");
    // Exit code 0 with one program: the sentence counts as the answer to the request, not as a
    // refusal.
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.programs.size(), 1u);
    EXPECT_EQ(sentence(r), "You are already in the root directory C:\\; there is no directory above it.");
}

TEST_F(Interpreter, AHiddenFileListingSaysSoFirstAndMarksThem) {
    // 0x22 is the DOS archive bit 0x20 plus the hidden bit 0x02, which the listing shows further
    // down as "[H  A]".
    m.write_file("C:\\WORK\\SECRET.TXT", "s", 0x22);
    m.write_file("C:\\WORK\\OPEN.TXT", "o");
    auto r = ask("show hidden files in c:\\work");
    ASSERT_EQ(r.programs.size(), 2u);
    // The tail asks for plain *.* and carries nothing about hidden files, which is why the note in
    // row 1 has to explain how to tell them apart.
    EXPECT_EQ(r.programs[1].tail, " *C:\\WORK +S*.*");
    EXPECT_EQ(r.row(1), "All matching files are listed; the hidden ones are marked H in the last column.");
    // The note is written before the executor starts, so the executor's own output begins one row
    // lower.
    EXPECT_EQ(r.row(2), "Listing all files");
    const std::string screen = r.text();
    EXPECT_NE(screen.find("SECRET.TXT"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[H  A]"), std::string::npos) << screen;
}

TEST_F(Interpreter, ControlCharactersAreNeverWrittenRaw) {
    // A hex escape runs on as long as hex digits follow. Here '[' and the blank end the two
    // escapes; a letter from a to f in their place would be swallowed.
    auto r = ask("delete the \x1b[2J\x07 files in C:\\WORK");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.stdout_text.find('\x07'), std::string::npos);
    // Control characters appear in caret notation, the code plus 0x40: 0x1B becomes "^[" and 0x07
    // becomes "^G". The "[2J" that was typed follows unchanged, hence the two brackets.
    EXPECT_NE(r.stdout_text.find("^[[2J^G"), std::string::npos) << r.stdout_text;
}

TEST_F(Interpreter, NoWordsStartTheEditorAgain) {
    // With the marker alone or with no tail at all, the interpreter is left with an empty list of
    // words. ask() is not used because it would put a request and blanks in between.
    for (const char* tail : {" !", ""}) {
        SCOPED_TRACE(tail);
        auto r = m.run(kInterpreter + tail, "<Esc>");
        ASSERT_EQ(r.programs.size(), 2u) << tail;
        EXPECT_EQ(r.programs[1].path, "C:\\ORVALDOS\\CMDLINE.EXE");
        EXPECT_EQ(r.programs[1].tail, "");
        EXPECT_EQ(r.programs[1].how, "in-place");
        ASSERT_FALSE(r.frames.empty());
        EXPECT_NE(r.frames[0].row(5).find("[ Orvale DOS Command Line Editor ]"), std::string::npos) << tail;
        EXPECT_EQ(r.exit_code, 0);  // Esc in the editor
    }
    // The editor is started before anything is recorded, so a run without words does not even
    // create the history file.
    EXPECT_FALSE(m.exists("C:\\ORVALDOS\\HISTORY.DTA"));

    // Without the editor: one sentence and exit code 1.
    std::filesystem::remove(m.host_path("C:\\ORVALDOS\\CMDLINE.EXE"));
    // With the editor gone, dos::exec_replace comes back instead of handing over, and the
    // interpreter goes on to its failure sentence.
    auto r = m.run(kInterpreter + " !");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(sentence(r), "Sorry, C:\\ORVALDOS\\CMDLINE.EXE cannot be started.");
}

// Twelve requests against a limit of eleven: the first must fall out and the others keep their
// order. The number at the end of each request makes it clear which one was dropped.
TEST_F(Interpreter, HistoryKeepsTheLastElevenRequestsInOrder) {
    std::string expected;
    for (int i = 1; i <= 12; ++i) {
        const std::string request = "what time is it, request " + std::to_string(i);
        auto r = ask(request);
        EXPECT_EQ(r.row(1), "It's now 10:30 a.m.") << request;
        // Builds the expected file from requests 2 to 12, eleven lines.
        if (i >= 2) expected += request + "\r\n";
    }
    EXPECT_EQ(history(), expected);
    // The editor reads it back: PgUp shows the newest request as prior command 11 of 11.
    auto r = m.run("C:\\ORVALDOS\\CMDLINE.EXE", "<PgUp> <Esc>");
    // One frame is the editor's opening screen, the other the screen after PgUp; the asserted
    // count guards frames[1] below.
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_NE(r.frames[1].row(9).find("$ what time is it, request 12"), std::string::npos)
        << r.frames[1].text();
    // Prior commands are numbered from the oldest, so the newest of eleven is #11.
    EXPECT_NE(r.frames[1].row(12).find("** Now Editing: Prior Command #11 of 11 **"), std::string::npos)
        << r.frames[1].text();
}

TEST_F(Interpreter, HistoryTakesTheRequestAsTypedAndDropsTrailingBlanks) {
    // Three irregular lines: trailing blanks, an empty line, and a last line that ends in LF
    // alone. After the rewrite the blanks are gone, the empty line is still there and each line
    // ends in CR LF.
    m.write_file("C:\\ORVALDOS\\HISTORY.DTA", "list files   \r\n\r\nfree space\n");
    // The interpreter splits the request at blanks and joins the words with one, so "What   TIME"
    // is stored as "What TIME"; capitals and the question mark stay as typed.
    ask("What   TIME is it?");
    EXPECT_EQ(history(), "list files\r\n\r\nfree space\r\nWhat TIME is it?\r\n");
}

TEST_F(Interpreter, ADiskErrorLeavesTheOldHistory) {
    // The history is first written to HISTORY.$$$ and then renamed. The faults strike each step in
    // turn: creating the new file, writing it and renaming it.
    for (const char* fault : {"create C:\\ORVALDOS\\HISTORY.$$$", "write C:\\ORVALDOS\\HISTORY.$$$",
                              "rename C:\\ORVALDOS\\HISTORY.$$$"}) {
        // A machine of its own for each fault, separate from the fixture's `m`, so that neither a
        // fault nor a changed history carries over to the next round.
        harness::Machine machine;
        machine.install();
        machine.write_file("C:\\ORVALDOS\\HISTORY.DTA", "the old request\r\n");
        machine.fault(fault, "disk_full");
        auto r = machine.run(kInterpreter + " what time is it !");
        // The request is still served: losing the history entry is no reason to refuse it.
        EXPECT_EQ(r.row(1), "It's now 10:30 a.m.") << fault;
        EXPECT_EQ(machine.read_file("C:\\ORVALDOS\\HISTORY.DTA").value_or("(missing)"), "the old request\r\n")
            << fault;
        // Besides keeping the old history, a failed update must leave neither the half-written
        // file nor a set-aside copy behind.
        EXPECT_FALSE(machine.exists("C:\\ORVALDOS\\HISTORY.$$$")) << fault;
        EXPECT_FALSE(machine.exists("C:\\ORVALDOS\\HISTORY.OLD")) << fault;
    }
}

TEST_F(Interpreter, HelpShowsExamples) {
    auto r = ask("help");
    EXPECT_EQ(r.exit_code, 0);
    // Checked row by row, because sentence() would join the list of examples into one line.
    EXPECT_EQ(r.row(1), "Ask in plain English, for example:");
    EXPECT_EQ(r.row(2), "  list the text files in C:\\WORK         delete the BAK files in C:\\WORK");
    EXPECT_EQ(r.programs.size(), 1u);
}

TEST_F(Interpreter, AMissingWordListIsSaid) {
    // Removed after the installation, so only the word list is lacking. The interpreter loads it
    // before it interprets anything, so even a simple question ends in this sentence.
    std::filesystem::remove(m.host_path("C:\\ORVALDOS\\LEXICON.DTA"));
    auto r = ask("what time is it");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(
        sentence(r),
        "Sorry, the word list C:\\ORVALDOS\\LEXICON.DTA cannot be read; install Orvale DOS again to put it "
        "back.");
}

}  // namespace
