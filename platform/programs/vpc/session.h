// What `vpc run` and `vpc boot` share: the machine directory, the lock that keeps one
// vpc per machine, the machine's power-on values, and the runner process that starts
// a DOS program in the run's own process group.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/machine/config.h"
#include "platform/machine/state.h"

namespace vpc {

// The machine directory from --machine or $VPC_MACHINE, absolute; empty with a
// message printed when there is none.
std::string machine_dir(const std::string& given);

// Holds the machine for one vpc at a time; the lock goes with the process (the
// processes it forks do not keep it).
class MachineLock {
public:
    MachineLock() = default;
    MachineLock(const MachineLock&) = delete;
    MachineLock& operator=(const MachineLock&) = delete;
    ~MachineLock();
    // False when another process holds it (`holder` says "process PID" for the vpc
    // that took it while that one runs, else "another process") or the lock file
    // cannot be made.
    bool acquire(const std::string& dir, std::string& holder);

private:
    int fd_ = -1;
};

// Takes the machine in `dir` for this vpc: it must be a machine directory, no other vpc
// may hold it, and its configuration and state must be usable. Holds it through `lock`,
// attaches this process as the machine's tool and makes the run directory. Prints one
// line and returns false when any of that fails.
bool take_machine(const std::string& dir, MachineLock& lock);

// Brings the BIOS values that come from machine.ini in line with it (a changed video
// setting takes effect at the next run, as after a switch on a real PC).
void apply_config(machine::State& s, const machine::Config& c);

// Power-on after a reboot or at a boot: everything fresh except the reset flag at
// 0040:0072, which tells the next programs whether the reboot was warm.
void power_on_keeping_reset_flag(machine::State& s, const machine::Config& c);

// Forks the runner: the first process of a new process group, which starts `program`
// with `tail` through the DOS exec service as its child and ends with its exit code (127
// after a failed start, with run/start_error written), so that the caller can start the
// program again when the host kills it. With `quiet_stdio` the runner's host standard
// input and output are /dev/null and its standard error goes to run/host_stderr, so
// that nothing disturbs the terminal the front end draws on. Returns the runner's pid,
// or -1.
pid_t start_runner(machine::State& s, const std::string& dir, const std::string& program,
                   const std::string& tail, bool quiet_stdio);

// Forks the run's first program itself: set up as the runner is, the new process group's
// first process becomes `program` through the DOS exec service (in place, recorded as the
// run's first), one process fewer than a runner. Its exit status is the program's; a
// failed start ends it with 127 and run/start_error written, as the runner's. Returns
// its pid, or -1.
pid_t start_first_program(machine::State& s, const std::string& dir, const std::string& program,
                          const std::string& tail, bool quiet_stdio);

// From now on a signal that ends vpc (hang-up, Ctrl-C, SIGTERM, ...) first ends every
// process of the run's group, then vpc as the signal asks. (A terminal run leaves these
// signals to the front end, which ends the run itself.)
void end_group_on_signals(pid_t group);

// Shows what the runner wrote to its standard error while the front end had the
// terminal (see start_runner).
void show_runner_errors(const std::string& dir);

}  // namespace vpc
