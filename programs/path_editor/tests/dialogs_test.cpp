// $DORVAN$'s windows and dialogs as a user sees them: every window's corners, border,
// title, shadow and texts in their attributes (in colour and in monochrome), the keys
// each question takes, the file written, the end messages and the exit codes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "interface/bios/charset.h"
#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

// Runs the PATH editor on simulated DOS machines with scripted keys and checks what it shows and
// what it leaves on disk. The harness records one frame at each key wait, so frames[i] is the
// screen just before key i is taken, and the Result itself can be read as the final screen. A test
// prepares a machine, runs the keys, and reads chosen frames through Screen, which turns
// window-relative positions into cells and colours into their monochrome form. Expected frame
// counts come first because the later indexes rely on them. Then expect_end checks the exit, and
// the start-up file and its backup are read back.
const char* const kDorvan = "C:\\ORVALDOS\\$DORVAN$.EXE";

// The PATH line stands between other lines, so a save that disturbs its surroundings shows up in
// the comparison. It is written with a space, while the editor writes "PATH=", so a rewritten line
// can be told from an untouched one.
const std::string kAutoexec =
    "@ECHO OFF\r\n"
    "PROMPT $p$g\r\n"
    "PATH C:\\DOS;C:\\WINDOWS\r\n"
    "LH C:\\MOUSE\\MOUSE.COM\r\n";

// --- Reading the screen by cells -----------------------------------------------------

std::u32string decode(std::string_view utf8) {
    // Box-drawing characters take three bytes in UTF-8, so a byte offset is not a screen column.
    // After decoding, one element is one cell.
    std::u32string out;
    // The loop has no step of its own: next_code_point moves i past the bytes it reads.
    for (std::size_t i = 0; i < utf8.size();) out.push_back(bios::next_code_point(utf8, i));
    return out;
}

// Screen positions here are 0-based, as the windows are given.
char32_t char_at(const harness::Frame& f, int row, int col) { return decode(f.raw_row(row + 1))[col]; }
// The harness counts rows and columns from 1, hence both additions. char_at adds 1 to the row
// alone, because it indexes a decoded string, which starts at 0.
int attr_at(const harness::Frame& f, int row, int col) { return f.attr(row + 1, col + 1); }

// What a monochrome display is given for a colour attribute (the window kit's mapping).
int mono(int attr) {
    // The foreground keeps its intensity bit, so 19h (background 1, foreground 9) does not count
    // as equal colours and stays visible.
    const int blink = attr & 0x80, background = (attr >> 4) & 7, foreground = attr & 0x0F;
    // This test must come before the one for background 7: 77h is invisible text and gives 00h,
    // not the reverse video 70h.
    if (foreground == background) return blink;
    if (background == 7) return blink | 0x70;
    // Only blink and intensity survive here: 14h becomes 07h, 1Fh becomes 0Fh, and the blinking
    // AEh becomes 8Fh.
    return blink | ((foreground & 8) ? 0x0F : 0x07);
}

// The input field: white on blue, and in reverse video on a monochrome display, where
// white on blue would look like its window's white on red.
int field_attr(bool monochrome) { return monochrome ? 0x70 : 0x1F; }

// All four edges are inclusive and lie on the border itself, so the inside has right - left - 1
// columns and bottom - top - 1 rows.
struct Win {
    int top, left, bottom, right;
    int border, interior;
};

// Reads one frame in window terms. Expected attributes are always given in colour; shown()
// converts them when the machine is monochrome, so one set of expectations serves both displays.
class Screen {
public:
    // The frame is kept by reference, so the Result that holds it must outlive the Screen.
    Screen(const harness::Frame& frame, bool monochrome) : f_(frame), mono_(monochrome) {}
    int shown(int attr) const { return mono_ ? mono(attr) : attr; }

    // The text at a screen position, every cell in `attr`.
    void text(int row, int col, std::string_view text, int attr) const {
        // Both sides are compared as code points, so expected.size() is a number of cells even
        // when the text holds line-drawing characters.
        const std::u32string expected = decode(text);
        // A text that would run past the right edge yields a shorter piece here and fails the
        // comparison.
        const std::u32string seen = decode(f_.raw_row(row + 1)).substr(col, expected.size());
        EXPECT_EQ(seen, expected) << "row " << row << " column " << col << ": \"" << f_.row(row + 1) << "\"";
        // With the wrong text in place the attributes say nothing useful, and checking them would
        // add a failure for each cell.
        if (seen != expected) return;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(attr_at(f_, row, col + static_cast<int>(i)), shown(attr))
                << "row " << row << " column " << col + i << " in \"" << text << "\"";
    }

    // Corners, borders, the title and the shadow in 07h.
    // `covered_below`: windows at the bottom of the screen cover its lower border.
    void window(const Win& w, std::string_view title, int title_attr, bool centred = false,
                bool covered_below = false) const {
        const int width = w.right - w.left + 1;
        // A centred title is placed over the full width, borders included. For the list window, 71
        // columns and a title of 29 give 5 + (71 - 29) / 2 = column 26. Other titles start two
        // columns after the corner. The byte length serves as the width, so titles must be ASCII.
        const int title_col = centred ? w.left + (width - static_cast<int>(title.size())) / 2 : w.left + 2;
        for (int c = w.left; c <= w.right; ++c) {
            const bool in_title = c >= title_col && c < title_col + static_cast<int>(title.size());
            // The title replaces part of the top border and has its own attribute, checked after
            // the loop. The same columns are skipped on the bottom border too.
            if (in_title) continue;
            const char32_t top = c == w.left ? U'┌' : c == w.right ? U'┐' : U'─';
            const char32_t bottom = c == w.left ? U'└' : c == w.right ? U'┘' : U'─';
            EXPECT_EQ(char_at(f_, w.top, c), top) << "top border, column " << c;
            EXPECT_EQ(attr_at(f_, w.top, c), shown(w.border)) << "top border, column " << c;
            if (covered_below) continue;
            // A cell that shows something other than the border line is passed over, so a prompt
            // written on the lower border does not fail the window check. The two corners are
            // still required further down.
            if (char_at(f_, w.bottom, c) == bottom) {  // border texts are checked on their own
                EXPECT_EQ(attr_at(f_, w.bottom, c), shown(w.border)) << "bottom border, column " << c;
            }
        }
        text(w.top, title_col, title, title_attr);
        // For a covered window the check ends with the top border and the title: the sides and the
        // shadow are not looked at either.
        if (covered_below) return;
        EXPECT_EQ(char_at(f_, w.bottom, w.left), U'└');
        EXPECT_EQ(char_at(f_, w.bottom, w.right), U'┘');
        for (int r = w.top + 1; r < w.bottom; ++r) {
            for (int c : {w.left, w.right}) {
                EXPECT_EQ(char_at(f_, r, c), U'│') << "row " << r << " column " << c;
                EXPECT_EQ(attr_at(f_, r, c), shown(w.border)) << "row " << r << " column " << c;
            }
        }
        // The shadow starts one row below the top, is two columns wide and is cut off at the
        // screen's edge: a window ending at column 78 has a shadow in column 79 alone. 07h is the
        // same on both displays, so it is not passed through shown().
        for (int r = w.top + 1; r <= w.bottom + 1 && r < 25; ++r)
            for (int c = w.right + 1; c <= w.right + 2 && c < 80; ++c)
                EXPECT_EQ(attr_at(f_, r, c), 0x07) << "shadow at row " << r << " column " << c;
        // A window that reaches row 24 has no room for a shadow below it. Otherwise that shadow
        // begins two columns in from the left edge.
        if (w.bottom + 1 < 25) {
            for (int c = w.left + 2; c <= w.right + 2 && c < 80; ++c)
                EXPECT_EQ(attr_at(f_, w.bottom + 1, c), 0x07) << "shadow at column " << c;
        }
    }

    // Window contents, rows and columns from 0 inside the border.
    void in(const Win& w, int row, int col, std::string_view t, int attr) const {
        // The added 1 steps over the border, so row 0, column 0 is the first cell inside it.
        text(w.top + 1 + row, w.left + 1 + col, t, attr);
    }
    void centred(const Win& w, int row, std::string_view t, int attr) const {
        // Centring inside a window uses the inner width. In the menu window that is 76 columns, so
        // a text of 70 starts at column 3. An odd remainder is rounded down, leaving the extra
        // space on the right.
        const int cols = w.right - w.left - 1;
        in(w, row, (cols - static_cast<int>(t.size())) / 2, t, attr);
    }
    void border_text(const Win& w, int offset, std::string_view t, int attr) const {
        // The offset counts from the lower left corner, not from the first inner column as in
        // in().
        text(w.bottom, w.left + offset, t, attr);
    }
    // The cursor, visible, at a window position.
    void cursor(const Win& w, int row, int col) const {
        EXPECT_TRUE(f_.cursor.visible);
        // One is added for the border and one because the harness counts the cursor from 1, so
        // callers pass the same window positions as to in().
        EXPECT_EQ(f_.cursor.row, w.top + 2 + row);
        EXPECT_EQ(f_.cursor.column, w.left + 2 + col);
    }

private:
    const harness::Frame& f_;
    bool mono_;
};

// The windows of the screens (0-based top, left, bottom, right; border and interior
// attributes), written out here on their own rather than read from dialogs.cpp's frames,
// so that a change to a window in either place fails these tests.
Win list_window(int count) { return {1, 5, count + 3, 75, 0x14, 0x1F}; }
// The bottom windows share rows 21 to 24: those with one line of text start at row 22, those with
// two at row 21. They replace one another, so a frame is expected to show just one of them.
const Win kMenu{22, 1, 24, 78, 0x64, 0x6F};
const Win kInput{21, 1, 24, 78, 0x49, 0x4F};
const Win kWarning{10, 1, 15, 78, 0x29, 0x2F};
const Win kPlace{21, 1, 24, 78, 0x19, 0x1F};
// One frame serves three questions, told apart by their titles: which entry to revise, which to
// remove, and the check before a removal.
const Win kChoice{22, 1, 24, 78, 0x19, 0x1F};
const Win kMove{22, 7, 24, 72, 0x49, 0x4F};
const Win kSave{12, 10, 15, 70, 0x64, 0x6F};
const Win kReboot{10, 10, 18, 70, 0x4C, 0x4F};
const Win kError{9, 5, 15, 75, 0x14, 0x1F};

// Seventy characters, shown when there are at least two entries. With fewer, the menu leaves out
// what cannot be done.
const std::string kMenuTwoOrMore = "Do you want to <A>dd, <E>dit, <M>ove or <R>emove an entry, or <Q>uit? ";

// The programs, some directories and the start-up file.
void prepare(harness::Machine& machine) {
    machine.install();
    for (const char* dir : {"C:\\DOS", "C:\\WINDOWS", "C:\\UTIL", "C:\\MOUSE"}) machine.make_dir(dir);
    // Two entries by default. Tests that need none, one or many write their own file over this one
    // before they run.
    machine.write_file("C:\\AUTOEXEC.BAT", kAutoexec);
}

class Dorvan : public ::testing::Test {
protected:
    // The fixture's machine is shared by every run inside one test. Loops whose runs save a file
    // make a machine of their own, so that one case does not start from the result of another.
    Dorvan() { prepare(m); }
    // The default argument "$" starts the interactive editor without a directory to add.
    harness::Result run(std::string_view keys, const std::vector<std::string>& args = {"$"}) {
        return m.run_args(kDorvan, args, keys);
    }
    // The list window as it shows the given entries.
    static void expect_list(const Screen& s, const std::vector<std::string>& entries) {
        const int count = static_cast<int>(entries.size());
        // The window has one row per entry and one more for the unused place. Two entries give a
        // bottom border at row 5, with A, B and C on rows 2 to 4.
        const Win w = list_window(count);
        // From nineteen entries on, the bottom border falls on row 22, where the menu window
        // starts, so the lower part can no longer be checked.
        s.window(w, "[ PATH from C:\\AUTOEXEC.BAT ]", 0x1B, true, count + 3 >= 22);
        for (int i = 0; i < count; ++i) {
            s.in(w, i, 1, std::string(1, static_cast<char>('A' + i)) + " -", 0x1E);
            s.in(w, i, 5, entries[i], 0x1B);
        }
        // The row after the last entry has a letter too. Place and move questions accept it as "at
        // the end", which is why their ranges reach one letter beyond the list.
        s.in(w, count, 1, std::string(1, static_cast<char>('A' + count)) + " -", 0x1E);
        s.in(w, count, 5, "( UNUSED )", 0x1F);
    }
    harness::Machine m;
};

// The end of an interactive run: the screen put back (blank on a new machine), the
// message on its first row, the rest blank in 07h, the cursor below the message.
// `menu_bells`: the keys the menu refused, each a BEL on standard output before the
// message (the other questions' bells go through the console).
void expect_end(const harness::Result& r, int exit_code, const std::string& message, int menu_bells = 0) {
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, exit_code);
    // Without a message nothing at all is written, not even an empty line, so the cursor is then
    // expected on row 1 instead of row 2.
    EXPECT_EQ(r.stdout_text, std::string(menu_bells, '\a') + (message.empty() ? "" : message + "\r\n"));
    // The whole screen must read as the message alone, which shows that no part of a window was
    // left behind.
    EXPECT_EQ(r.text(), message);
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(r.attr(row, 1), 0x07) << "row " << row;
    EXPECT_TRUE(r.cursor.visible);
    EXPECT_EQ(r.cursor.row, message.empty() ? 1 : 2);
    EXPECT_EQ(r.cursor.column, 1);
}

// The warning window with its two centred rows and the text on its lower border.
void expect_warning(const Screen& s, std::string_view first, std::string_view second,
                    std::string_view border) {
    // The two texts are on the second and third of the window's four inner rows. Row numbers count
    // from 0 inside the border.
    s.window(kWarning, "[ Warning ]", 0x2B);
    s.centred(kWarning, 1, first, 0x2E);
    s.centred(kWarning, 2, second, 0x26);
    s.border_text(kWarning, 28, border, 0xAE);
}

TEST_F(Dorvan, ListAndMenuInColourAndMonochrome) {
    for (bool monochrome : {false, true}) {
        SCOPED_TRACE(monochrome ? "monochrome" : "colour");
        // The same machine can be used again because the first run changed no file.
        if (monochrome) m.mono();
        const harness::Result r = run("");
        // With no keys the editor is still waiting at the menu when the run stops, so the Result
        // holds the live menu and not an end screen.
        EXPECT_EQ(r.outcome, "waiting-for-key");
        const Screen s(r, monochrome);
        expect_list(s, {"C:\\DOS", "C:\\WINDOWS"});
        s.window(kMenu, "[ Select an Option ]", 0x6B);
        s.centred(kMenu, 0, kMenuTwoOrMore, 0x6E);
        // The 3 is the centring margin, (76 - 70) / 2, so the cursor is expected right behind the
        // question's last space.
        s.cursor(kMenu, 0, 3 + static_cast<int>(kMenuTwoOrMore.size()));
    }
}

TEST_F(Dorvan, TheMenuOffersWhatTheEntryCountAllows) {
    struct Case {
        std::string autoexec, menu, refused;
    };
    // The first file has no PATH statement and so no entries; the second has one. A letter left
    // out of the menu text must also be refused as a key.
    const std::vector<Case> cases = {
        {"ECHO OFF\r\n", "Do you want to <A>dd an entry or <Q>uit? ", "E R M"},
        {"PATH C:\\DOS\r\n", "Do you want to <A>dd, <E>dit or <R>emove an entry, or <Q>uit? ", "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        harness::Machine machine;
        prepare(machine);
        machine.write_file("C:\\AUTOEXEC.BAT", c.autoexec);
        const harness::Result r = machine.run_args(kDorvan, {"$"}, c.refused + " x <Esc> q");
        // The letters are separated by single spaces, so (length + 1) / 2 counts them: "E R M"
        // gives 3. The 2 stands for x and Esc, which the menu refuses as well. The total is 5 in
        // the first case and 3 in the second.
        const int refused = static_cast<int>(c.refused.size() + 1) / 2 + 2;
        EXPECT_EQ(r.beeps, refused);
        ASSERT_GE(r.frames.size(), 1u);
        Screen(r.frames[0], false).centred(kMenu, 0, c.menu, 0x6E);
        expect_end(r, 0, "No changes to PATH requested.", refused);
    }
}

TEST_F(Dorvan, AddAskWhereAndSave) {
    for (bool monochrome : {false, true}) {
        SCOPED_TRACE(monochrome ? "monochrome" : "colour");
        harness::Machine machine;
        prepare(machine);
        if (monochrome) machine.mono();
        const harness::Result r = machine.run_args(kDorvan, {"$"}, "a \"c:\\util\" <Enter> b q s n");
        // One frame for each key: a, seven typed characters, Enter, b, q, s and n. Frame 8 is
        // therefore the wait for Enter, with the text complete, and frame 9 is the place question.
        ASSERT_EQ(r.frames.size(), 13u);
        // The input window, the typed text upper-cased in the field.
        {
            const Screen s(r.frames[8], monochrome);
            s.window(kInput, "[ Input New Directory ]", 0x4B);
            s.border_text(kInput, 5, " [ENTER]=Finished ", 0x4B);
            s.border_text(kInput, 45, " [Esc]=Abort ", 0x4B);
            s.in(kInput, 0, 1, "Please enter the directory to add (or blank to abort):", 0x4F);
            // The field is 62 cells wide, 7 of text and 55 blank, and all of them carry the
            // field's colour. In monochrome the 70h given here passes through mono() unchanged
            // because its background is 7.
            s.in(kInput, 1, 1, "C:\\UTIL" + std::string(55, ' '), field_attr(monochrome));
            s.cursor(kInput, 1, 8);
        }
        // Where it goes: before entry B.
        {
            const Screen s(r.frames[9], monochrome);
            s.window(kPlace, "[ Place Directory in PATH ]", 0x1B);
            s.centred(kPlace, 0, "BEFORE which directory in your PATH would you like place", 0x1B);
            // The directory is centred by its own length: (76 - 7) / 2 is 34. The question mark
            // follows at 34 + 7 and is not part of the centring.
            s.in(kPlace, 1, 34, "C:\\UTIL", 0x1E);
            s.in(kPlace, 1, 41, "? ", 0x1B);
            s.cursor(kPlace, 1, 43);
            // Two entries, yet the range is A to C: C puts the directory after the last one. The
            // questions that pick an existing entry stop at B.
            s.border_text(kPlace, 10, "Press the corresponding Entry letter (A-C) or [ESC] to abort", 0x1A);
        }
        expect_list(Screen(r.frames[10], monochrome), {"C:\\DOS", "C:\\UTIL", "C:\\WINDOWS"});
        {
            const Screen s(r.frames[11], monochrome);
            s.window(kSave, "[ Save Changes? ]", 0x6B);
            s.in(kSave, 0, 1, "Would you like to:", 0x6E);
            s.in(kSave, 1, 1, "<S>ave changes, <A>bort changes or <C>ontinue editing? ", 0x6F);
            // The question starts at column 1 and is 55 characters long, which puts the cursor at
            // 56.
            s.cursor(kSave, 1, 56);
        }
        {
            const Screen s(r.frames[12], monochrome);
            s.window(kReboot, "[ Reboot to Activate New PATH? ]", 0x4B);
            s.centred(kReboot, 0, "C:\\AUTOEXEC.BAT has been successfully updated.", 0x4B);
            s.in(kReboot, 2, 0, "     In order to have your new PATH take effect, you", 0x4E);
            s.in(kReboot, 3, 0, "            must first REBOOT your computer.", 0x4E);
            s.in(kReboot, 5, 0, "  Reboot now (REMEMBER: ANY UNSAVED WORK WILL BE LOST)? ", 0x4F);
            // The default answer is shown right after the 56 characters of the question, and the
            // cursor stands on it rather than behind it.
            s.in(kReboot, 5, 56, "N", 0x4F);
            s.cursor(kReboot, 5, 56);
        }
        expect_end(r, 0, "Changes to PATH will take effect after computer is restarted.");
        EXPECT_EQ(
            machine.read_file("C:\\AUTOEXEC.BAT"),
            "@ECHO OFF\r\nPROMPT $p$g\r\nPATH=C:\\DOS;C:\\UTIL;C:\\WINDOWS\r\nLH C:\\MOUSE\\MOUSE.COM\r\n");
        // The backup holds the file exactly as it was before the save.
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.OLD"), kAutoexec);
    }
}

TEST_F(Dorvan, TheInputFieldRefusesCharactersThatCannotBeInAPath) {
    // The directory must exist, or the warning about a missing one would come before the place
    // question and shift the frames.
    m.make_dir("C:\\X");
    const harness::Result r = run("a \"c:*?;,=+<>|/[]\\x\" <Enter> <Esc> q");
    // A refused character still uses up a key wait. Sixteen characters are typed, twelve refused,
    // and "c:\x" remains; with a, Enter, Esc and q that makes 20 frames.
    ASSERT_EQ(r.frames.size(), 20u);
    Screen(r.frames[18], false).in(kPlace, 1, 36, "C:\\X", 0x1E);
    expect_end(r, 0, "No changes to PATH requested.");
}

TEST_F(Dorvan, AMissingDirectoryIsQuestioned) {
    for (bool monochrome : {false, true}) {
        SCOPED_TRACE(monochrome ? "monochrome" : "colour");
        harness::Machine machine;
        prepare(machine);
        if (monochrome) machine.mono();
        const harness::Result r = machine.run_args(kDorvan, {"$"}, "a \"c:\\nosuch\" <Enter> n <Esc> q");
        // Frame 11 is the warning: a, nine characters and Enter come before it. Frame 12 is the
        // field again after N, and Esc there goes back to the menu with nothing added.
        ASSERT_EQ(r.frames.size(), 14u);
        {
            const Screen s(r.frames[11], monochrome);
            s.window(kWarning, "[ Warning ]", 0x2B);
            s.centred(kWarning, 1, "C:\\NOSUCH", 0x2E);
            s.centred(kWarning, 2, "does not exist.  Include it in your PATH anyway (Y/N)? ", 0x26);
            s.in(kWarning, 2, 67, "N", 0x2B);
            s.cursor(kWarning, 2, 67);
        }
        // N: the input window again, holding the full path.
        {
            const Screen s(r.frames[12], monochrome);
            s.window(kInput, "[ Input New Directory ]", 0x4B);
            s.in(kInput, 1, 1, "C:\\NOSUCH", field_attr(monochrome));
        }
        expect_end(r, 0, "No changes to PATH requested.");
    }
}

TEST_F(Dorvan, AMissingDirectoryTakenAnyway) {
    // Y accepts the directory and a places it before entry A. Esc answers the reboot question,
    // which comes after the file is written, so the save stands.
    const harness::Result r = run("a \"c:\\new\" <Enter> y a q s <Esc>");
    expect_end(r, 0, "Changes to PATH will take effect after computer is restarted.");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"),
              "@ECHO OFF\r\nPROMPT $p$g\r\nPATH=C:\\NEW;C:\\DOS;C:\\WINDOWS\r\nLH C:\\MOUSE\\MOUSE.COM\r\n");
}

TEST_F(Dorvan, ADirectoryAlreadyListedIsNotAddedTwice) {
    for (bool monochrome : {false, true}) {
        SCOPED_TRACE(monochrome ? "monochrome" : "colour");
        harness::Machine machine;
        prepare(machine);
        if (monochrome) machine.mono();
        // The typed name is relative. From C:\UTIL, "..\windows" becomes C:\WINDOWS, so the
        // duplicate is found by the full path and not by the text as typed.
        machine.set_current("C:\\UTIL");
        const harness::Result r = machine.run_args(kDorvan, {"$"}, "a \"..\\windows\" <Enter> x q");
        ASSERT_EQ(r.frames.size(), 14u);
        const Screen s(r.frames[12], monochrome);
        s.window(kWarning, "[ Warning ]", 0x2B);
        s.centred(kWarning, 1, "C:\\WINDOWS", 0x2E);
        s.centred(kWarning, 2, "is ALREADY in your PATH statement (as Entry B)", 0x26);
        s.border_text(kWarning, 28, " Press any key to continue ", 0xAE);
        expect_end(r, 0, "No changes to PATH requested.");
    }
}

TEST_F(Dorvan, ReviseAnEntry) {
    m.make_dir("C:\\WINDOWS\\SYSTEM");
    // The cursor starts at the front of the field, so End is needed before typing, or the text
    // would not be added at the end. After q, a at the save question drops the change.
    const harness::Result r = run("e b <End> \"\\system\" <Enter> q a");
    ASSERT_EQ(r.frames.size(), 13u);
    {
        const Screen s(r.frames[1], false);
        s.window(kChoice, "[ Select Directory To Revise ]", 0x1B);
        s.centred(kChoice, 0, "Which directory would you like edit? ", 0x1B);
        s.cursor(kChoice, 0, 56);
        s.border_text(kChoice, 10, "Press the corresponding Entry letter (A-B) or [ESC] to abort", 0x1D);
    }
    {
        const Screen s(r.frames[2], false);
        s.window(kInput, "[ Edit Directory ]", 0x4B);
        s.in(kInput, 0, 1, "Please enter any revisions:", 0x4F);
        s.in(kInput, 1, 1, "C:\\WINDOWS", 0x1F);
        s.cursor(kInput, 1, 1);
    }
    expect_list(Screen(r.frames[11], false), {"C:\\DOS", "C:\\WINDOWS\\SYSTEM"});
    expect_end(r, 0, "Aborting all changes to PATH...");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kAutoexec);
    // No backup exists because an aborted edit never reaches the save.
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OLD"));
}

TEST_F(Dorvan, ARevisionWithoutChangeIsNoChange) {
    m.write_file("C:\\AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
    // With one entry, A is revised without asking.
    const harness::Result r = run("e <Enter> q");
    // Three frames mean that neither the question for an entry nor the one for saving was asked: a
    // confirmed but unaltered entry does not mark the list as changed.
    ASSERT_EQ(r.frames.size(), 3u);
    Screen(r.frames[1], false).in(kInput, 1, 1, "C:\\DOS", 0x1F);
    expect_end(r, 0, "No changes to PATH requested.");
}

TEST_F(Dorvan, RemoveAfterVerifying) {
    const harness::Result r = run("r x b y q s n");
    // The refused x costs a frame: frame 1 waits for x, frame 2 for b, and frame 3 is the check
    // before the removal.
    ASSERT_EQ(r.frames.size(), 7u);
    {
        const Screen s(r.frames[1], false);
        s.window(kChoice, "[ Remove Directory From PATH ]", 0x1B);
        s.centred(kChoice, 0, "Which directory would you like remove from your PATH ? ", 0x1B);
        s.border_text(kChoice, 10, "Press the corresponding Entry letter (A-B) or [ESC] to abort", 0x1D);
    }
    EXPECT_EQ(r.beeps, 1);  // x is no entry's letter
    {
        const Screen s(r.frames[3], false);
        s.window(kChoice, "[ VERIFY REMOVAL FROM PATH ]", 0x1A);
        s.in(kChoice, 0, 0, " Remove ", 0x1B);
        s.in(kChoice, 0, 8, "C:\\WINDOWS", 0x1E);
        // Columns follow from the lengths before them: 8 for " Remove ", 10 for the directory and
        // 8 for the question, which puts the default N at 26.
        s.in(kChoice, 0, 18, " (Y/N)? ", 0x1B);
        s.in(kChoice, 0, 26, "N", 0x1F);
        s.cursor(kChoice, 0, 26);
    }
    expect_list(Screen(r.frames[4], false), {"C:\\DOS"});
    expect_end(r, 0, "Changes to PATH will take effect after computer is restarted.");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"),
              "@ECHO OFF\r\nPROMPT $p$g\r\nPATH=C:\\DOS\r\nLH C:\\MOUSE\\MOUSE.COM\r\n");
}

// A key a question does not take sounds the bell through the console: a beep, and
// nothing on standard output (only the menu's bell is a BEL there).
TEST_F(Dorvan, TheQuestionsRingTheBellThroughTheConsole) {
    struct Case {
        const char* question;
        std::string keys;
    };
    // Each script holds exactly one refused key. The move cases first add a third entry, because
    // with two entries the editor swaps them without asking anything.
    const std::vector<Case> cases = {
        {"place", "a \"c:\\util\" <Enter> x <Esc> q"},
        {"select", "e x <Esc> q"},
        {"remove", "r 1 <Esc> q"},
        {"move, the entry", "a \"c:\\util\" <Enter> c m x <Esc> q s n"},
        {"move, the place", "a \"c:\\util\" <Enter> c m a z <Esc> q s n"},
        {"save", "r a y q x a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        harness::Machine machine;
        prepare(machine);
        const harness::Result r = machine.run_args(kDorvan, {"$"}, c.keys);
        EXPECT_EQ(r.beeps, 1);
        EXPECT_EQ(r.stdout_text.find('\a'), std::string::npos);
        EXPECT_EQ(r.outcome, "exited");
    }
}

TEST_F(Dorvan, AddingAndRemovingAgainStillAsksToSave) {
    const harness::Result r = run("a \"c:\\util\" <Enter> a r a <Enter> q c q a");
    ASSERT_GE(r.frames.size(), 3u);
    // Counted from the end, because the keys after it are fixed: the last frame waits for a, the
    // one before for the second q, and this one for c. It shows the save question, and c returns
    // to the menu with the changes still pending.
    Screen(r.frames[r.frames.size() - 3], false).window(kSave, "[ Save Changes? ]", 0x6B);
    expect_end(r, 0, "Aborting all changes to PATH...");
}

TEST_F(Dorvan, TwoEntriesSwapPlaces) {
    const harness::Result r = run("m x q s n");
    // Five frames: m swaps at once, x dismisses the notice, then q, s and n. No entry letter is
    // asked for.
    ASSERT_EQ(r.frames.size(), 5u);
    const Screen s(r.frames[1], false);
    s.window(kMove, "[ Rearrange Entries in PATH ]", 0x4A);
    s.centred(kMove, 0, "Entry A has been swapped with Entry B.", 0x4B);
    expect_list(Screen(r.frames[2], false), {"C:\\WINDOWS", "C:\\DOS"});
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"),
              "@ECHO OFF\r\nPROMPT $p$g\r\nPATH=C:\\WINDOWS;C:\\DOS\r\nLH C:\\MOUSE\\MOUSE.COM\r\n");
}

TEST_F(Dorvan, MovesAmongThreeEntries) {
    struct Case {
        std::string keys;
        std::vector<std::string> after;  // empty: the move has no effect
    };
    // The second letter means "before this entry", counted in the list as it was. A before B, A
    // before A and C before D (the end) change nothing, while A before C gives B, A, C.
    const std::vector<Case> cases = {
        {"a b", {}},
        {"a a", {}},
        {"c d", {}},
        {"a d", {"C:\\UTIL", "C:\\WINDOWS", "C:\\DOS"}},
        {"c a", {"C:\\WINDOWS", "C:\\DOS", "C:\\UTIL"}},
        {"a c", {"C:\\UTIL", "C:\\DOS", "C:\\WINDOWS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        harness::Machine machine;
        prepare(machine);
        machine.write_file("C:\\AUTOEXEC.BAT", "PATH C:\\DOS;C:\\UTIL;C:\\WINDOWS\r\n");
        const harness::Result r = machine.run_args(kDorvan, {"$"}, "m " + c.keys + " x q a");
        const bool no_effect = c.after.empty();
        // Without an effect x dismisses the notice and q leaves at once, so the final a is never
        // read. With an effect there is no notice: x reaches the menu and is refused, and q leads
        // to the save question that a answers.
        ASSERT_EQ(r.frames.size(), no_effect ? 5u : 6u);
        {
            const Screen s(r.frames[1], false);
            s.window(kMove, "[ Rearrange Entries in PATH ]", 0x4A);
            s.border_text(kMove, 3, "Press the corresponding Entry letter (A-C) or [ESC] to abort", 0x49);
            s.in(kMove, 0, 0, "  Which directory would you like move? ", 0x4B);
            s.cursor(kMove, 0, 39);
        }
        // The window has one row: the second question scrolls the first away.
        const std::string source(1, static_cast<char>(std::toupper(c.keys[0])));
        {
            const Screen s(r.frames[2], false);
            const std::string question = "  Move Entry " + source + " to BEFORE which other directory? ";
            s.in(kMove, 0, 0, question, 0x4A);
            s.cursor(kMove, 0, static_cast<int>(question.size()));
        }
        if (no_effect) {
            const Screen s(r.frames[3], false);
            s.in(kMove, 0, 0, "Such a move would have NO effect!", 0x4B);
            // The message has 33 characters and the window 64 inner columns, which leaves 31
            // blanks in the window's own colour.
            s.in(kMove, 0, 33, std::string(31, ' '), 0x4F);  // the rest of the cleared row
            expect_list(Screen(r.frames[4], false), {"C:\\DOS", "C:\\UTIL", "C:\\WINDOWS"});
            expect_end(r, 0, "No changes to PATH requested.");
        } else {
            expect_list(Screen(r.frames[3], false), c.after);
            expect_end(r, 0, "Aborting all changes to PATH...", 1);  // x at the menu
        }
    }
}

TEST_F(Dorvan, EscapeLeavesTheListAsItWas) {
    m.write_file("C:\\AUTOEXEC.BAT", "PATH C:\\DOS;C:\\UTIL;C:\\WINDOWS\r\n");
    // At the place, select, remove and both move questions.
    const harness::Result r = run("a \"c:\\mouse\" <Enter> <Esc> e <Esc> r <Esc> m <Esc> m b <Esc> q");
    expect_end(r, 0, "No changes to PATH requested.");
}

// The reboot window in colour and in monochrome: Esc and Enter at either question do
// not reboot; Y to both starts $REBOOT$ *W in place of the editor.
TEST_F(Dorvan, RebootQuestions) {
    // Each script declines, at the first question or the second. The x is no answer and leaves the
    // question open for n. The end message is the same every time because the file was saved
    // beforehand.
    for (const std::string keys : {"<Esc>", "<Enter>", "x n", "y n", "y <Esc>"}) {
        SCOPED_TRACE(keys);
        harness::Machine machine;
        prepare(machine);
        const harness::Result r = machine.run_args(kDorvan, {"$"}, "m x q s " + keys);
        expect_end(r, 0, "Changes to PATH will take effect after computer is restarted.");
    }
    for (bool monochrome : {false, true}) {
        SCOPED_TRACE(monochrome ? "monochrome" : "colour");
        harness::Machine machine;
        prepare(machine);
        if (monochrome) machine.mono();
        const harness::Result r = machine.run_args(kDorvan, {"$"}, "m x q s y Y");
        EXPECT_EQ(r.outcome, "rebooted-warm");
        EXPECT_EQ(r.reset_flag, 0x1234);  // $REBOOT$'s warm start
        // Frame 5 waits for the second answer: it still shows the Y given to the first question,
        // with the certainty question below it.
        ASSERT_EQ(r.frames.size(), 6u);
        const Screen s(r.frames[5], monochrome);
        s.window(kReboot, "[ Reboot to Activate New PATH? ]", 0x4B);
        s.in(kReboot, 2, 0, "     In order to have your new PATH take effect, you", 0x4E);
        s.in(kReboot, 5, 0, "  Reboot now (REMEMBER: ANY UNSAVED WORK WILL BE LOST)? ", 0x4F);
        s.in(kReboot, 5, 56, "Y", 0x4F);
        s.in(kReboot, 6, 0, "                     Are you CERTAIN? ", 0xCF);
        s.in(kReboot, 6, 38, "N", 0xCF);
        s.cursor(kReboot, 6, 38);
        // The save has to be complete before the restart begins, since nothing of the editor runs
        // after it.
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.BAT"),
                  "@ECHO OFF\r\nPROMPT $p$g\r\nPATH=C:\\WINDOWS;C:\\DOS\r\nLH C:\\MOUSE\\MOUSE.COM\r\n");
    }
}

TEST_F(Dorvan, ARebootThatCannotStartShowsTheErrorWindow) {
    // Deleting the program on the host makes its start fail after both questions have been
    // answered with Y.
    ASSERT_TRUE(std::remove(m.host_path("C:\\ORVALDOS\\$REBOOT$.EXE").c_str()) == 0);
    const harness::Result r = run("m x q s y y x");
    ASSERT_EQ(r.frames.size(), 7u);
    const Screen s(r.frames[6], false);
    s.window(kError, "[ Error Encountered ]", 0x1A);
    s.border_text(kError, 25, " Press any key to exit ", 0x9A);
    // The last line end scrolls the five rows of the window up by one.
    s.in(kError, 0, 0, "             Error encountered attempting to REBOOT.", 0x1F);
    s.in(kError, 1, 0, "                     Please do so manually.", 0x1F);
    s.in(kError, 3, 0, "    See documentation or contact technical support for assistance.", 0x13);
    EXPECT_EQ(r.outcome, "exited");
    // The exit code reports the failed restart, and the text is shown in the window alone, so
    // standard output and the final screen are both empty.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, "");
    EXPECT_EQ(r.text(), "");
    EXPECT_TRUE(r.cursor.visible);
}

TEST_F(Dorvan, ListOnly) {
    for (bool monochrome : {false, true}) {
        SCOPED_TRACE(monochrome ? "monochrome" : "colour");
        harness::Machine machine;
        prepare(machine);
        if (monochrome) machine.mono();
        const harness::Result r = machine.run_args(kDorvan, {"?", "$"}, "x");
        ASSERT_EQ(r.frames.size(), 1u);
        const Screen s(r.frames[0], monochrome);
        expect_list(s, {"C:\\DOS", "C:\\WINDOWS"});
        // This prompt lies on the list's lower border, which expect_list tolerates because it
        // skips border cells that hold other characters.
        s.border_text(list_window(2), 25, " Press any key to exit ", 0x9A);
        // Listing ends with its own exit code 4 and no message, so callers can tell it from an
        // interactive run that ended with 0.
        expect_end(r, 4, "");
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.BAT"), kAutoexec);
        EXPECT_FALSE(machine.exists("C:\\AUTOEXEC.OLD"));
    }
}

TEST_F(Dorvan, ADirectoryGivenIsAddedInTheFirstPass) {
    // A directory on the command line skips the input window: the first key already answers the
    // place question. With two entries c is the unused row, so the directory goes to the end.
    const harness::Result r = run("c q s n", {"c:\\util", "$"});
    ASSERT_EQ(r.frames.size(), 4u);
    const Screen s(r.frames[0], false);
    expect_list(s, {"C:\\DOS", "C:\\WINDOWS"});
    s.window(kPlace, "[ Place Directory in PATH ]", 0x1B);
    s.in(kPlace, 1, 34, "C:\\UTIL", 0x1E);
    expect_end(r, 0, "Changes to PATH will take effect after computer is restarted.");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"),
              "@ECHO OFF\r\nPROMPT $p$g\r\nPATH=C:\\DOS;C:\\WINDOWS;C:\\UTIL\r\nLH C:\\MOUSE\\MOUSE.COM\r\n");
}

TEST_F(Dorvan, AMissingDirectoryGivenIsEditedAfterN) {
    // The warning comes first, then N opens the input window with the given directory in it, and
    // Esc gives it up and shows the menu.
    const harness::Result r = run("n <Esc> q", {"c:\\nosuch", "$"});
    ASSERT_EQ(r.frames.size(), 3u);
    Screen(r.frames[0], false).centred(kWarning, 1, "C:\\NOSUCH", 0x2E);
    Screen(r.frames[1], false).in(kInput, 1, 1, "C:\\NOSUCH", 0x1F);
    expect_end(r, 0, "No changes to PATH requested.");
}

TEST_F(Dorvan, WithoutAnAutoexecTheFirstEntryNeedsNoPlace) {
    ASSERT_TRUE(std::remove(m.host_path("C:\\AUTOEXEC.BAT").c_str()) == 0);
    const harness::Result r = run("a \"c:\\util\" <Enter> q s n");
    // Enter in the input field is followed directly by q. A place question would have taken q as
    // its answer and the frames would no longer match.
    ASSERT_EQ(r.frames.size(), 12u);
    Screen(r.frames[0], false).centred(kMenu, 0, "Do you want to <A>dd an entry or <Q>uit? ", 0x6E);
    expect_list(Screen(r.frames[9], false), {"C:\\UTIL"});
    expect_end(r, 0, "Changes to PATH will take effect after computer is restarted.");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), "PATH=C:\\UTIL\r\n");
    // There was no earlier file, so there is nothing to back up.
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OLD"));
}

TEST_F(Dorvan, WithoutComspec) {
    m.env("COMSPEC", "");
    // The program ends by itself before any key wait, so the script can be empty.
    const harness::Result r = run("");
    expect_end(r, 1, "Unable to locate AUTOEXEC.BAT file via COMSPEC.");
}

TEST_F(Dorvan, AWriteFailureKeepsTheFile) {
    // 21h is read-only and archive. Both must survive the failed save, since the editor has to
    // deal with the read-only attribute to replace the file.
    m.write_file("C:\\AUTOEXEC.BAT", kAutoexec, 0x21);
    // The new text goes to this temporary file first, so a failure to create it comes before the
    // real file is replaced.
    m.fault("create C:\\AUTOEXEC.$$$", "access_denied");
    const harness::Result r = run("m x q s");
    expect_end(r, 1, "Problem encounter writing to Drive C:.  Please check it.");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kAutoexec);
    EXPECT_EQ(m.attributes("C:\\AUTOEXEC.BAT"), 0x21);
}

TEST_F(Dorvan, AFullListTakesNoFurtherEntry) {
    // Twenty short entries, so that the statement stays within DOS's 127 characters.
    auto entry = [](int i) { return std::string("C:\\") + static_cast<char>('A' + i - 1); };
    // Five characters, twenty entries of four and twenty semicolons make 105, well under the
    // limit, so the number of entries is what is tested and not the length.
    std::string statement = "PATH ";
    std::vector<std::string> entries;
    for (int i = 1; i <= 20; ++i) {
        entries.push_back(entry(i));
        statement += entries.back() + ";";
    }
    m.write_file("C:\\AUTOEXEC.BAT", statement + "\r\n");
    // With nineteen entries shown, A to S, the letter t is the unused row at the end. The a at the
    // menu brings the warning, x dismisses it, and m, a and t move the first entry there.
    const harness::Result r = run("a x m a t q s n");
    ASSERT_EQ(r.frames.size(), 8u);
    // Nineteen entries shown; the list window reaches row 22.
    entries.pop_back();
    expect_list(Screen(r.frames[0], false), entries);
    expect_warning(Screen(r.frames[1], false), "Your PATH statement already holds 19 entries.",
                   "Remove an entry before adding another.", " Press any key to continue ");
    expect_end(r, 0, "Changes to PATH will take effect after computer is restarted.");
    // The entry moved to the end of the shown list goes before the piece not shown.
    std::string expected = "PATH=";
    // Entries 2 to 19 move up by one, the first follows them, and the twentieth, which the list
    // never showed, is kept at the very end.
    for (int i = 2; i <= 19; ++i) expected += entry(i) + ";";
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), expected + "C:\\A;C:\\T\r\n");
}

TEST_F(Dorvan, CtrlBreakIsIgnored) {
    const harness::Result r =
        run("<Ctrl-Break> r <Ctrl-Break> b <Ctrl-Break> y a \"c:\\u\" <Ctrl-Break> "
            "\"til\" <Enter> <Ctrl-Break> a q s n");
    expect_end(r, 0, "Changes to PATH will take effect after computer is restarted.");
    for (const harness::Frame& f : r.frames) EXPECT_EQ(f.text().find("^C"), std::string::npos) << f.text();
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"),
              "@ECHO OFF\r\nPROMPT $p$g\r\nPATH=C:\\UTIL;C:\\DOS\r\nLH C:\\MOUSE\\MOUSE.COM\r\n");
}

TEST_F(Dorvan, AnEntryLongerThanTheFieldStaysWholeUnlessChanged) {
    const std::string entry = "C:\\" + std::string(70, 'L');
    m.write_file("C:\\AUTOEXEC.BAT", "PATH " + entry + "\r\n");
    const harness::Result r = run("e <Enter> q");
    ASSERT_EQ(r.frames.size(), 3u);
    // The entry has 73 characters. The list shows 64, its 69 inner columns less the 5 before the
    // text, and the field shows 62. Pressing Enter on the shortened view must not cut the entry,
    // or the editor would see a change.
    Screen(r.frames[0], false).in(list_window(1), 0, 5, entry.substr(0, 64), 0x1B);
    Screen(r.frames[1], false).in(kInput, 1, 1, entry.substr(0, 62), 0x1F);
    expect_end(r, 0, "No changes to PATH requested.");
}

// Ctrl-Break at each key wait is taken and ignored: the wait goes on with the screen
// as it was, and the next key answers it.
TEST_F(Dorvan, CtrlBreakAtEveryKeyWaitLeavesTheScreenAsItWas) {
    const std::string menu = "[ Select an Option ]";
    const std::string later = "Changes to PATH will take effect after computer is restarted.";
    // The number is the break's position among the keys, counted from 0, and typed characters
    // count one by one: in the place question a, seven characters and Enter come first, so the
    // break is key 9. The text beside it belongs to the screen that follows the next key.
    const std::vector<harness::BreakCase> cases = {
        {"menu", "<Ctrl-Break> q", 0, "No changes to PATH requested."},
        {"input field", "a <Ctrl-Break> <Esc> q", 1, menu},
        {"does-not-exist question", "a \"c:\\x\" <Enter> <Ctrl-Break> y <Esc> q", 6,
         "BEFORE which directory"},
        {"place question", "a \"c:\\util\" <Enter> <Ctrl-Break> <Esc> q", 9, menu},
        {"already-listed warning", "a \"c:\\dos\" <Enter> <Ctrl-Break> x q", 8, menu},
        {"select question", "e <Ctrl-Break> <Esc> q", 1, menu},
        {"remove question", "r <Ctrl-Break> <Esc> q", 1, menu},
        {"verify question", "r a <Ctrl-Break> n q", 2, menu},
        {"swapped entries", "m <Ctrl-Break> x q a", 1, menu},
        {"save question", "r a y q <Ctrl-Break> a", 4, "Aborting all changes to PATH..."},
        {"first reboot question", "r a y q s <Ctrl-Break> n", 5, later},
        {"second reboot question", "r a y q s y <Ctrl-Break> n", 6, later},
    };
    for (const harness::BreakCase& k : cases) {
        SCOPED_TRACE(k.keys);
        // Some cases save a shorter PATH on the shared machine, so the file is written anew before
        // each run to keep the letters and positions valid.
        m.write_file("C:\\AUTOEXEC.BAT", kAutoexec);
        harness::expect_break_ignored(run(k.keys), k);
    }
    // The list-only run waits for a single key and ends with exit code 4 and no message, so it
    // needs its own values and arguments.
    const harness::BreakCase list_only{"list-only wait", "<Ctrl-Break> x", 0, "", 4};
    harness::expect_break_ignored(run(list_only.keys, {"?", "$"}), list_only);
}

}  // namespace

namespace {

// A Ctrl-Break at any of the first DOS calls, before the editor ignores breaks or
// after: the cursor is never left hidden, whether the break ends the program or not.
TEST_F(Dorvan, CtrlBreakAtTheFirstCallsLeavesTheCursorShown) {
    // The break is tied to the number of a DOS call and not to a key wait, so it can arrive before
    // the editor has set up its handling. The same exit code 0 and an unchanged file are expected
    // at each of these calls.
    for (uint32_t call = 0; call <= 4; ++call) {
        SCOPED_TRACE("break at call " + std::to_string(call));
        harness::Machine machine;
        prepare(machine);
        const harness::Result r =
            machine.run_args(kDorvan, {"$"}, "q", harness::RunOptions{{{call, "<Ctrl-Break>"}}, 30});
        EXPECT_EQ(r.outcome, "exited");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_TRUE(r.cursor.visible);
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.BAT"), kAutoexec);
    }
}

// A file that a crash left missing or empty, beside its backup: the editor says so and
// offers to put the backup back (Enter takes the shown Y). The backup stays.
TEST_F(Dorvan, AMissingOrEmptyFileIsOfferedItsBackup) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "empty");
        harness::Machine machine;
        // The shared prepare() is not used because it would write a complete start-up file.
        machine.install();
        for (const char* dir : {"C:\\DOS", "C:\\WINDOWS"}) machine.make_dir(dir);
        // A file holding nothing but a line end counts as empty, not just one of zero bytes.
        if (!missing) machine.write_file("C:\\AUTOEXEC.BAT", "\r\n");
        machine.write_file("C:\\AUTOEXEC.OLD", kAutoexec);
        const harness::Result r = machine.run_args(kDorvan, {"$"}, "<Enter> q");
        ASSERT_EQ(r.frames.size(), 2u);
        const Screen s(r.frames[0], false);
        s.window(kWarning, "[ Warning ]", 0x2B);
        s.centred(kWarning, 1,
                  std::string("C:\\AUTOEXEC.BAT is ") + (missing ? "missing" : "empty") +
                      ", but C:\\AUTOEXEC.OLD holds a copy.",
                  0x2E);
        const std::string question = "Put the copy back as C:\\AUTOEXEC.BAT (Y/N)? ";
        s.centred(kWarning, 2, question, 0x26);
        // The start of the centred question plus its length: 44 characters in 76 columns start at
        // 16 and end at 60.
        s.cursor(kWarning, 2,
                 (76 - static_cast<int>(question.size())) / 2 + static_cast<int>(question.size()));
        expect_list(Screen(r.frames[1], false), {"C:\\DOS", "C:\\WINDOWS"});
        // Putting the copy back is done at once and is not a pending change, so q leaves without a
        // save question.
        expect_end(r, 0, "No changes to PATH requested.");
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.BAT"), kAutoexec);
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.OLD"), kAutoexec);
    }
}

// Declined: the list starts empty, and a save writes the new file without touching the
// backup, the only copy of the user's file.
TEST_F(Dorvan, ADeclinedRestoreKeepsTheBackup) {
    m.write_file("C:\\AUTOEXEC.BAT", "");
    m.write_file("C:\\AUTOEXEC.OLD", kAutoexec);
    // The first n declines the copy. The list is then empty, so no place question follows Enter.
    const harness::Result r = run("n a \"c:\\util\" <Enter> q s n");
    expect_end(r, 0, "Changes to PATH will take effect after computer is restarted.");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), "PATH=C:\\UTIL\r\n");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.OLD"), kAutoexec);
    // Nothing to offer without a backup, or with an empty one.
    harness::Machine plain;
    prepare(plain);
    plain.write_file("C:\\AUTOEXEC.BAT", "");
    // Spaces and a line end hold nothing worth restoring. The single frame checked below shows
    // that the menu came up without a question before it.
    plain.write_file("C:\\AUTOEXEC.OLD", " \r\n");
    const harness::Result listed = plain.run_args(kDorvan, {"$"}, "q");
    expect_end(listed, 0, "No changes to PATH requested.");
    EXPECT_EQ(listed.frames.size(), 1u);
}

// A PATH statement longer than DOS reads is not saved: a warning, and the editor goes on
// with the changes kept; with an entry removed the save goes through.
TEST_F(Dorvan, AStatementTooLongForDosIsNotSaved) {
    // Each long entry has 63 characters, the second one more with its X. Without C:\DOS the
    // statement is 5 + 63 + 1 + 64 = 133, over the limit of 127.
    const std::string long_entry = "C:\\" + std::string(60, 'L');
    m.write_file("C:\\AUTOEXEC.BAT", "PATH C:\\DOS;" + long_entry + ";" + long_entry + "X\r\n");
    // The first r, a, y removes C:\DOS, and the save is refused with a warning that x dismisses.
    // The second removes the first long entry, leaving 5 + 64 = 69 characters, which can be saved.
    const harness::Result r = run("r a y q s x r a y q s n");
    ASSERT_EQ(r.frames.size(), 12u);
    expect_warning(Screen(r.frames[5], false),
                   "The new PATH statement would be 133 characters long; DOS reads 127.",
                   "Remove or shorten an entry, then save again.", " Press any key to continue ");
    // Back at the menu the list still lacks C:\DOS: the refused save discarded nothing.
    expect_list(Screen(r.frames[6], false), {long_entry, long_entry + "X"});
    expect_end(r, 0, "Changes to PATH will take effect after computer is restarted.");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), "PATH=" + long_entry + "X\r\n");
}

// A boot menu's branches each set their own PATH: the editor says so and changes nothing.
TEST_F(Dorvan, ABootMenuIsNotMerged) {
    const std::string menu =
        "GOTO %CONFIG%\r\n:WIN\r\nPATH C:\\WINDOWS\r\nGOTO END\r\n:DOS\r\nPATH C:\\DOS\r\n:END\r\n";
    m.write_file("C:\\AUTOEXEC.BAT", menu);
    const harness::Result r = run("x");
    // The warning is the only key wait: the list and the menu never open, so there is no way to
    // reach a save.
    ASSERT_EQ(r.frames.size(), 1u);
    expect_warning(
        Screen(r.frames[0], false), "C:\\AUTOEXEC.BAT has several PATH statements in different branches.",
        "Change them with a text editor: saving here would merge them.", " Press any key to exit ");
    // The explanation was given in the window, so the run ends with exit code 1 and no message
    // after it.
    expect_end(r, 1, "");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), menu);
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OLD"));
}

}  // namespace
