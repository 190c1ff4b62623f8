// Moving the drive's current directory out of the tree before it is removed.
#include <string>

#include "interface/dos/dos.h"
#include "programs/treedel/treedel.h"

namespace treedel {

namespace {

// "X:\" and the directory DOS reports as the drive's current one.
std::string current_directory_of(char letter) {
    std::string directory;
    dos::get_current_directory(letter - 'A' + 1, directory);
    return std::string(1, letter) + ":\\" + directory;
}

}  // namespace

void move_out_of_tree() {
    const char letter = run.target[0];
    // A plain substring test: a current directory whose path merely begins with the
    // target's text (C:\FOOBAR for C:\FOO) is moved too.
    if (current_directory_of(letter).find(run.target) == std::string::npos) return;
    dos::change_directory(run.target);
    dos::change_directory(std::string(1, letter) + ":..");
    run.moved = true;
    run.new_current = current_directory_of(letter);
}

}  // namespace treedel
