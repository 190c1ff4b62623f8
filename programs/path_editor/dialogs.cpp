// The editor's windows and questions, drawn with the window kit. Every window has a
// single border and a shadow; titles sit on the top border, border texts on the bottom
// one. Positions are window rows and columns, from 0 inside the border.
#include "programs/path_editor/dialogs.h"

#include <string>
#include <string_view>

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "interface/winkit/winkit.h"
#include "programs/path_editor/path_editor.h"
#include "programs/path_editor/path_list.h"

namespace path_editor {

namespace {

// Filled by start_screen and put back by restore_screen. It lives at file scope because
// error_window can end the program from inside a dialog.
winkit::SavedScreen saved_screen;
winkit::Window list_window;

// Characters the input field does not take. A ";" inside an entry would cut it in two when the
// statement is read back; the colon and backslash of a path stay allowed.
constexpr std::string_view kRefused = "*?;,=+<>|/[]\"";
constexpr int kInputCells = 62;
constexpr uint32_t kMenuCloseDelayMs = 100;

// Screen corners, border included, so rows 22 to 24 leave one inner row and columns 1 to 78 leave
// 76 inner columns. Attributes are text-mode colour bytes, background in the high half: 0x4F is
// white on red.
struct Frame {
    int top, left, bottom, right;
    uint8_t border, interior;
};

// The bottom-of-screen windows share their corners.
constexpr Frame kMenuFrame{22, 1, 24, 78, 0x64, 0x6F};
constexpr Frame kInputFrame{21, 1, 24, 78, 0x49, 0x4F};
constexpr Frame kWarningFrame{10, 1, 15, 78, 0x29, 0x2F};
constexpr Frame kPlaceFrame{21, 1, 24, 78, 0x19, 0x1F};
constexpr Frame kChoiceFrame{22, 1, 24, 78, 0x19, 0x1F};
// Keep this at one inner row: ask_move clears its first question by writing a line end that
// scrolls it off.
constexpr Frame kMoveFrame{22, 7, 24, 72, 0x49, 0x4F};
constexpr Frame kSaveFrame{12, 10, 15, 70, 0x64, 0x6F};
constexpr Frame kRebootFrame{10, 10, 18, 70, 0x4C, 0x4F};
constexpr Frame kErrorFrame{9, 5, 15, 75, 0x14, 0x1F};

// Opens a window with its title on the left of the top border; a window that cannot be
// opened ends the run through the error window.
void open_window(winkit::Window& window, const Frame& f, std::string_view title, uint8_t title_attr,
                 winkit::Place place = winkit::Place::left) {
    if (!window.open({f.top, f.left, f.bottom, f.right, winkit::Border::single, f.border, f.interior, true}))
        error_window(Failure::windows);
    window.title(title, place, title_attr);
}

bool is_escape(uint16_t key) { return winkit::key_char(key) == 0x1B; }

// The menu's bell is a BEL on standard output; the questions' bell goes through the
// console (the BIOS teletype), leaving standard output alone.
void menu_bell() { dos::write_char('\a'); }
void console_bell() { bios::teletype('\a'); }

// Press-any-key: typed keys are thrown away first; the cursor is hidden meanwhile.
void wait_for_key() {
    // Without the discard, a key typed ahead would dismiss the message before it could be read.
    // The cursor is still hidden on return.
    winkit::hide_cursor();
    winkit::discard_typed_keys();
    winkit::wait_any_key();
}

// A letter question: the entry number of a letter from A to `highest`, 0 on Esc; any
// other key rings the bell.
int ask_letter(char highest) {
    winkit::show_cursor();
    winkit::discard_typed_keys();
    for (;;) {
        const uint16_t key = winkit::read_key();
        if (is_escape(key)) return 0;
        const char letter = winkit::key_upper(key);
        if (letter >= 'A' && letter <= highest) return letter - 'A' + 1;
        console_bell();
    }
}

// A Y/N question at the window's cursor: "N" shown with the cursor on it; Enter and Esc
// answer N, other keys are ignored; the answer is shown.
bool ask_yes(winkit::Window& window, uint8_t attr) {
    winkit::show_cursor();
    winkit::discard_typed_keys();
    return winkit::ask_key(window, "YN", 'N', attr, 'N') == 'Y';
}

std::string letter_range(char highest) {
    return std::string("Press the corresponding Entry letter (A-") + highest + ") or [ESC] to abort";
}

// The letter of the last shown entry: three entries give "C". An empty list gives "@", below "A",
// so ask_letter would accept Esc alone; the menu offers revising and removing only when there is
// an entry.
char last_letter() { return entry_letter(shown_count(run.list)); }
// One past the shown entries, the row marked UNUSED, which stands for the end of the list: three
// entries give "D", a full list of 19 gives "T".
char free_letter() { return entry_letter(shown_count(run.list) + 1); }

// The warnings: two centred rows, the text on the lower border, and a key.
void warn(std::string_view first, std::string_view second,
          std::string_view border = " Press any key to continue ") {
    winkit::Window window;
    open_window(window, kWarningFrame, "[ Warning ]", 0x2B);
    window.put_centred(1, first, 0x2E);
    window.put_centred(2, second, 0x26);
    window.border_text(28, border, 0xAE);
    wait_for_key();
}

}  // namespace

void start_screen() {
    winkit::init();
    saved_screen = winkit::save_screen();
    winkit::hide_cursor();
}

void restore_screen() {
    // Windows go first, so that the saved screen is the last thing drawn.
    winkit::close_all_windows();
    winkit::restore_screen(saved_screen);
    winkit::show_cursor();
}

void open_list_window() {
    winkit::close_all_windows();
    const int count = shown_count(run.list);
    // Two borders, a row for each shown entry and one for the UNUSED line: with 3 entries the
    // bottom border is on row 6, with the limit of 19 on row 22.
    open_window(list_window, {1, 5, count + 3, 75, 0x14, 0x1F}, "[ PATH from " + run.autoexec_path + " ]",
                0x1B, winkit::Place::centre);
    // Entry text starts at column 5, so it is cut to the columns left on the row. Only the display
    // is shortened; the entry in the list stays whole.
    const int width = list_window.cols() - 5;
    for (int i = 1; i <= count; ++i) {
        list_window.put(i - 1, 1, std::string(1, entry_letter(i)) + " -", 0x1E);
        list_window.put(i - 1, 5, std::string_view(run.list.entries[i - 1]).substr(0, width), 0x1B);
    }
    list_window.put(count, 1, std::string(1, entry_letter(count + 1)) + " -", 0x1E);
    list_window.put(count, 5, "( UNUSED )", 0x1F);
}

void wait_to_exit() {
    list_window.border_text(25, " Press any key to exit ", 0x9A);
    wait_for_key();
}

char menu_choice() {
    const int count = shown_count(run.list);
    // The letters accepted and the words shown are built side by side in the same branches; a new
    // option must go into both. Moving needs at least two entries.
    std::string allowed = "AQ";
    std::string text = "Do you want to <A>dd";
    if (count == 0) {
        text += " an entry or <Q>uit? ";
    } else if (count == 1) {
        text += ", <E>dit or <R>emove an entry, or <Q>uit? ";
        allowed += "ER";
    } else {
        text += ", <E>dit, <M>ove or <R>emove an entry, or <Q>uit? ";
        allowed += "ERM";
    }
    winkit::Window window;
    open_window(window, kMenuFrame, "[ Select an Option ]", 0x6B);
    window.put_centred(0, text, 0x6E);
    winkit::show_cursor();
    winkit::discard_typed_keys();
    for (;;) {
        const char letter = winkit::key_upper(winkit::read_key());
        if (letter == 0 || allowed.find(letter) == std::string::npos) {
            menu_bell();
            continue;
        }
        window.write(std::string(1, letter), 0x6F);
        winkit::hide_cursor();
        // The window closes on return, so this pause lets the user see the letter just echoed.
        bios::delay_ms(kMenuCloseDelayMs);
        return letter;
    }
}

// The text is both the starting value and the result. After Esc it is empty, just as after a blank
// entry, so the caller has one case to treat as an abort and must keep the old entry itself when
// revising.
void edit_directory(std::string& text, bool revising) {
    winkit::Window window;
    open_window(window, kInputFrame, revising ? "[ Edit Directory ]" : "[ Input New Directory ]", 0x4B);
    window.border_text(5, " [ENTER]=Finished ", 0x4B);
    window.border_text(45, " [Esc]=Abort ", 0x4B);
    window.put(
        0, 1,
        revising ? "Please enter any revisions:" : "Please enter the directory to add (or blank to abort):",
        0x4F);
    winkit::FieldSpec spec;
    spec.lines = {{1, 1, "", kInputCells}};
    // On a monochrome display white on blue and white on red look alike: the field is
    // shown in reverse video there, so that it stands out from its window.
    spec.attr = winkit::monochrome() ? 0x70 : 0x1F;
    spec.refused = kRefused;
    spec.upper = true;
    winkit::Field field(window, spec, text);
    if (field.edit() == winkit::FieldEnd::escaped) text.clear();
    winkit::hide_cursor();
}

bool include_anyway(const std::string& path) {
    winkit::Window window;
    open_window(window, kWarningFrame, "[ Warning ]", 0x2B);
    window.put_centred(1, path, 0x2E);
    window.put_centred(2, "does not exist.  Include it in your PATH anyway (Y/N)? ", 0x26);
    // The column is tied to the question's wording: its 55 characters, centred in 76 columns, end
    // near column 64, and the answer stands a little to the right. A longer text needs another
    // column.
    window.at(2, 67);
    const bool yes = ask_yes(window, 0x2B);
    winkit::hide_cursor();
    return yes;
}

void show_already_listed(const std::string& path, int position) {
    warn(path, std::string("is ALREADY in your PATH statement (as Entry ") + entry_letter(position) + ")");
}

void show_list_full() {
    // The 19 is kListPlaces written out as text, as the 127 in show_too_long is kCommandLineMax;
    // each must change with its constant.
    warn("Your PATH statement already holds 19 entries.", "Remove an entry before adding another.");
}

void show_too_long(std::size_t length) {
    warn("The new PATH statement would be " + std::to_string(length) + " characters long; DOS reads 127.",
         "Remove or shorten an entry, then save again.");
}

void show_branches() {
    warn(run.autoexec_path + " has several PATH statements in different branches.",
         "Change them with a text editor: saving here would merge them.", " Press any key to exit ");
}

bool restore_wanted(bool missing) {
    winkit::Window window;
    open_window(window, kWarningFrame, "[ Warning ]", 0x2B);
    // Replaces the last four characters: "C:\AUTOEXEC.BAT" becomes "C:\AUTOEXEC.OLD". This relies
    // on the path ending in a dot and three letters.
    const std::string backup = run.autoexec_path.substr(0, run.autoexec_path.size() - 4) + ".OLD";
    window.put_centred(
        1, run.autoexec_path + (missing ? " is missing" : " is empty") + ", but " + backup + " holds a copy.",
        0x2E);
    window.put_centred(2, "Put the copy back as " + run.autoexec_path + " (Y/N)? ", 0x26);
    winkit::show_cursor();
    winkit::discard_typed_keys();
    // Unlike ask_yes, this shows Y as the answer, so Enter alone accepts the copy; Esc still means
    // N.
    const bool yes = winkit::ask_key(window, "YN", 'Y', 0x2B, 'N') == 'Y';
    winkit::hide_cursor();
    return yes;
}

int ask_place(const std::string& path) {
    winkit::Window window;
    open_window(window, kPlaceFrame, "[ Place Directory in PATH ]", 0x1B);
    window.border_text(10, letter_range(free_letter()), 0x1A);
    window.put_centred(0, "BEFORE which directory in your PATH would you like place", 0x1B);
    window.put_centred(1, path, 0x1E);
    window.write("? ", 0x1B);
    // The free letter is allowed, since a new entry may go behind the last one: with 3 entries,
    // "D" returns 4, which insert_entry takes as the end.
    const int place = ask_letter(free_letter());
    winkit::hide_cursor();
    return place;
}

int ask_entry(Choice choice) {
    const bool revise = choice == Choice::revise;
    winkit::Window window;
    open_window(window, kChoiceFrame,
                revise ? "[ Select Directory To Revise ]" : "[ Remove Directory From PATH ]", 0x1B);
    window.border_text(10, letter_range(last_letter()), 0x1D);
    window.put_centred(0,
                       revise ? "Which directory would you like edit? "
                              : "Which directory would you like remove from your PATH ? ",
                       0x1B);
    const int position = ask_letter(last_letter());
    winkit::hide_cursor();
    return position;
}

bool verify_removal(const std::string& entry) {
    winkit::Window window;
    open_window(window, kChoiceFrame, "[ VERIFY REMOVAL FROM PATH ]", 0x1A);
    window.write(" Remove ", 0x1B);
    window.write(entry, 0x1E);
    window.write(" (Y/N)? ", 0x1B);
    const bool yes = ask_yes(window, 0x1F);
    winkit::hide_cursor();
    return yes;
}

// Reports only; the list itself is not touched here.
void show_swapped() {
    winkit::Window window;
    open_window(window, kMoveFrame, "[ Rearrange Entries in PATH ]", 0x4A);
    window.put_centred(0, "Entry A has been swapped with Entry B.", 0x4B);
    wait_for_key();
}

// Both numbers are written as soon as they are typed, so after a false result they may hold 0 or a
// refused pair and must not be used.
bool ask_move(int& source, int& target) {
    winkit::Window window;
    open_window(window, kMoveFrame, "[ Rearrange Entries in PATH ]", 0x4A);
    window.border_text(3, letter_range(last_letter()), 0x49);
    window.write("  Which directory would you like move? ", 0x4B);
    source = ask_letter(last_letter());
    if (source == 0) return false;
    window.write(std::string(1, entry_letter(source)), 0x4E);
    window.write("\n", 0x4A);  // the one-row window scrolls the first question away
    window.write(std::string("  Move Entry ") + entry_letter(source) + " to BEFORE which other directory? ",
                 0x4A);
    target = ask_letter(free_letter());
    if (target == 0) return false;
    window.write(std::string(1, entry_letter(target)), 0x4E);
    winkit::hide_cursor();
    // The same rule as in move_entry: for entry 2, going before 2 or before 3 leaves it where it
    // is. The two tests must agree, or a move reported as accepted could change nothing.
    if (target != source && target != source + 1) return true;
    window.clear();
    window.write("Such a move would have NO effect!", 0x4B);
    wait_for_key();
    return false;
}

char ask_save() {
    winkit::Window window;
    open_window(window, kSaveFrame, "[ Save Changes? ]", 0x6B);
    window.put(0, 1, "Would you like to:", 0x6E);
    window.put(1, 1, "<S>ave changes, <A>bort changes or <C>ontinue editing? ", 0x6F);
    winkit::show_cursor();
    winkit::discard_typed_keys();
    // Esc is no answer here: only one of the three letters leaves the loop, so a stray key cannot
    // drop unsaved changes.
    for (;;) {
        const char letter = winkit::key_upper(winkit::read_key());
        if (letter == 'S' || letter == 'A' || letter == 'C') {
            winkit::hide_cursor();
            return letter;
        }
        console_bell();
    }
}

bool reboot_wanted() {
    winkit::Window window;
    open_window(window, kRebootFrame, "[ Reboot to Activate New PATH? ]", 0x4B);
    window.put_centred(0, run.autoexec_path + " has been successfully updated.", 0x4B);
    window.at(2, 0);
    window.write(
        "     In order to have your new PATH take effect, you\n"
        "            must first REBOOT your computer.\n\n",
        0x4E);
    // The text fills the window's seven inner rows: the message is on row 0, the notice on rows 2
    // and 3, this question on row 5 and the second on row 6. One more line would scroll the
    // message away.
    window.write("  Reboot now (REMEMBER: ANY UNSAVED WORK WILL BE LOST)? ", 0x4F);
    if (!ask_yes(window, 0x4F)) return false;
    window.write("\n                     Are you CERTAIN? ", 0xCF);
    // ask_yes throws typed keys away before it asks, so a second Y typed ahead cannot confirm the
    // reboot.
    return ask_yes(window, 0xCF);
}

void error_window(Failure failure) {
    winkit::Window window;
    // Opened directly and not through open_window, which calls this routine when a window fails
    // and would then recurse without end. If this window fails too, only the message is skipped.
    if (window.open({kErrorFrame.top, kErrorFrame.left, kErrorFrame.bottom, kErrorFrame.right,
                     winkit::Border::single, kErrorFrame.border, kErrorFrame.interior, true})) {
        window.title("[ Error Encountered ]", winkit::Place::left, 0x1A);
        window.write("\n", 0x1F);
        if (failure == Failure::windows)
            window.write("               Error #1 - Problem opening text windows.\n", 0x1F);
        else
            window.write(
                "             Error encountered attempting to REBOOT.\n"
                "                     Please do so manually.\n",
                0x1F);
        window.write("\n    See documentation or contact technical support for assistance.\n", 0x13);
        window.border_text(25, " Press any key to exit ", 0x9A);
        wait_for_key();
    }
    // Runs whether or not the error window opened. It also takes down the dialog that was
    // interrupted, since control never goes back to it.
    restore_screen();
    dos::exit(1);
}

}  // namespace path_editor
