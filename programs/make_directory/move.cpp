// Moving into a directory: its drive's current directory, then the current drive.
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "libraries/support/prompts.h"
#include "programs/make_directory/make_directory.h"

namespace make_directory {

void move_into(const std::string& path) {
    if (dos::change_directory(path) != dos::OK) {
        support::print_in(support::colour_error(), "Error moving to " + path + "!\n\r");
        support::finish(1);
    }
    const int drive = path[0] - 'A';
    if (drive != dos::get_current_drive()) dos::select_drive(drive);
    support::print_in(support::colour_key(), "Move successful.  You are now in ");
    support::print_in(support::colour_item(), path);
    support::print_in(support::colour_key(), ".\n\r");
}

void wipe_question() { support::clear_status_lines(2); }

}  // namespace make_directory
