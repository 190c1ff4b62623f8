// The destination: accepted only as a new name within the source's parent.
#include <string>

#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "programs/renamer/renamer.h"

namespace renamer {

namespace {

[[noreturn]] void refuse_move() {
    support::print_in(support::colour_error(),
                      "You may not RENAME " + run.source + " to " + run.destination + ".\n\r");
    support::print_in(support::colour_name(), "Please use the MOVE command instead.\n\r");
    leave(1);
}

// A destination directory part, when there is one, must be the source's parent
// exactly, with its drive letter or without it.
bool same_directory() {
    const std::string& part = run.directory_part;
    if (part.empty()) return true;
    if (part.size() >= 2 && part[1] == ':') return part == run.source_parent;
    return part == run.source_parent.substr(2);
}

}  // namespace

void form_new_path() {
    const std::string& destination = run.destination;
    if (destination.size() >= 2 && destination[1] == ':' && destination[0] != run.source_path[0])
        refuse_move();

    run.source_parent = run.source_path.substr(0, run.source_path.rfind('\\'));
    const std::size_t slash = destination.rfind('\\');
    if (slash == std::string::npos && destination.size() >= 2 && destination[1] == ':') {
        // "C:NAME" names a place relative to the drive's current directory, as
        // SUB\NAME does to the parent's: refused before the question, not left for DOS
        // to refuse after it.
        refuse_move();
    } else if (slash == std::string::npos) {
        run.name_part = destination;
        run.directory_part.clear();
    } else {
        run.name_part = destination.substr(slash);
        run.directory_part = destination.substr(0, slash);
    }
    if (!same_directory()) refuse_move();

    run.new_path = run.source_parent;
    const bool parent_ends_in_slash = !run.source_parent.empty() && run.source_parent.back() == '\\';
    if (!parent_ends_in_slash && run.name_part[0] != '\\') run.new_path += '\\';
    run.new_path += run.name_part;
    if (run.new_path == run.source_path) {
        support::print_in(support::colour_error(),
                          "Your request would not result in any change of name!\n\r");
        leave(1);
    }
}

}  // namespace renamer
