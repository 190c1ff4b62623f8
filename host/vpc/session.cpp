// Pieces shared by vpc run and vpc boot.
#include "host/vpc/session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/vpc/vpc.h"
#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#ifdef ORVALE_HAVE_FRONTEND
#include "host/frontend/scrollback.h"
#include "host/frontend/terminal.h"
#include "host/vpc/screen_png.h"
#endif
#include "virtual_pc/machine/diskette.h"
#include "virtual_pc/machine/host_file.h"
#include "virtual_pc/machine/process.h"
#include "virtual_pc/machine/run_files.h"
#include "virtual_pc/machine/touched.h"

namespace fs = std::filesystem;

namespace vpc {

bool take_machine(const std::string& dir, MachineLock& lock) {
    if (!std::filesystem::exists(dir + "/machine.ini")) {
        std::cerr << "vpc: " << dir << " is not a machine (no machine.ini); make one with vpc init\n";
        return false;
    }
    std::string why, error;
    if (!lock.acquire(dir, why)) {
        std::cerr << "vpc: the machine " << dir << " " << why << "\n";
        return false;
    }
    if (!machine::attach_tool(dir, error)) {
        std::cerr << "vpc: " << error << "\n";
        return false;
    }
    // Every drive needs its host directory: a missing one would only look empty. A
    // diskette image's directory is the machine's own, made when missing.
    for (int d = 0; d < 26; ++d) {
        const machine::DriveConfig& drive = machine::process().config.drives[d];
        if (!drive.configured) continue;
        std::error_code ec;
        if (!drive.image.empty()) fs::create_directories(drive.host_path, ec);
        fs::file_status st = fs::status(drive.host_path, ec);
        if (fs::is_directory(st)) continue;
        std::cerr << "vpc: drive " << static_cast<char>('A' + d) << ": its host directory " << drive.host_path
                  << (fs::exists(st) ? " is not a directory" : " does not exist") << "\n";
        return false;
    }
    // The diskette images in their drives, unpacked for the run.
    for (int d = 0; d < 26; ++d) {
        machine::Config& config = machine::process().config;
        if (config.drives[d].image.empty() || config.drives[d].media != machine::Media::present) continue;
        if (!machine::insert_diskette_image(config, d, error)) {
            std::cerr << "vpc: " << error << "\n";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(machine::run_files::folder(dir), ec);
    return true;
}

std::string machine_dir(const std::string& given) {
    std::string dir = given;
    if (dir.empty()) {
        const char* env = std::getenv("VPC_MACHINE");
        if (env) dir = env;
    }
    if (dir.empty()) {
        std::cerr << "vpc: no machine: give --machine DIR or set VPC_MACHINE\n";
        return "";
    }
    dir = fs::absolute(dir).lexically_normal().string();
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

namespace {

int g_lock_fd = -1;  // the lock this vpc holds: processes it forks close it at once

// The pid written in a lock file, when that process still runs.
std::string live_holder(int fd) {
    char buf[32] = {0};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return "";
    char* end = nullptr;
    long pid = std::strtol(buf, &end, 10);
    if (pid <= 0 || end == buf || (*end != '\n' && *end != '\0')) return "";
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return "";
    return std::to_string(pid);
}

// Why the lock file at `path` could not be opened (errno set by the open).
std::string lock_failure(const std::string& path) {
    const int e = errno;
    if (e == ELOOP) return "cannot be used: its lock " + path + " is a symbolic link, which is not followed";
    if (e == EISDIR) return "cannot be used: its lock " + path + " is a directory";
    return "cannot be used: its lock " + path + " cannot be opened (" + std::strerror(e) + ")";
}

}  // namespace

bool MachineLock::acquire(const std::string& dir, std::string& why) {
    std::string path = dir + "/lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        why = lock_failure(path);
        return false;
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "cannot be used: its lock " + path + " is not a plain file";
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    // The keeper of a run whose vpc has gone holds the lock until it has ended the last
    // of that run's processes, a matter of milliseconds: a holder that is no running vpc
    // is given a few seconds.
    for (int tries = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0; ++tries) {
        // Only a process that still runs is named.
        std::string pid = live_holder(fd_);
        if (!pid.empty() || tries >= 300) {
            why = "is in use by " + (pid.empty() ? std::string("another process") : "process " + pid);
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        ::usleep(10000);
    }
    // The pid and a line end, padded with blanks to a fixed size and written over what
    // was there: the lock file keeps its size and its block from run to run.
    std::string pid = std::to_string(::getpid()) + "\n";
    pid.resize(std::max<size_t>(pid.size(), 16), ' ');
    ssize_t w = ::pwrite(fd_, pid.data(), pid.size(), 0);
    (void)w;
    g_lock_fd = fd_;
    return true;
}

MachineLock::~MachineLock() {
    if (fd_ < 0) return;
    if (g_lock_fd == fd_) g_lock_fd = -1;
    ::close(fd_);
}

void apply_config(machine::State& s, const machine::Config& c) {
    namespace bda = machine::bda;
    if (s.bda[bda::kVideoMode] != (c.mono ? bda::kModeMono : bda::kModeColour))
        bda::set_display(s.bda, c.mono);
    bda::set_word(s.bda, bda::kMemoryKb, static_cast<uint16_t>(c.memory_kb));
    if (s.current_drive >= 26 || !c.drives[s.current_drive].configured)
        s.current_drive = static_cast<uint8_t>(c.boot_drive);
}

void power_on_keeping_reset_flag(machine::State& s, const machine::Config& c) {
    uint16_t flag = machine::bda::word(s.bda, machine::bda::kResetFlag);
    machine::power_on(s, c);
    machine::bda::set_word(s.bda, machine::bda::kResetFlag, flag);
}

namespace {

// Empties one run file in place; anything but a plain file is removed.
void empty_run_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return;
    struct stat st;
    bool plain = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (fd >= 0) ::close(fd);
    if (!plain) ::unlink(path.c_str());
}

}  // namespace

void clear_run_files(const std::string& dir) {
    namespace run_files = machine::run_files;
    // Files that a run whose keeper was killed left unstamped take the clock now.
    machine::stamp_unclosed_files(dir, bios::now_ms());
    for (std::string_view f : {run_files::kStdout, run_files::kStderr, run_files::kFrames,
                               run_files::kHostStderr, run_files::kPrograms})
        empty_run_file(run_files::path(dir, f));
    std::error_code ec;
    fs::remove(run_files::path(dir, run_files::kStartError), ec);
}

void clear_handshake(machine::State& s) {
    s.running_pid.store(0);
    s.waiting.store(0);
    s.keyboard_owner.store(0);
}

bool write_whole_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

namespace {

// Started by the keeper as the run's first process: leaves the lock to vpc and its
// keeper, gives the process quiet host standard input and output when asked, and makes
// it the group that the DOS services name.
void join_run_group(machine::State& s, const std::string& dir, bool quiet_stdio) {
    if (g_lock_fd >= 0) ::close(g_lock_fd);
    if (quiet_stdio) {
        int null_fd = ::open("/dev/null", O_RDWR);
        std::string err_path = machine::run_files::path(dir, machine::run_files::kHostStderr);
        int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (null_fd >= 0) {
            ::dup2(null_fd, STDIN_FILENO);
            ::dup2(null_fd, STDOUT_FILENO);
            if (err_fd < 0) ::dup2(null_fd, STDERR_FILENO);
        }
        if (err_fd >= 0) ::dup2(err_fd, STDERR_FILENO);
        if (null_fd > STDERR_FILENO) ::close(null_fd);
        if (err_fd > STDERR_FILENO) ::close(err_fd);
    }
    s.group = static_cast<int32_t>(::getpid());
    s.dos_calls = static_cast<uint32_t>(-1);  // the exec call itself is not counted
}

// A program that the exec service could not start: says why, leaves the DOS error in
// run/start_error for vpc, and ends the process with 127.
[[noreturn]] void fail_start(const std::string& dir, const std::string& program, int rc) {
    const char* why = rc == dos::E_FILE_NOT_FOUND || rc == dos::E_PATH_NOT_FOUND ? "no such program"
                      : rc == dos::E_BAD_FORMAT ? "not a program this machine can run"
                                                : "DOS could not start it";
    std::fprintf(stderr, "vpc: %s: %s (DOS error %d)\n", program.c_str(), why, rc);
    write_whole_file(machine::run_files::path(dir, machine::run_files::kStartError),
                     std::to_string(rc) + "\n");
    ::_exit(127);
}

// Starts the run through its keeper (keeper.h): `body` becomes the run's first process.
// Once every process of the run has ended, the keeper stamps the files the run left
// written but not closed with the machine's clock.
template <typename Body>
KeptRun fork_run(machine::State& s, const std::string& dir, bool quiet_stdio, Body body) {
    return start_kept_run(
        [&] {
            join_run_group(s, dir, quiet_stdio);
            body();
        },
        [&] { machine::stamp_unclosed_files(dir, bios::now_ms()); });
}

}  // namespace

KeptRun start_runner(machine::State& s, const std::string& dir, const std::string& program,
                     const std::string& tail, bool quiet_stdio) {
    return fork_run(s, dir, quiet_stdio, [&] {
        int code = 0;
        int rc = dos::exec(program, tail, code);
        if (rc != 0 && s.outcome == machine::Outcome::crashed) ::_exit(125);  // killed, not unstartable
        if (rc != 0) fail_start(dir, program, rc);
        ::_exit(code & 0xFF);
    });
}

KeptRun start_first_program(machine::State& s, const std::string& dir, const std::string& program,
                            const std::string& tail, bool quiet_stdio) {
    return fork_run(s, dir, quiet_stdio, [&] {
        // Returns only when the program could not be started.
        fail_start(dir, program, dos::exec_replace(program, tail));
    });
}

bool start_failed(const std::string& dir, int exit_code) {
    return exit_code == 127 && fs::exists(machine::run_files::path(dir, machine::run_files::kStartError));
}

void show_runner_errors(const std::string& dir) {
    std::string text =
        machine::read_host_file(machine::run_files::path(dir, machine::run_files::kHostStderr));
    if (!text.empty()) std::cerr << text << std::flush;
}

#ifdef ORVALE_HAVE_FRONTEND
void greet(frontend::Terminal& terminal) {
    // Within the 80 columns of the row below the screen.
    terminal.show_status(std::string("Orvale DOS: ") + frontend::kEndSessionKey + " ends the session, " +
                         frontend::kScreenshotKey + " screenshot, " + frontend::kDisketteKey +
                         " eject/insert");
}

bool step_terminal(frontend::Terminal& terminal, machine::State& s, const std::string& dir, KeptRun& run,
                   int& status) {
    if (terminal.hung_up()) {
        end_kept_run(run, status);
        return false;
    }
    terminal.step(s, 10);
    for (int n = terminal.take_screenshot_requests(); n > 0; --n) {
        std::string error;
        std::string path = save_screenshot(s, dir, error);
        terminal.show_status(path.empty() ? "Screenshot not saved: " + error : "Screenshot saved as " + path);
    }
    if (terminal.end_asked()) {
        end_kept_run(run, status);
        return false;
    }
    if (terminal.take_diskette_key()) {
        std::string message;
        toggle_diskette(s, message);
        terminal.show_status("Diskette: " + message);
    }
    return true;
}

void say_session_ended() {
    std::cerr << "vpc: " << frontend::kEndSessionKey
              << " ended the session: every program of the machine was stopped, and what they had not "
                 "yet written to its drives is lost\n";
}

void leave_terminal(frontend::Terminal& terminal, machine::State& s, const std::string& dir) {
    terminal.step(s, 0);
    terminal.close();
    std::string last =
        frontend::scrollback_text(s.video, s.bda[machine::bda::kVideoMode] == machine::bda::kModeMono);
    std::fwrite(last.data(), 1, last.size(), stdout);
    std::fflush(stdout);
    show_runner_errors(dir);
}
#endif

}  // namespace vpc
