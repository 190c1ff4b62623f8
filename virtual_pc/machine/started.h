// The record of the programs a run starts, in the run file run/programs: every program
// the DOS exec service starts while the machine records (the first one, children, and
// programs started in place of their caller), and the exit code of each that ends.
//
// Each process writes its own lines: a program's start is written by the process that
// becomes the program (so a start in place is in order with what came before), a
// failed start by the same process, and an exit by the parent that waited for it. An
// exit belongs to the last program started in that host process, since a program
// started in place takes over its caller's process.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace machine {

struct StartedProgram {
    std::string path;  // DOS path, as DOS started it
    std::string tail;  // command tail, exactly as passed (code page 437 bytes)
    std::string how;  // "first", "in-place" or "child"
    std::optional<int> exit_code;  // when it ended with one
};

// Written by the process about to become the program (how: first, in-place or child).
void record_start(const std::string& how, const std::string& path, const std::string& tail);
// The start that this process recorded last did not happen.
void record_start_failed();
// The program that host process `pid` ran last ended with `code`.
void record_exit(int pid, int code);

// Reads a record file; a missing file is an empty list.
std::vector<StartedProgram> read_started(const std::string& file);

}  // namespace machine
