// What the editor does with the list: one pass of the main loop and its actions.
#pragma once

namespace path_editor {

// One pass: the list window, then the first pass's directory or the menu's choice.
// Install mode adds the command line's directory and saves without any window.
void run_pass(bool first);

}  // namespace path_editor
