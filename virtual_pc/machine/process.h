// What one DOS program process knows of its machine: the configuration, the shared
// state, its own DOS path (argv[0]), its command tail and its DOS environment.
//
// A program learns these from the process that started it (vpc or the exec service)
// through host environment variables:
//   VPC_MACHINE   machine directory
//   VPC_PROGRAM   the program's fully qualified DOS path
//   VPC_TAIL      the command tail (at most 126 characters, as DOS keeps it)
//   VPC_DOSENV    the DOS environment, entries separated by \x1f
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/state.h"

namespace machine {

struct Process {
    Config config;
    State* state = nullptr;
    std::string program;  // C:\ORVALDOS\FILESCAN.EXE
    std::string tail;  // " *C:\WORK +S*.BAK /D"
    std::vector<std::string> env;  // "NAME=value", DOS environment of this process
    uint32_t drive_changes = 0;  // the state's count of drive changes when the drives were read
    uint32_t drive_reads = 0;  // how often the drives were read again since the start
};

// Attaches this process to the machine named by VPC_MACHINE. Returns false with
// `error` set when the variables are missing or the machine cannot be used.
bool attach(std::string& error);

// The attached process (valid after attach succeeded).
Process& process();
bool attached();

// Attaches to a machine directory for tools that are not DOS programs (vpc, the
// front end, the harness): config and state only.
bool attach_tool(const std::string& dir, std::string& error);

// Reads machine.ini's drives again when they changed since this process read them (the
// state's count of drive changes moved: a diskette was ejected, inserted or swapped);
// true when it did. The DOS and BIOS services ask before they look at a drive. A
// machine.ini that cannot be read now leaves the drives as they were.
bool refresh_drives();
// Tells every process of the machine that machine.ini's drives have changed.
void note_drive_change(State& state);

// The path of a file of the run folder (run_files.h) of the attached machine.
std::string run_file(std::string_view name);  // DIR/run/NAME

// A write to a run file failed with host error `err`: the run's record is not whole,
// and vpc says so rather than report what it lost.
void record_write_failed(int err);

// Host environment entries a child program needs (VPC_MACHINE etc.).
std::vector<std::string> child_host_env(const std::string& program, const std::string& tail,
                                        const std::vector<std::string>& dos_env);

}  // namespace machine
