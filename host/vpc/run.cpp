// vpc run: one DOS program in a machine with its JSON report: headless (keys from
// --keys), or in a terminal through the front end when standard input and output are a
// terminal and no keys are given.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <thread>

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "interface/dos/vocabulary.h"
#ifdef ORVALE_HAVE_FRONTEND
#include "host/frontend/terminal.h"
#endif
#include "host/vpc/keys.h"
#include "host/vpc/report.h"
#include "host/vpc/screen_png.h"
#include "host/vpc/session.h"
#include "host/vpc/vpc.h"
#include "interface/text/text.h"
#include "virtual_pc/machine/host_file.h"
#include "virtual_pc/machine/process.h"
#include "virtual_pc/machine/run_files.h"
#include "virtual_pc/machine/started.h"

namespace vpc {
namespace {

// Whether an output file can be written, tried before the run starts: an existing file
// is opened for writing, a missing one is made and removed again.
bool can_write(const std::string& path, std::string& why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) ::unlink(path.c_str());
    }
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

std::string quote_arg(const std::string& a) {
    if (a.find_first_of(" \t") == std::string::npos && !a.empty()) return a;
    return "\"" + a + "\"";
}

nlohmann::json frames_json(const std::string& data) {
    nlohmann::json frames = nlohmann::json::array();
    namespace run_files = machine::run_files;
    for (size_t off = 0; off + run_files::kFrameBytes <= data.size(); off += run_files::kFrameBytes) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data() + off);
        frames.push_back(
            {{"screen", screen_json(p)},
             {"attributes", attributes_json(p)},
             {"cursor", cursor_json(p[run_files::kFrameCursorRow], p[run_files::kFrameCursorColumn],
                                    p[run_files::kFrameCursorVisible] != 0)}});
    }
    return frames;
}

// What one run holds from its options to its exit status.
struct Run {
    std::string dir;  // the machine directory
    std::vector<uint16_t> keys;  // typed at key waits
    std::vector<machine::TimedKey> timed;  // typed at a DOS call count
    std::string program, tail;  // DOS path and command tail
    bool interactive = false;  // the front end has the terminal
#ifdef ORVALE_HAVE_FRONTEND
    frontend::Terminal terminal;
#endif
    uint32_t beeps_before = 0;
    KeptRun kept;  // the run's keeper and first process
    int status = 0;  // the keeper's wait status: the first process's
    bool timed_out = false;
    machine::Outcome outcome = machine::Outcome::none;
    int exit_code = -1;  // when the outcome is exited
    bool start_failed = false;  // the program could not be started
};

// The keys of --keys and --type-after, within what the machine's script holds. Prints
// one line and returns false for a bad option.
bool read_keys(const RunOptions& o, Run& run) {
    std::string error;
    if (!parse_keys(o.keys, run.keys, error)) {
        std::cerr << "vpc: --keys: " << error << "\n";
        return false;
    }
    if (run.keys.size() > static_cast<size_t>(machine::kScriptMax)) {
        std::cerr << "vpc: --keys: more than " << machine::kScriptMax << " keys\n";
        return false;
    }
    for (const std::string& t : o.type_after) {
        size_t eq = t.find('=');
        char* end = nullptr;
        unsigned long n = std::strtoul(t.c_str(), &end, 10);
        if (eq == std::string::npos || end != t.c_str() + eq) {
            std::cerr << "vpc: --type-after needs N=KEYS, not '" << t << "'\n";
            return false;
        }
        std::vector<uint16_t> ks;
        if (!parse_keys(t.substr(eq + 1), ks, error)) {
            std::cerr << "vpc: --type-after: " << error << "\n";
            return false;
        }
        for (uint16_t k : ks) run.timed.push_back({static_cast<uint32_t>(n), k, 0});
    }
    if (run.timed.size() > static_cast<size_t>(machine::kTimedMax)) {
        std::cerr << "vpc: --type-after: more than " << machine::kTimedMax << " keys\n";
        return false;
    }
    return true;
}

// The program's DOS path and its command tail, within DOS's 126 characters.
bool read_command(const RunOptions& o, Run& run) {
    run.program = machine::ascii_upper(o.command[0]);
    for (size_t i = 1; i < o.command.size(); ++i) {
        run.tail += ' ';
        run.tail += quote_arg(o.command[i]);
    }
    if (run.tail.size() > dos::kMaxTail) {
        std::cerr << "vpc: the command tail is longer than the " << dos::kMaxTail
                  << " characters DOS allows\n";
        return false;
    }
    return true;
}

// Every output file asked for can be written, before anything runs.
bool outputs_writable(const RunOptions& o) {
    const std::pair<const char*, const std::string*> outputs[] = {{"--report", &o.report},
                                                                  {"--screen", &o.screen},
                                                                  {"--png", &o.png},
                                                                  {"--stdout", &o.stdout_file},
                                                                  {"--stderr", &o.stderr_file}};
    for (const auto& [option, path] : outputs) {
        std::string why;
        if (!path->empty() && !can_write(*path, why)) {
            std::cerr << "vpc: " << option << " " << *path << ": cannot be written (" << why << ")\n";
            return false;
        }
    }
    return true;
}

// In a terminal, without keys given, the run is the user's: the front end draws the
// screen and passes the typed keys. False when that terminal cannot be used.
bool open_terminal_if_interactive([[maybe_unused]] const RunOptions& o, [[maybe_unused]] Run& run) {
#ifdef ORVALE_HAVE_FRONTEND
    if (o.keys_given || !o.type_after.empty() || !::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        return true;
    std::string error;
    if (!run.terminal.open(error)) {
        std::cerr << "vpc: " << error << "; give --keys to run without the terminal\n";
        return false;
    }
    run.interactive = true;
    greet(run.terminal);
#endif
    return true;
}

// The machine as the run starts: nothing of the last run's files, afresh after a reboot,
// machine.ini's BIOS values, a clean handshake and an empty keyboard buffer with no
// break pending whatever the previous run left (a crash, a kill, keys typed during its
// work that it never read), and the keys to type.
void prepare_machine(machine::Process& proc, Run& run) {
    machine::State& s = *proc.state;
    clear_run_files(run.dir);
    if (s.outcome == machine::Outcome::rebooted_warm || s.outcome == machine::Outcome::rebooted_cold)
        power_on_keeping_reset_flag(s, proc.config);
    apply_config(s, proc.config);
    clear_handshake(s);
    // Keys and a Ctrl-Break that the last run left unread are not this run's.
    bios::flush_keys();
    s.outcome = machine::Outcome::none;
    s.reset_requested = 0;
    s.break_pending = 0;
    s.mode = run.interactive ? machine::Mode::interactive : machine::Mode::headless;
    s.booted = 0;
    s.record = 1;
    s.record_lost = 0;
    s.record_errno = 0;
    s.script_len = static_cast<uint32_t>(run.keys.size());
    s.script_pos = 0;
    for (size_t i = 0; i < run.keys.size(); ++i) s.script[i] = run.keys[i];
    s.timed_count = static_cast<uint32_t>(run.timed.size());
    for (size_t i = 0; i < run.timed.size(); ++i) s.timed[i] = run.timed[i];
    for (auto& h : s.fault_hits) h = 0;
    s.dos_calls = 0;
    run.beeps_before = s.beeps;
}

// Waits until the run's keeper ends (its first process has ended and every other with
// it), the time is up (the keeper is asked to end the run) or, in a terminal, the
// terminal goes away. Headless, vpc sleeps on the keeper's pidfd (without one, on older
// kernels, it looks every 2 ms).
void wait_for_run(const RunOptions& o, machine::State& s, Run& run) {
    const int pidfd = run.interactive ? -1 : static_cast<int>(syscall(SYS_pidfd_open, run.kept.keeper, 0));
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        pid_t r = ::waitpid(run.kept.keeper, &run.status, WNOHANG);
        if (r == run.kept.keeper) break;
        if (r < 0 && errno != EINTR) break;
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // An interactive run waits for its user; only a --timeout given bounds it.
        if ((!run.interactive || o.timeout_given) && elapsed > o.timeout_s) {
            run.timed_out = true;
            end_kept_run(run.kept, run.status);
            break;
        }
#ifdef ORVALE_HAVE_FRONTEND
        if (run.interactive) {
            if (!step_terminal(run.terminal, s, run.dir, run.kept, run.status)) break;
            continue;
        }
#endif
        if (pidfd >= 0) {
            struct pollfd p {
                pidfd, POLLIN, 0
            };
            const double left_ms = (o.timeout_s - elapsed) * 1000;
            ::poll(&p, 1, static_cast<int>(std::clamp(left_ms + 1, 1.0, 1e9)));
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (pidfd >= 0) ::close(pidfd);
    release_kept_run(run.kept);
}

// A terminal run leaves its last picture in the terminal's scroll-back, and what the
// programs wrote to the host's standard error after it.
void close_terminal([[maybe_unused]] machine::State& s, [[maybe_unused]] Run& run) {
#ifdef ORVALE_HAVE_FRONTEND
    if (run.interactive) leave_terminal(run.terminal, s, run.dir);
#endif
}

// How the run ended, from the machine's outcome and the first process's wait status; the
// first program's exit goes into the run's record, as the exec service records a child's.
// The handshake is left clean, a reboot noted for the next run.
void settle_outcome(machine::State& s, Run& run) {
    run.outcome = s.outcome;
    if (run.timed_out) {
        run.outcome = machine::Outcome::timeout;
    } else if (run.outcome == machine::Outcome::none) {
        if (WIFEXITED(run.status)) {
            run.exit_code = WEXITSTATUS(run.status);
            run.outcome = machine::Outcome::exited;
            run.start_failed = start_failed(run.dir, run.exit_code);
            if (!run.start_failed) machine::record_exit(run.kept.first, run.exit_code);
        } else {
            run.outcome = machine::Outcome::crashed;
        }
    }
    s.outcome =
        run.outcome == machine::Outcome::rebooted_warm || run.outcome == machine::Outcome::rebooted_cold
            ? run.outcome
            : machine::Outcome::none;
    s.running_pid.store(0);
    s.waiting.store(0);
    s.record = 0;
    s.script_len = 0;
    s.script_pos = 0;
    s.timed_count = 0;
}

// The JSON report of the run (DESIGN's fields, then the reset flag and keyboard flags,
// and the DOS error of a program that could not be started).
nlohmann::json make_report(const machine::Process& proc, const Run& run, const std::string& out,
                           const std::string& err) {
    namespace bda = machine::bda;
    const machine::State& s = *proc.state;
    int row = s.bda[bda::kCursorRow], col = s.bda[bda::kCursorColumn];
    bool visible = (s.bda[bda::kCursorStart] & bda::kCursorHidden) == 0;
    nlohmann::json report;
    report["exit_code"] =
        run.outcome == machine::Outcome::exited ? nlohmann::json(run.exit_code) : nlohmann::json(nullptr);
    report["outcome"] = outcome_name(run.outcome);
    report["screen"] = screen_json(s.video);
    report["attributes"] = attributes_json(s.video);
    report["cursor"] = cursor_json(row, col, visible);
    report["beeps"] = s.beeps - run.beeps_before;
    report["current_drive"] = std::string(1, static_cast<char>('A' + s.current_drive));
    nlohmann::json dirs = nlohmann::json::object();
    for (int d = 0; d < 26; ++d) {
        if (!proc.config.drives[d].configured) continue;
        std::string cwd(s.cwd[d], strnlen(s.cwd[d], sizeof s.cwd[d]));
        if (cwd.empty() || cwd[0] != '\\') cwd = "\\" + cwd;
        dirs[std::string(1, static_cast<char>('A' + d))] =
            std::string(1, static_cast<char>('A' + d)) + ":" + cwd;
    }
    report["current_directories"] = dirs;
    report["stdout"] = cp437_text(out);
    report["stderr"] = cp437_text(err);
    namespace run_files = machine::run_files;
    report["frames"] = frames_json(machine::read_host_file(run_files::path(run.dir, run_files::kFrames)));
    report["programs"] = programs_json(run_files::path(run.dir, run_files::kPrograms));
    char flag[8];
    std::snprintf(flag, sizeof flag, "%04X", bda::word(s.bda, bda::kResetFlag));
    report["reset_flag"] = flag;
    char kbflags[8];
    std::snprintf(kbflags, sizeof kbflags, "%04X", bda::word(s.bda, bda::kKeyboardFlags));
    report["keyboard_flags"] = kbflags;
    // A program that could not be started: the DOS error of the exec service, so that a
    // report is never missing or left over from an earlier run.
    if (run.start_failed)
        report["start_error"] =
            std::atoi(machine::read_host_file(run_files::path(run.dir, run_files::kStartError)).c_str());
    return report;
}

// Writes the report, the screen, the picture and the program's output to the files
// asked for (the report is made only when one of them needs it). False (with a line for
// each) when one cannot be written.
bool write_outputs(const RunOptions& o, const machine::Process& proc, const Run& run) {
    bool ok = true;
    auto output = [&ok](const char* option, const std::string& path, const std::string& text) {
        if (path.empty() || write_whole_file(path, text)) return;
        std::cerr << "vpc: " << option << " " << path << ": cannot be written\n";
        ok = false;
    };
    namespace run_files = machine::run_files;
    // The whole report only for --report; the screen and the outputs are made alone.
    nlohmann::json report;
    if (!o.report.empty())
        report = make_report(proc, run, machine::read_host_file(run_files::path(run.dir, run_files::kStdout)),
                             machine::read_host_file(run_files::path(run.dir, run_files::kStderr)));
    if (!o.report.empty()) output("--report", o.report, report.dump(2) + "\n");
    if (!o.screen.empty()) {
        std::string text;
        const nlohmann::json rows = o.report.empty() ? screen_json(proc.state->video) : report["screen"];
        for (const auto& r : rows) text += r.get<std::string>() + "\n";
        output("--screen", o.screen, text);
    }
    if (!o.png.empty()) {
        std::string png_error;
        if (!write_screen_png(*proc.state, o.png, png_error)) {
            std::cerr << "vpc: --png: " << png_error << "\n";
            ok = false;
        }
    }
    auto output_text = [&](const char* field, std::string_view file) -> std::string {
        if (!o.report.empty()) return report[field].get<std::string>();
        return cp437_text(machine::read_host_file(run_files::path(run.dir, file)));
    };
    if (!o.stdout_file.empty()) output("--stdout", o.stdout_file, output_text("stdout", run_files::kStdout));
    if (!o.stderr_file.empty()) output("--stderr", o.stderr_file, output_text("stderr", run_files::kStderr));
    return ok;
}

// vpc's exit status: the program's exit code, 127 for a program that could not be
// started, 124 for a time-out and 125 for a crash or a run ended with the front end's
// Ctrl-F9 (each with its line), 0 otherwise.
int exit_status(const RunOptions& o, const Run& run) {
    if (run.start_failed) return 127;
#ifdef ORVALE_HAVE_FRONTEND
    if (run.interactive && run.terminal.end_asked()) {
        say_session_ended();
        return 125;
    }
#endif
    switch (run.outcome) {
        case machine::Outcome::exited: return run.exit_code;
        case machine::Outcome::timeout:
            std::cerr << "vpc: the program neither ended nor waited for a key within " << o.timeout_s
                      << " s\n";
            return 124;
        case machine::Outcome::crashed: std::cerr << "vpc: the program crashed\n"; return 125;
        default: return 0;
    }
}

}  // namespace

int run_program(const RunOptions& o) {
    Run run;
    run.dir = machine_dir(o.machine);
    if (run.dir.empty()) return usage_failure();
    if (!read_keys(o, run)) return usage_failure();
    if (!read_command(o, run) || !outputs_writable(o)) return 1;

    MachineLock lock;
    if (!take_machine(run.dir, lock)) return 1;
    machine::Process& proc = machine::process();
    machine::State& s = *proc.state;
    if (!open_terminal_if_interactive(o, run)) return 1;
    prepare_machine(proc, run);

    // The program is the first process of the run's own process group: it is started
    // through the DOS exec service, in place of a process forked for it. A signal that
    // ends vpc ends the run too: the keeper sees vpc go.
    run.kept = start_first_program(s, run.dir, run.program, run.tail, run.interactive);
    if (run.kept.keeper < 0) return 1;
    wait_for_run(o, s, run);
    close_terminal(s, run);
    settle_outcome(s, run);

    // A report without what the programs wrote would tell of a run that did not happen.
    if (s.record_lost) {
        std::cerr << "vpc: " << machine::run_files::folder(run.dir)
                  << ": what the run's programs wrote could not all be kept ("
                  << std::strerror(s.record_errno) << "); no report is written\n";
        return 1;
    }
    if (!write_outputs(o, proc, run)) return 1;
    return exit_status(o, run);
}

}  // namespace vpc
