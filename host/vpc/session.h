// What `vpc run` and `vpc boot` share: the machine directory, the lock that keeps one
// vpc per machine, the machine's power-on values, the run files and the handshake made
// ready for a run, the runner process that starts a DOS program in the run's own
// process group, and the terminal while a run's group runs in it.
#pragma once

#include <sys/types.h>

#include <string>

#include "host/vpc/keeper.h"
#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/state.h"

namespace frontend {
class Terminal;
}

namespace vpc {

// The machine directory from --machine or $VPC_MACHINE, absolute; empty with a
// message printed when there is none.
std::string machine_dir(const std::string& given);

// Holds the machine for one vpc at a time; the lock goes with the process and the
// keeper of its run (the programs of the run do not keep it).
class MachineLock {
public:
    MachineLock() = default;
    MachineLock(const MachineLock&) = delete;
    MachineLock& operator=(const MachineLock&) = delete;
    ~MachineLock();
    // False when another process holds it (`why` says "is in use by process PID" for
    // the vpc that took it while that one runs, else "is in use by another process")
    // or the lock cannot be made or opened (`why` says what is wrong with it).
    bool acquire(const std::string& dir, std::string& why);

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

// Empties the run files the last run left (the programs append to them) in place, so
// that a run makes and removes no file on the host, and removes its start error. A run
// file that is not a plain file is removed.
void clear_run_files(const std::string& dir);

// Clears the handshake of whatever process the last run left (a crash, a kill): none
// runs, none waits for a key, none holds the keyboard.
void clear_handshake(machine::State& s);

// Writes `text` as the whole of the file at `path`, in place (made when missing), so
// that a terminal, a pipe or a device named by an option is written too. False when it
// cannot be written.
bool write_whole_file(const std::string& path, const std::string& text);

// Starts the runner through the run's keeper (keeper.h): the first process of a new
// process group, which starts `program` with `tail` through the DOS exec service as its
// child and ends with its exit code (127 after a failed start, with run/start_error
// written), so that the caller can start the program again when the host kills it. With
// `quiet_stdio` the runner's host standard input and output are /dev/null and its
// standard error goes to run/host_stderr, so that nothing disturbs the terminal the front
// end draws on. The keeper is -1 when nothing could be started.
KeptRun start_runner(machine::State& s, const std::string& dir, const std::string& program,
                     const std::string& tail, bool quiet_stdio);

// Starts the run's first program itself: set up as the runner is, the new process group's
// first process becomes `program` through the DOS exec service (in place, recorded as the
// run's first), one process fewer than a runner. Its exit status (and so the keeper's) is
// the program's; a failed start ends it with 127 and run/start_error written, as the
// runner's.
KeptRun start_first_program(machine::State& s, const std::string& dir, const std::string& program,
                            const std::string& tail, bool quiet_stdio);

// Whether a run's first process that ended with `exit_code` could not start its
// program: 127, with the run's start error written.
bool start_failed(const std::string& dir, int exit_code);

// Shows what the runner wrote to its standard error while the front end had the
// terminal (see start_runner).
void show_runner_errors(const std::string& dir);

#ifdef ORVALE_HAVE_FRONTEND
// The front end's greeting on its status (the terminal's title, the row below the PC
// screen): its own keys.
void greet(frontend::Terminal& terminal);

// One round of the front end while the run's group runs in the terminal: draws and
// passes keys for up to 10 ms, and saves a screenshot of machine `dir` for each press of
// the screenshot key, saying where on the status. False when the terminal has gone
// away or the user pressed the key that ends the session (terminal.end_asked()); the
// run is then ended, every process of it gone, and its keeper reaped into `status`.
bool step_terminal(frontend::Terminal& terminal, machine::State& s, const std::string& dir, KeptRun& run,
                   int& status);

// The line vpc prints after the session key ended a session or run.
void say_session_ended();

// Gives the terminal back, leaving the last screen in its scroll-back and, after it,
// what the run wrote to the host's standard error meanwhile.
void leave_terminal(frontend::Terminal& terminal, machine::State& s, const std::string& dir);
#endif

}  // namespace vpc
