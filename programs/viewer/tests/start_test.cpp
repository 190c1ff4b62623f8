// Start-up: the file name from the command line or the prompt, its full path, and the
// messages that end the viewer before its screen is drawn.
#include "programs/viewer/tests/viewer_test_util.h"

namespace viewer_test {
namespace {

TEST(ViewerStart, EmptyAnswerToThePromptEndsAtOnce) {
    // An answer of one blank is empty once it is trimmed, so it must end the viewer just as a bare
    // <Enter> does.
    for (const char* keys : {"<Enter>", "<Space> <Enter>"}) {
        SCOPED_TRACE(keys);
        ViewerMachine m;
        const harness::Result r = m.run(std::string(kViewer), keys);
        ASSERT_FALSE(r.frames.empty());
        EXPECT_EQ(r.frames[0].row(1), "Name of file to view?");
        // row() drops the blanks at the end, so the blank between the question and the answer is
        // checked in the raw row.
        EXPECT_EQ(r.frames[0].raw_row(1).substr(0, 22), "Name of file to view? ");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.outcome, "exited");
        // The prompt is cleared as well: the viewer leaves an empty screen, without a message or a
        // beep.
        EXPECT_EQ(r.text(), "");
        EXPECT_EQ(r.beeps, 0);
    }
}

TEST(ViewerStart, AnswerToThePromptIsViewed) {
    ViewerMachine m;
    m.write_file("C:\\WORK\\NOTES.TXT", "hello\r\n");
    m.set_current("C:\\WORK");
    const harness::Result r = m.run(std::string(kViewer), "\"notes.txt\" <Enter> <F10>");
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_FALSE(r.frames.empty());
    // The prompt's own key waits give frames too, so the viewer screen is the last frame and not
    // the first.
    const harness::Frame& f = r.frames.back();
    EXPECT_EQ(f.raw_row(1), "╔" + repeat("═", 26) + " VIEWING: C:\\WORK\\NOTES.TXT " + repeat("═", 24) + "╗");
    EXPECT_EQ(f.raw_row(2), line_row("hello"));
}

// The name is given in lower case and without a directory; the title must show it in upper case
// behind the current drive and directory. There is no prompt here, so the viewer screen is the
// single frame.
TEST(ViewerStart, RelativeNameBecomesTheFullPath) {
    ViewerMachine m;
    m.write_file("C:\\WORK\\NOTES.TXT", "hello\r\n");
    m.set_current("C:\\WORK");
    const harness::Result r = m.view("notes.txt", "<F10>");
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].raw_row(1),
              "╔" + repeat("═", 26) + " VIEWING: C:\\WORK\\NOTES.TXT " + repeat("═", 24) + "╗");
}

TEST(ViewerStart, NameLongerThan64CharactersIsRefused) {
    const std::string name = "C:\\" + std::string(58, 'N') + ".TXT";  // 65 characters
    ASSERT_EQ(name.size(), 65u);
    // The limit holds for both ways of giving a name. The expected text is the same for both, so
    // after an answer to the prompt the question must be gone from the screen.
    for (bool prompt : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "prompt " << prompt);
        ViewerMachine m;
        const harness::Result r =
            prompt ? m.run(std::string(kViewer), "\"" + name + "\" <Enter>") : m.view(name, "");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.outcome, "exited");
        EXPECT_EQ(r.text(), "File Description Cannot Be Greater Than 64 Characters");
        EXPECT_EQ(r.beeps, 0);
    }
}

TEST(ViewerStart, MissingFileIsReported) {
    ViewerMachine m;
    m.write_file("C:\\OTHER.TXT", "x");
    // No keys are supplied: the viewer must end by itself after the message, with exit code 0 even
    // though the file is missing.
    const harness::Result r = m.view("C:\\NONE.TXT", "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.text(), "Sorry, C:\\NONE.TXT was not found.");
    EXPECT_EQ(r.beeps, 1);
    EXPECT_TRUE(r.cursor.visible);
}

TEST(ViewerStart, MissingFileNamedAtThePrompt) {
    ViewerMachine m;
    const harness::Result r = m.run(std::string(kViewer), "\"nofile.txt\" <Enter>");
    EXPECT_EQ(r.exit_code, 0);
    // Here the question and the answer stay above the message, unlike after a name that is too
    // long. The answer is echoed as typed, while the message gives the full path in upper case.
    EXPECT_EQ(r.text(), "Name of file to view? nofile.txt\nSorry, C:\\NOFILE.TXT was not found.");
    EXPECT_EQ(r.beeps, 1);
}

TEST(ViewerStart, DriveNotReadyIsReportedWithoutDosPrompt) {
    ViewerMachine m;
    // The drive exists but has no diskette in it. DOS would normally ask what to do about such an
    // error; comparing the whole screen text shows that no such question appeared.
    m.add_drive('A', "diskette", "absent");
    const harness::Result r = m.view("A:\\README.TXT", "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.text(), "Sorry, A:\\README.TXT was not found.");
    EXPECT_EQ(r.beeps, 1);
}

// The name exists on the disk, but a directory gets the same message and beep as a missing file.
TEST(ViewerStart, DirectoryIsNotAFileToView) {
    ViewerMachine m;
    m.make_dir("C:\\WORK");
    const harness::Result r = m.view("C:\\WORK", "");
    EXPECT_EQ(r.text(), "Sorry, C:\\WORK was not found.");
    EXPECT_EQ(r.beeps, 1);
}

// The line limit keeps line numbers within the read-out: 99,999 lines load, one more
// line is refused.
TEST(ViewerStart, TooManyLinesAreRefused) {
    ViewerMachine m;
    std::string many;
    for (int i = 0; i < 100000; ++i) many += "\r\n";
    m.write_file("C:\\HUGE.TXT", many);
    // Dropping the first CR LF leaves 99,999 empty lines, the largest file that still loads.
    m.write_file("C:\\BIG.TXT", many.substr(2));
    const harness::Result refused = m.view("C:\\HUGE.TXT", "");
    EXPECT_EQ(refused.exit_code, 0);
    EXPECT_EQ(refused.text(),
              "Sorry, C:\\HUGE.TXT is too large to view (over 100000 lines!)\n"
              "  With your free memory, this file-viewer can handle only smaller files.");
    EXPECT_EQ(refused.beeps, 1);

    // <F3> makes the last line current, and the top line becomes 99999 - 21 = 99978, so that the
    // last line stands in the last of the 22 text rows.
    const harness::Result loaded = m.view("C:\\BIG.TXT", "<F3> <F10>");
    ASSERT_EQ(loaded.frames.size(), 2u);
    // Five-digit line numbers keep their fields and take the blank after them.
    EXPECT_EQ(loaded.frames[1].raw_row(24),
              "╚══ Viewing Lines: 99978to 99999of 99999═ Columns:   1 to  79 " + repeat("═", 17) + "╝");
    // The fifth digit takes one cell from the run after it: 4 and 4 cells become 5 and 3, and the
    // run of 20 becomes 19. The total is drawn in the frame's attribute, so its digits do not show
    // as a run of their own.
    EXPECT_EQ(row_attrs(loaded.frames[1], 24), attr_runs({{0x1B, 19},
                                                          {0x1D, 5},
                                                          {0x1B, 3},
                                                          {0x1D, 5},
                                                          {0x1B, 19},
                                                          {0x1D, 3},
                                                          {0x1B, 4},
                                                          {0x1D, 3},
                                                          {0x1B, 19}}));
}

TEST(ViewerStart, HelpModeTitleWithPlainFile) {
    ViewerMachine m;
    m.write_file("C:\\T.TXT", "plain_text*\r\n");
    const harness::Result r = m.view("C:\\T.TXT NOTES", "<F10>");
    ASSERT_EQ(r.frames.size(), 1u);
    // 12 blanks and NOTES: 17 characters, starting at column 34.
    EXPECT_EQ(r.frames[0].raw_row(1), "╔" + repeat("═", 31) + " HELP TOPIC: NOTES" + repeat("═", 29) + "╗");
    // The label has 13 characters and starts at column 33, one before the title. It covers the 12
    // blanks, and the topic follows in columns 46 to 50 with no blank after it.
    EXPECT_EQ(row_attrs(r.frames[0], 1), attr_runs({{0x1B, 32}, {0x76, 13}, {0x74, 5}, {0x1B, 30}}));
    // Without a star after the topic the file is not decoded, and its underscore and star appear
    // as ordinary characters.
    EXPECT_EQ(r.frames[0].raw_row(2), line_row("plain_text*"));
}

// Blanks typed around the name, at the prompt or in the argument, are not part of it.
TEST(ViewerStart, BlanksAroundTheNameAreTrimmed) {
    ViewerMachine m;
    m.write_file("C:\\WORK\\NOTES.TXT", "hello\r\n");
    m.set_current("C:\\WORK");
    const std::string top = "╔" + repeat("═", 26) + " VIEWING: C:\\WORK\\NOTES.TXT " + repeat("═", 24) + "╗";
    harness::Result r = m.run(std::string(kViewer), "<Space> <Space> \"notes.txt\" <Space> <Enter> <F10>");
    ASSERT_FALSE(r.frames.empty());
    EXPECT_EQ(r.frames.back().raw_row(1), top);
    // The argument is handed over as a string of its own, so that the blanks belong to it and do
    // not merely separate it from the program name.
    r = m.run_args(std::string(kViewer), {"  notes.txt  "}, "<F10>");
    ASSERT_FALSE(r.frames.empty());
    EXPECT_EQ(r.frames.back().raw_row(1), top);
}

// Ctrl-Break at the prompt throws away what was typed: the name is what comes after it,
// on the new line that the break's echo began.
TEST(ViewerStart, CtrlBreakAtThePromptDiscardsWhatWasTyped) {
    ViewerMachine m;
    m.write_file("C:\\B", "bee\r\n");
    // A trap: if "A.T" were kept after the break, the B typed next would complete the name of this
    // file, and the viewer would open it.
    m.write_file("C:\\A.TB", "wrong file\r\n");
    const harness::Result r = m.run(std::string(kViewer), "\"A.T\" <Ctrl-Break> B <Enter> <F10>");
    ASSERT_FALSE(r.frames.empty());
    // The last frame is the viewer waiting for <F10>; the one before it is the prompt waiting for
    // <Enter>, with everything typed so far on the screen.
    const harness::Frame& typed = r.frames[r.frames.size() - 2];
    EXPECT_EQ(typed.row(1), "Name of file to view? A.T^C");
    EXPECT_EQ(typed.row(2), "B");
    EXPECT_NE(r.frames.back().raw_row(1).find(" VIEWING: C:\\B "), std::string::npos)
        << r.frames.back().raw_row(1);
    EXPECT_EQ(r.frames.back().raw_row(2), line_row("bee"));
}

}  // namespace
}  // namespace viewer_test
