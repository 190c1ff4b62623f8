// Moving into a directory: its drive's current directory, then the current drive.
#include "make_directory/make_directory.h"
#include "platform/dos/dos.h"
#include "support/colour_roles.h"
#include "support/console.h"
#include "support/finish.h"
#include "support/prompts.h"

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

void wipe_question() {
    support::clear_status_lines(2);
}

}  // namespace make_directory
