// Placeholder until the window kit is on main: every window fails to open.
#include "path_editor/dialogs.h"

#include "platform/bios/bios.h"
#include "platform/dos/dos.h"

namespace path_editor {

namespace {
int saved_row = 0, saved_column = 0;
}

bool start_screen() {
    bios::get_cursor(saved_row, saved_column);
    bios::set_cursor_shape(0x20, 0x20);
    return true;
}

void restore_screen() {
    bios::set_cursor(saved_row, saved_column);
    bios::set_cursor_shape(6, 7);
}

void open_list_window() { error_window(Failure::windows); }
void wait_to_exit() {}
char menu_choice() { return 'Q'; }
void edit_directory(std::string&, bool) {}
bool include_anyway(const std::string&) { return false; }
void show_already_listed(const std::string&, int) {}
void show_list_full() {}
int ask_place(const std::string&) { return 0; }
int ask_entry(Choice) { return 0; }
bool verify_removal(const std::string&) { return false; }
void show_swapped() {}
bool ask_move(int&, int&) { return false; }
char ask_save() { return 'A'; }
bool reboot_wanted() { return false; }

void error_window(Failure) {
    restore_screen();
    dos::exit(1);
}

}  // namespace path_editor
