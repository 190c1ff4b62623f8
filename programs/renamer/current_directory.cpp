// The drive's current directory while the source is renamed: moved to the root when
// it is the source or lies inside it, and put back on the way out.
#include <string>

#include "interface/dos/dos.h"
#include "programs/renamer/renamer.h"

namespace renamer {

void move_current_directory_aside() {
    const char letter = run.source_path[0];
    std::string directory;
    dos::get_current_directory(letter - 'A' + 1, directory);
    run.saved_current = std::string(1, letter) + ":\\" + directory;

    if (run.saved_current == run.source_path)
        run.move_state = MoveState::at_source;
    else if (run.saved_current.rfind(run.source_path + "\\", 0) == 0)
        run.move_state = MoveState::below_source;
    else
        return;
    dos::change_directory(std::string(1, letter) + ":\\");
}

// A change that fails is not reported: the drive's current directory stays at its root.
void restore_current_directory() {
    if (run.move_state == MoveState::none) return;
    if (run.exit_code != 0)
        dos::change_directory(run.saved_current);
    else if (run.move_state == MoveState::at_source)
        dos::change_directory(run.new_path);
    else
        dos::change_directory(run.new_path + run.saved_current.substr(run.source_path.size()));
}

}  // namespace renamer
