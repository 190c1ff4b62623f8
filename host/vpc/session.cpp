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

#include "interface/dos/dos.h"
#ifdef ORVALE_HAVE_FRONTEND
#include "host/frontend/scrollback.h"
#include "host/frontend/terminal.h"
#endif
#include "virtual_pc/machine/host_file.h"
#include "virtual_pc/machine/process.h"
#include "virtual_pc/machine/run_files.h"

namespace fs = std::filesystem;

namespace vpc {

bool take_machine(const std::string& dir, MachineLock& lock) {
    if (!std::filesystem::exists(dir + "/machine.ini")) {
        std::cerr << "vpc: " << dir << " is not a machine (no machine.ini); make one with vpc init\n";
        return false;
    }
    std::string holder, error;
    if (!lock.acquire(dir, holder)) {
        std::cerr << "vpc: the machine " << dir << " is in use by " << holder << "\n";
        return false;
    }
    if (!machine::attach_tool(dir, error)) {
        std::cerr << "vpc: " << error << "\n";
        return false;
    }
    // Every drive needs its host directory: a missing one would only look empty.
    for (int d = 0; d < 26; ++d) {
        const machine::DriveConfig& drive = machine::process().config.drives[d];
        if (!drive.configured) continue;
        std::error_code ec;
        fs::file_status st = fs::status(drive.host_path, ec);
        if (fs::is_directory(st)) continue;
        std::cerr << "vpc: drive " << static_cast<char>('A' + d) << ": its host directory " << drive.host_path
                  << (fs::exists(st) ? " is not a directory" : " does not exist") << "\n";
        return false;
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

int g_lock_fd = -1;   // the lock this vpc holds: processes it forks close it at once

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

}  // namespace

bool MachineLock::acquire(const std::string& dir, std::string& holder) {
    std::string path = dir + "/lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Only a process that still runs is named.
        std::string pid = live_holder(fd_);
        holder = pid.empty() ? "another process" : "process " + pid;
        ::close(fd_);
        fd_ = -1;
        return false;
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
    if (s.bda[bda::kVideoMode] != (c.mono ? bda::kModeMono : bda::kModeColour)) bda::set_display(s.bda, c.mono);
    bda::set_word(s.bda, bda::kMemoryKb, static_cast<uint16_t>(c.memory_kb));
    if (s.current_drive >= 26 || !c.drives[s.current_drive].configured) s.current_drive = static_cast<uint8_t>(c.boot_drive);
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
    for (std::string_view f : {run_files::kStdout, run_files::kStderr, run_files::kFrames, run_files::kHostStderr,
                               run_files::kPrograms})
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

// Started by the run's set-up in a new process: makes the process the first of the
// run's own process group, tied to this vpc, without the lock, with quiet host standard
// input and output when asked. Returns false when vpc went away meanwhile.
bool join_run_group(machine::State& s, const std::string& dir, pid_t vpc, bool quiet_stdio) {
    ::setpgid(0, 0);
    // The run never outlives this vpc, whatever ends it (SIGKILL included): the first
    // process dies with it (a death signal survives exec), and each program with its
    // parent (see exec). The lock stays with vpc alone, so it goes when vpc goes.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != vpc) return false;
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
    return true;
}

// A program that the exec service could not start: says why, leaves the DOS error in
// run/start_error for vpc, and ends the process with 127.
[[noreturn]] void fail_start(const std::string& dir, const std::string& program, int rc) {
    const char* why = rc == dos::E_FILE_NOT_FOUND || rc == dos::E_PATH_NOT_FOUND
                          ? "no such program"
                          : rc == dos::E_BAD_FORMAT ? "not a program this machine can run"
                                                    : "DOS could not start it";
    std::fprintf(stderr, "vpc: %s: %s (DOS error %d)\n", program.c_str(), why, rc);
    write_whole_file(machine::run_files::path(dir, machine::run_files::kStartError), std::to_string(rc) + "\n");
    ::_exit(127);
}

// Forks the process that `body` turns into the run (see join_run_group); returns its
// pid in vpc, or -1 with a message.
template <typename Body>
pid_t fork_run(machine::State& s, const std::string& dir, bool quiet_stdio, Body body) {
    const pid_t vpc = ::getpid();
    pid_t pid = ::fork();
    if (pid < 0) {
        std::cerr << "vpc: cannot start a process: " << std::strerror(errno) << "\n";
        return -1;
    }
    if (pid == 0) {
        if (!join_run_group(s, dir, vpc, quiet_stdio)) ::_exit(125);
        body();
    }
    ::setpgid(pid, pid);
    s.group = static_cast<int32_t>(pid);
    return pid;
}

}  // namespace

pid_t start_runner(machine::State& s, const std::string& dir, const std::string& program,
                   const std::string& tail, bool quiet_stdio) {
    return fork_run(s, dir, quiet_stdio, [&] {
        int code = 0;
        int rc = dos::exec(program, tail, code);
        if (rc != 0 && s.outcome == machine::Outcome::crashed) ::_exit(125);   // killed, not unstartable
        if (rc != 0) fail_start(dir, program, rc);
        ::_exit(code & 0xFF);
    });
}

pid_t start_first_program(machine::State& s, const std::string& dir, const std::string& program,
                          const std::string& tail, bool quiet_stdio) {
    return fork_run(s, dir, quiet_stdio, [&] {
        // Returns only when the program could not be started.
        fail_start(dir, program, dos::exec_replace(program, tail));
    });
}

bool start_failed(const std::string& dir, int exit_code) {
    return exit_code == 127 && fs::exists(machine::run_files::path(dir, machine::run_files::kStartError));
}

void end_run_group(pid_t first, int& status) {
    ::kill(-first, SIGKILL);
    ::waitpid(first, &status, 0);
}

namespace {

volatile sig_atomic_t g_run_group = 0;

void end_run_and_vpc(int sig) {
    if (g_run_group > 0) ::kill(-static_cast<pid_t>(g_run_group), SIGKILL);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

void end_group_on_signals(pid_t group) {
    g_run_group = group;
    struct sigaction sa {};
    sa.sa_handler = end_run_and_vpc;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM})
        ::sigaction(sig, &sa, nullptr);
}

void show_runner_errors(const std::string& dir) {
    std::string text = machine::read_host_file(machine::run_files::path(dir, machine::run_files::kHostStderr));
    if (!text.empty()) std::cerr << text << std::flush;
}

#ifdef ORVALE_HAVE_FRONTEND
bool step_terminal(frontend::Terminal& terminal, machine::State& s, pid_t first, int& status) {
    if (terminal.hung_up()) {
        end_run_group(first, status);
        return false;
    }
    terminal.step(s, 10);
    return true;
}

void leave_terminal(frontend::Terminal& terminal, machine::State& s, const std::string& dir) {
    terminal.step(s, 0);
    terminal.close();
    std::string last = frontend::scrollback_text(s.video, s.bda[machine::bda::kVideoMode] == machine::bda::kModeMono);
    std::fwrite(last.data(), 1, last.size(), stdout);
    std::fflush(stdout);
    show_runner_errors(dir);
}
#endif

}  // namespace vpc
