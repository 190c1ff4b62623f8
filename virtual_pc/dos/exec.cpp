// Programs (INT 21h/4Bh, 4Ch): running a program as a child with its exit code, or in
// place of the caller, and ending with a code. A DOS program is a host executable; the
// DOS path is resolved through the drive like any file (no PATH search: that is the
// command interpreter's work). A .BAT file runs through COMSPEC with "/C". A program of
// Orvale DOS's own DOS build (an MZ .EXE, as the distribution diskette holds them) runs
// as the host build of the same name, from the directory that VPC_PROGRAMS names.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "virtual_pc/dos/internal.h"
#include "virtual_pc/machine/started.h"

extern char** environ;

namespace dos::detail {

namespace {

struct Program {
    DosPath path;
    std::string tail;
    HostFd fd;
    bool script = false;
};

// The host build of a DOS build's program named `leaf` ("SETUP.EXE"), opened; false
// when vpc named no directory of host builds or it holds no such program.
bool open_host_build(const std::string& leaf, HostFd& out) {
    const char* dir = std::getenv("VPC_PROGRAMS");
    if (!dir || !*dir || leaf.empty() || leaf.find('/') != std::string::npos) return false;
    const std::string path = std::string(dir) + "/" + leaf;
    HostFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    char magic[4] = {};
    if (fd.get() < 0 || pread(fd.get(), magic, sizeof magic, 0) != 4 ||
        std::memcmp(magic,
                    "\x7f"
                    "ELF",
                    4) != 0)
        return false;
    out = std::move(fd);
    return true;
}

// Opens the host file behind a DOS program path and checks that the host can run it.
int open_program(std::string_view dos_path, Program& prog) {
    Located f;
    int rc = locate(dos_path, Op::open, E_FILE_NOT_FOUND, f);
    if (rc) return rc;
    if (!f.at.exists || f.at.dir) return E_FILE_NOT_FOUND;
    HostFd fd;
    rc = open_located(f, O_RDONLY | O_NONBLOCK | O_NOCTTY, fd);
    if (rc) return rc;
    struct stat st;
    char magic[4] = {};
    bool ok = fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) &&
              pread(fd.get(), magic, sizeof magic, 0) >= 2;
    bool elf = ok && std::memcmp(magic,
                                 "\x7f"
                                 "ELF",
                                 4) == 0;
    bool script = ok && magic[0] == '#' && magic[1] == '!';
    const bool dos_build = ok && magic[0] == 'M' && magic[1] == 'Z';
    if (dos_build && !f.path.is_root() && open_host_build(f.path.leaf(), fd)) elf = true;
    if (!elf && !script) return E_BAD_FORMAT;
    prog.path = std::move(f.path);
    prog.fd = std::move(fd);
    prog.script = script;
    return OK;
}

// The program to start for a DOS path and tail: the file itself, or COMSPEC for a batch
// file. Tails longer than DOS's 126 characters are refused.
int prepare(std::string_view path, std::string_view tail, Program& prog) {
    if (tail.size() > kMaxTail) return E_INVALID_FUNCTION;
    Located batch;
    const DosPath& p = batch.path;
    int rc = qualify(path, false, batch.path);
    if (rc) return rc;
    std::string leaf = p.is_root() ? "" : p.leaf();
    size_t dot = leaf.find('.');
    if (dot != std::string::npos && leaf.substr(dot) == ".BAT") {
        // The batch file must be there, as a program must: a missing one is not
        // started (its interpreter would only say so and end).
        rc = locate_qualified(Op::open, batch);
        if (rc) return rc;
        if (!batch.at.exists || batch.at.dir) return E_FILE_NOT_FOUND;
        std::string comspec = dos::get_env("COMSPEC");
        if (comspec.empty()) return E_FILE_NOT_FOUND;
        std::string t = " /C " + p.text();
        if (!tail.empty() && tail[0] != ' ') t += ' ';
        t += tail;
        if (t.size() > kMaxTail) return E_INVALID_FUNCTION;
        rc = open_program(comspec, prog);
        prog.tail = t;
        return rc;
    }
    rc = open_program(path, prog);
    prog.tail = std::string(tail);
    return rc;
}

void set_host_env(const std::vector<std::string>& entries) {
    for (const std::string& e : entries) {
        size_t eq = e.find('=');
        if (eq == std::string::npos) continue;
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
}

// Replaces the process image with the program; returns only on failure (errno set).
void exec_program(const Program& prog) {
    // A script is started by its interpreter, which opens it through /proc: its fd must
    // survive the exec.
    if (prog.script) fcntl(prog.fd.get(), F_SETFD, 0);
    std::string argv0 = prog.path.text();
    char* argv[] = {argv0.data(), nullptr};
    syscall(SYS_execveat, prog.fd.get(), "", argv, environ, AT_EMPTY_PATH);
}

}  // namespace

}  // namespace dos::detail

namespace dos {

using namespace detail;

int exec(std::string_view path, std::string_view tail, int& exit_code) {
    ServiceEntry entry;
    exit_code = 0;
    Program prog;
    int rc = prepare(path, tail, prog);
    if (rc) return rc;
    std::vector<std::string> host_env = machine::child_host_env(prog.path.text(), prog.tail, proc().env);
    // The child tells through this pipe why it could not start; a start closes it.
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return E_NOT_ENOUGH_MEMORY;
    HostFd report_in(pipe_fds[0]), report_out(pipe_fds[1]);
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) return E_NOT_ENOUGH_MEMORY;
    if (pid == 0) {
        report_in.reset();
        // A program never outlives the program that started it: when the parent goes
        // (killed outright, say), the child goes too, and so on down.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        set_host_env(host_env);
        pass_inherited_handles();
        // The launcher's runner is no DOS program: what it starts is the run's first.
        machine::record_start(proc().program.empty() ? "first" : "child", prog.path.text(), prog.tail);
        exec_program(prog);
        int e = errno;
        machine::record_start_failed();
        ssize_t ignored = ::write(report_out.get(), &e, sizeof e);
        (void)ignored;
        _exit(127);
    }
    prog.fd.reset();
    report_out.reset();
    machine::State& s = state();
    int32_t previous = s.running_pid.load();
    s.running_pid = pid;
    int child_errno = 0;
    ssize_t got;
    do {
        got = ::read(report_in.get(), &child_errno, sizeof child_errno);
    } while (got < 0 && errno == EINTR);
    report_in.reset();
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    s.running_pid = previous;
    invalidate_all();  // the child may have changed any directory
    forget_names();  // and given or freed any name
    forget_free_counts();  // and taken or freed any room
    if (got == static_cast<ssize_t>(sizeof child_errno)) return host_error(child_errno, E_BAD_FORMAT);
    if (WIFSIGNALED(status)) {
        if (s.booted) {
            // At the prompt of a booted machine only the program ends: the screen says
            // so and its parent goes on as after a Ctrl-Break (exit code 0). The first
            // program of the boot reports a crash, and vpc boot starts its prompt again.
            s.waiting = 0;
            std::string text = "\r\n" + prog.path.text() + " was ended by the host (signal " +
                               std::to_string(WTERMSIG(status)) + ")\r\n";
            console_out(text.data(), text.size());
            if (getpid() == s.group) {
                s.outcome = machine::Outcome::crashed;
                return E_GENERAL_FAILURE;
            }
            return OK;
        }
        // A program that crashes takes the whole run with it, as it would take the PC.
        s.outcome = machine::Outcome::crashed;
        if (s.group > 1) kill(-s.group, SIGKILL);
        return E_GENERAL_FAILURE;
    }
    exit_code = WEXITSTATUS(status) & 0xFF;
    machine::record_exit(pid, exit_code);
    return OK;
}

int exec_replace(std::string_view path, std::string_view tail) {
    ServiceEntry entry;
    Program prog;
    int rc = prepare(path, tail, prog);
    if (rc) return rc;
    pass_inherited_handles(true);
    flush_all();
    set_host_env(machine::child_host_env(prog.path.text(), prog.tail, proc().env));
    // A launcher that becomes the program is no DOS program either: what it becomes is
    // the run's first.
    machine::record_start(proc().program.empty() ? "first" : "in-place", prog.path.text(), prog.tail);
    exec_program(prog);
    int e = errno;
    machine::record_start_failed();
    return host_error(e, E_BAD_FORMAT);
}

void exit(int code) {
    ServiceEntry entry(false);
    terminate_program(code);
}

const std::string& program_path() { return proc().program; }
const std::string& command_tail() { return proc().tail; }
uint16_t load_segment() { return config().load_segment; }

}  // namespace dos
