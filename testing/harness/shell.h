// A host shell command line run from a test: what vpc prints and its exit status, for
// the tests of vpc's own commands.
#pragma once

#include <string>

namespace harness {

struct ShellOutput {
    int status = -1;  // the exit status; -1 when the command could not run or was killed
    std::string out;  // what it wrote to standard output
};

// Runs `command` through /bin/sh; its standard error goes where the command line says.
ShellOutput shell(const std::string& command);

}  // namespace harness
