// vpc run: one DOS program in a machine with its JSON report: headless (keys from
// --keys), or in a terminal through the front end when standard input and output are a
// terminal and no keys are given.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "platform/dos/dos.h"
#ifdef ORVALE_HAVE_FRONTEND
#include "platform/frontend/scrollback.h"
#include "platform/frontend/terminal.h"
#endif
#include "platform/machine/host_file.h"
#include "platform/machine/process.h"
#include "platform/machine/text.h"
#include "platform/programs/vpc/keys.h"
#include "platform/programs/vpc/report.h"
#include "platform/programs/vpc/session.h"
#include "platform/programs/vpc/vpc.h"

namespace fs = std::filesystem;

namespace vpc {
namespace {

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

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
    const size_t rec = 4003;
    for (size_t off = 0; off + rec <= data.size(); off += rec) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data() + off);
        frames.push_back({{"screen", screen_json(p)},
                          {"attributes", attributes_json(p)},
                          {"cursor", cursor_json(p[4000], p[4001], p[4002] != 0)}});
    }
    return frames;
}

}  // namespace

int run_program(const RunOptions& o) {
    std::string dir = machine_dir(o.machine);
    if (dir.empty()) return usage_failure();

    std::vector<uint16_t> keys;
    std::string error;
    if (!parse_keys(o.keys, keys, error)) {
        std::cerr << "vpc: --keys: " << error << "\n";
        return usage_failure();
    }
    if (keys.size() > static_cast<size_t>(machine::kScriptMax)) {
        std::cerr << "vpc: --keys: more than " << machine::kScriptMax << " keys\n";
        return usage_failure();
    }
    std::vector<machine::TimedKey> timed;
    for (const std::string& t : o.type_after) {
        size_t eq = t.find('=');
        char* end = nullptr;
        unsigned long n = std::strtoul(t.c_str(), &end, 10);
        if (eq == std::string::npos || end != t.c_str() + eq) {
            std::cerr << "vpc: --type-after needs N=KEYS, not '" << t << "'\n";
            return usage_failure();
        }
        std::vector<uint16_t> ks;
        if (!parse_keys(t.substr(eq + 1), ks, error)) {
            std::cerr << "vpc: --type-after: " << error << "\n";
            return usage_failure();
        }
        for (uint16_t k : ks) timed.push_back({static_cast<uint32_t>(n), k, 0});
    }
    if (timed.size() > static_cast<size_t>(machine::kTimedMax)) {
        std::cerr << "vpc: --type-after: more than " << machine::kTimedMax << " keys\n";
        return usage_failure();
    }

    std::string program = machine::ascii_upper(o.command[0]);
    std::string tail;
    for (size_t i = 1; i < o.command.size(); ++i) tail += " " + quote_arg(o.command[i]);
    if (tail.size() > 126) {
        std::cerr << "vpc: the command tail is longer than the 126 characters DOS allows\n";
        return 1;
    }

    const std::pair<const char*, const std::string*> outputs[] = {
        {"--report", &o.report}, {"--screen", &o.screen}, {"--png", &o.png},
        {"--stdout", &o.stdout_file}, {"--stderr", &o.stderr_file}};
    for (const auto& [option, path] : outputs) {
        std::string why;
        if (!path->empty() && !can_write(*path, why)) {
            std::cerr << "vpc: " << option << " " << *path << ": cannot be written (" << why << ")\n";
            return 1;
        }
    }

    MachineLock lock;
    if (!take_machine(dir, lock)) return 1;
    machine::Process& proc = machine::process();
    machine::State& s = *proc.state;
    std::error_code ec;
    for (const char* f : {"stdout", "stderr", "frames", "start_error", "host_stderr", "programs"}) fs::remove(dir + "/run/" + f, ec);

    // In a terminal, without keys given, the run is the user's: the front end draws the
    // screen and passes the typed keys.
    bool interactive = false;
#ifdef ORVALE_HAVE_FRONTEND
    frontend::Terminal terminal;
    if (!o.keys_given && o.type_after.empty() && ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
        if (!terminal.open(error)) {
            std::cerr << "vpc: " << error << "; give --keys to run without the terminal\n";
            return 1;
        }
        interactive = true;
    }
#endif

    // A reboot ended the previous run: the machine starts afresh.
    if (s.outcome == machine::Outcome::rebooted_warm || s.outcome == machine::Outcome::rebooted_cold)
        power_on_keeping_reset_flag(s, proc.config);
    apply_config(s, proc.config);
    // The handshake starts clean whatever the previous run left (a crash, a kill).
    s.running_pid.store(0);
    s.waiting.store(0);
    s.outcome = machine::Outcome::none;
    s.reset_requested = 0;
    s.break_pending = 0;
    s.mode = interactive ? machine::Mode::interactive : machine::Mode::headless;
    s.booted = 0;
    s.record = 1;
    s.script_len = static_cast<uint32_t>(keys.size());
    s.script_pos = 0;
    for (size_t i = 0; i < keys.size(); ++i) s.script[i] = keys[i];
    s.timed_count = static_cast<uint32_t>(timed.size());
    for (size_t i = 0; i < timed.size(); ++i) s.timed[i] = timed[i];
    for (auto& h : s.fault_hits) h = 0;
    s.dos_calls = 0;
    uint32_t beeps_before = s.beeps;

    // The runner is the first process of the run's own process group: it starts the
    // program through the DOS exec service, exactly as a DOS program starts a child.
    pid_t runner = start_runner(s, dir, program, tail, interactive);
    if (runner < 0) return 1;
    if (!interactive) end_group_on_signals(runner);

    // Headless, vpc sleeps on the runner's pidfd until the runner ends or the time is
    // up (without one, on older kernels, it looks every 2 ms).
    const int pidfd = interactive ? -1 : static_cast<int>(syscall(SYS_pidfd_open, runner, 0));
    auto start = std::chrono::steady_clock::now();
    int status = 0;
    bool timed_out = false;
    for (;;) {
        pid_t r = ::waitpid(runner, &status, WNOHANG);
        if (r == runner) break;
        if (r < 0 && errno != EINTR) break;
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // An interactive run waits for its user; only a --timeout given bounds it.
        if ((!interactive || o.timeout_given) && elapsed > o.timeout_s) {
            timed_out = true;
            ::kill(-runner, SIGKILL);
            ::waitpid(runner, &status, 0);
            break;
        }
#ifdef ORVALE_HAVE_FRONTEND
        if (interactive) {
            if (terminal.hung_up()) {
                ::kill(-runner, SIGKILL);
                ::waitpid(runner, &status, 0);
                break;
            }
            terminal.step(s, 10);
            continue;
        }
#endif
        if (pidfd >= 0) {
            struct pollfd p {pidfd, POLLIN, 0};
            const double left_ms = (o.timeout_s - elapsed) * 1000;
            ::poll(&p, 1, static_cast<int>(std::clamp(left_ms + 1, 1.0, 1e9)));
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (pidfd >= 0) ::close(pidfd);
    // Whatever is left of the run's group goes with it.
    ::kill(-runner, SIGKILL);
#ifdef ORVALE_HAVE_FRONTEND
    if (interactive) {
        // The last picture stays in the terminal's scroll-back.
        terminal.step(s, 0);
        terminal.close();
        std::string last = frontend::scrollback_text(s.video, s.bda[machine::bda::kVideoMode] == machine::bda::kModeMono);
        std::fwrite(last.data(), 1, last.size(), stdout);
        std::fflush(stdout);
        show_runner_errors(dir);
    }
#endif

    machine::Outcome outcome = s.outcome;
    int exit_code = -1;
    bool start_failed = false;
    if (timed_out) {
        outcome = machine::Outcome::timeout;
    } else if (outcome == machine::Outcome::none) {
        if (WIFEXITED(status)) {
            exit_code = WEXITSTATUS(status);
            outcome = machine::Outcome::exited;
            start_failed = exit_code == 127 && fs::exists(dir + "/run/start_error");
        } else {
            outcome = machine::Outcome::crashed;
        }
    }
    s.outcome = outcome == machine::Outcome::rebooted_warm || outcome == machine::Outcome::rebooted_cold
                    ? outcome
                    : machine::Outcome::none;
    s.running_pid.store(0);
    s.waiting.store(0);
    s.record = 0;
    s.script_len = 0;
    s.script_pos = 0;
    s.timed_count = 0;

    // The report.
    namespace bda = machine::bda;
    int row = s.bda[bda::kCursorRow], col = s.bda[bda::kCursorColumn];
    bool visible = (s.bda[bda::kCursorStart] & bda::kCursorHidden) == 0;
    std::string out = machine::read_host_file(dir + "/run/stdout");
    std::string err = machine::read_host_file(dir + "/run/stderr");
    nlohmann::json report;
    report["exit_code"] = outcome == machine::Outcome::exited ? nlohmann::json(exit_code) : nlohmann::json(nullptr);
    report["outcome"] = outcome_name(outcome);
    report["screen"] = screen_json(s.video);
    report["attributes"] = attributes_json(s.video);
    report["cursor"] = cursor_json(row, col, visible);
    report["beeps"] = s.beeps - beeps_before;
    report["current_drive"] = std::string(1, static_cast<char>('A' + s.current_drive));
    nlohmann::json dirs = nlohmann::json::object();
    for (int d = 0; d < 26; ++d) {
        if (!proc.config.drives[d].configured) continue;
        std::string cwd(s.cwd[d], strnlen(s.cwd[d], sizeof s.cwd[d]));
        if (cwd.empty() || cwd[0] != '\\') cwd = "\\" + cwd;
        dirs[std::string(1, static_cast<char>('A' + d))] = std::string(1, static_cast<char>('A' + d)) + ":" + cwd;
    }
    report["current_directories"] = dirs;
    report["stdout"] = cp437_text(out);
    report["stderr"] = cp437_text(err);
    report["frames"] = frames_json(machine::read_host_file(dir + "/run/frames"));
    report["programs"] = programs_json(dir + "/run/programs");
    char flag[8];
    std::snprintf(flag, sizeof flag, "%04X", bda::word(s.bda, bda::kResetFlag));
    report["reset_flag"] = flag;
    char kbflags[8];
    std::snprintf(kbflags, sizeof kbflags, "%04X", bda::word(s.bda, bda::kKeyboardFlags));
    report["keyboard_flags"] = kbflags;
    // A program that could not be started: the DOS error of the exec service, so that a
    // report is never missing or left over from an earlier run.
    if (start_failed) report["start_error"] = std::atoi(machine::read_host_file(dir + "/run/start_error").c_str());

    bool ok = true;
    auto output = [&ok](const char* option, const std::string& path, const std::string& text) {
        if (path.empty() || write_file(path, text)) return;
        std::cerr << "vpc: " << option << " " << path << ": cannot be written\n";
        ok = false;
    };
    output("--report", o.report, report.dump(2) + "\n");
    if (!o.screen.empty()) {
        std::string text;
        for (const auto& r : report["screen"]) text += r.get<std::string>() + "\n";
        output("--screen", o.screen, text);
    }
    if (!o.png.empty()) {
        std::string png_error;
        if (!write_screen_png(s, o.png, png_error)) {
            std::cerr << "vpc: --png: " << png_error << "\n";
            ok = false;
        }
    }
    output("--stdout", o.stdout_file, cp437_text(out));
    output("--stderr", o.stderr_file, cp437_text(err));
    if (!ok) return 1;

    if (start_failed) return 127;
    switch (outcome) {
    case machine::Outcome::exited: return exit_code;
    case machine::Outcome::timeout:
        std::cerr << "vpc: the program neither ended nor waited for a key within " << o.timeout_s << " s\n";
        return 124;
    case machine::Outcome::crashed:
        std::cerr << "vpc: the program crashed\n";
        return 125;
    default: return 0;
    }
}

}  // namespace vpc
