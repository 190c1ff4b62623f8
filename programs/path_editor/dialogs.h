// The editor's windows and questions. Each routine opens its window, asks, and closes
// it again; only the list window stays open until the next pass closes every window.
#pragma once

#include <cstddef>
#include <string>

namespace path_editor {

// Start-up: the window kit, the saved screen and cursor position, the cursor hidden.
void start_screen();
// Closes every window, puts the saved screen and cursor position back, shows the cursor.
void restore_screen();

// Closes every window and opens the list window with the entries.
void open_list_window();
// List-only mode: " Press any key to exit " on the list window, then a key.
void wait_to_exit();
// The option menu: 'A', 'E', 'R', 'M' or 'Q', as the entry count allows.
char menu_choice();
// The input window (adding, or revising with the text shown). Enter keeps what was
// typed, Esc empties it.
void edit_directory(std::string& text, bool revising);
// "does not exist.  Include it in your PATH anyway (Y/N)? ": true on Y.
bool include_anyway(const std::string& path);
// The path is the list's entry `position` already.
void show_already_listed(const std::string& path, int position);
// The list has no place left for another entry.
void show_list_full();
// The new PATH statement would be `length` characters long, more than DOS reads.
void show_too_long(std::size_t length);
// A boot-menu file: its branches' PATH statements cannot be merged; a key ends.
void show_branches();
// AUTOEXEC.BAT is missing or blank while AUTOEXEC.OLD holds a copy: true on Y (the
// shown answer, taken by Enter).
bool restore_wanted(bool missing);
// The place window: the entry before which the path goes (count + 1: the end), 0 on Esc.
int ask_place(const std::string& path);
// The select (revise) and remove windows: an entry number, 0 on Esc.
enum class Choice { revise, remove };
int ask_entry(Choice choice);
// " Remove %s (Y/N)? ": true on Y.
bool verify_removal(const std::string& entry);
// Two entries: they changed places; the window says so and waits for a key.
void show_swapped();
// More entries: the entry to move and the one it goes before (count + 1: the end).
// False on Esc, and after saying so (and a key) when the move would change nothing.
bool ask_move(int& source, int& target);
// "<S>ave changes, <A>bort changes or <C>ontinue editing? ": 'S', 'A' or 'C'.
char ask_save();
// The reboot window: true after Y to both questions.
bool reboot_wanted();

enum class Failure { windows, reboot };
// The error window; after a key the screen is put back and the program ends with 1.
[[noreturn]] void error_window(Failure failure);

}  // namespace path_editor
