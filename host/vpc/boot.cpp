// vpc boot: the machine in this terminal. Each boot switches the machine on (blank
// screen, boot drive current, every directory the root), runs the command interpreter
// named by COMSPEC with /P, which runs AUTOEXEC.BAT and gives the user its prompt, and
// boots again when a program restarts the machine. The session ends when the command
// interpreter ends (EXIT), or at once with the front end's Ctrl-F9, which stops every
// program of the machine (exit status 125, as for a program that was killed).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

#include "host/vpc/session.h"
#include "host/vpc/vpc.h"
#include "virtual_pc/machine/process.h"

#ifdef ORVALE_HAVE_FRONTEND
#include "host/frontend/terminal.h"
#endif

namespace vpc {

#ifndef ORVALE_HAVE_FRONTEND

int boot_machine(const std::string&) {
    std::cerr << "vpc: boot needs the terminal front end, which this build does not have (install "
                 "libncurses-dev)\n";
    return 1;
}

#else

namespace {

// COMSPEC of the machine's boot environment, or the boot drive's COMMAND.COM.
std::string command_interpreter(const machine::Process& proc) {
    for (const std::string& e : proc.env)
        if (e.size() > 8 && (e.compare(0, 8, "COMSPEC=") == 0 || e.compare(0, 8, "comspec=") == 0))
            return e.substr(8);
    return std::string(1, static_cast<char>('A' + proc.config.boot_drive)) + ":\\COMMAND.COM";
}

}  // namespace

int boot_machine(const std::string& given) {
    std::string dir = machine_dir(given);
    if (dir.empty()) return usage_failure();
    MachineLock lock;
    if (!take_machine(dir, lock)) return 1;
    machine::Process& proc = machine::process();
    machine::State& s = *proc.state;
    std::string error;

    frontend::Terminal terminal;
    if (!terminal.open(error)) {
        std::cerr << "vpc: boot needs a terminal: " << error << "\n";
        return 1;
    }
    greet(terminal);
    std::string comspec = command_interpreter(proc);
    int exit_code = 0;
    bool no_interpreter = false;
    bool power_on = true;
    int killed_in_a_row = 0;
    for (;;) {
        clear_run_files(dir);
        if (power_on) {
            power_on_keeping_reset_flag(s, proc.config);
            apply_config(s, proc.config);
        }
        s.mode = machine::Mode::interactive;
        s.record = 0;
        s.booted = 1;
        s.outcome = machine::Outcome::none;
        terminal.redraw();
        // After a reboot the interpreter runs AUTOEXEC.BAT again; after the host killed
        // it, a new one just gives the prompt.
        KeptRun runner = start_runner(s, dir, comspec, power_on ? " /P" : "", true);
        if (runner.keeper < 0) return 1;
        int status = 0;
        bool hung_up = false;
        for (;;) {
            pid_t r = ::waitpid(runner.keeper, &status, WNOHANG);
            if (r == runner.keeper || (r < 0 && errno != EINTR)) break;
            if (!step_terminal(terminal, s, dir, runner, status)) {
                hung_up = true;
                break;
            }
        }
        release_kept_run(runner);
        machine::Outcome outcome = s.outcome;
        clear_handshake(s);  // a program killed inside a keyboard step held the keyboard
        bool rebooted =
            outcome == machine::Outcome::rebooted_warm || outcome == machine::Outcome::rebooted_cold;
        power_on = rebooted;
        if (rebooted && !hung_up) continue;
        // The host killed the interpreter (or its runner): the prompt comes back, unless
        // that keeps happening.
        bool killed = outcome == machine::Outcome::crashed ||
                      (outcome == machine::Outcome::none && WIFSIGNALED(status));
        killed_in_a_row = killed ? killed_in_a_row + 1 : 0;
        if (killed && !hung_up && killed_in_a_row < 5) continue;
        s.outcome = rebooted ? outcome : machine::Outcome::none;
        if (WIFEXITED(status)) {
            exit_code = WEXITSTATUS(status);
            no_interpreter = start_failed(dir, exit_code);
        } else {
            exit_code = 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        }
        break;
    }
    leave_terminal(terminal, s, dir);
    if (terminal.end_asked()) {
        say_session_ended();
        return 125;
    }
    if (no_interpreter) {
        std::cerr << "vpc: the machine has no command interpreter at " << comspec
                  << " (vpc init DIR --install 'C:\\ORVALDOS' puts COMMAND.COM there)\n";
        return 1;
    }
    return exit_code;
}

#endif

}  // namespace vpc
