// The character devices: CON (the screen through BIOS teletype, and the keyboard), NUL,
// AUX (no serial port: reads end at once, writes vanish) and PRN / LPT1-LPT3, the
// printer of machine.ini: appended to a file, piped to a host command, or offline
// (critical error "not ready" on the device). Standard output and error are also
// recorded in the run files while the machine records.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "virtual_pc/dos/internal.h"
#include "virtual_pc/machine/run_files.h"

extern char** environ;

namespace dos::detail {

int con_read(void* buffer, uint32_t count, uint32_t& done);  // console.cpp

namespace {

struct RecordFile {
    std::string path;
    HostFd fd;
};
RecordFile records[2];  // stdout, stderr

struct Printer {
    HostFd fd;  // file, or the socket to the command's standard input
    pid_t child = -1;
    bool socket = false;
    std::string target;  // what it was opened for
};
Printer printer;

void close_printer();

bool write_all(int fd, const uint8_t* data, size_t n, bool socket) {
    while (n > 0) {
        ssize_t w = socket ? send(fd, data, n, MSG_NOSIGNAL) : ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

std::string printer_file_path() {
    const std::string& t = config().printer_target;
    if (!t.empty() && t[0] == '/') return t;
    return config().dir + "/" + t;
}

// Starts the printer command once per program; its standard input is a socket so
// that a command that ends early makes writes fail instead of raising SIGPIPE.
bool open_printer() {
    bool file = config().printer == machine::PrinterKind::file;
    std::string target = file ? "file:" + printer_file_path() : "command:" + config().printer_target;
    if (printer.fd.valid() && printer.target == target) return true;
    close_printer();  // another machine was attached
    printer.target = target;
    printer.socket = !file;
    if (file) {
        printer.fd.reset(
            ::open(printer_file_path().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
        return printer.fd.valid();
    }
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
    HostFd ours(sv[0]), theirs(sv[1]);
    shutdown(theirs.get(), SHUT_WR);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, theirs.get(), 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&fa, config().dir.c_str());
    std::string cmd = config().printer_target;
    char sh[] = "/bin/sh", c[] = "-c";
    char* argv[] = {sh, c, cmd.data(), nullptr};
    pid_t pid;
    int rc = posix_spawn(&pid, "/bin/sh", &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    theirs.reset();
    if (rc != 0) return false;
    shutdown(ours.get(), SHUT_RD);
    printer.fd = std::move(ours);
    printer.child = pid;
    return true;
}

void close_printer() {
    printer.fd.reset();
    if (printer.child > 0) {
        int st;
        while (waitpid(printer.child, &st, 0) < 0 && errno == EINTR) {
        }
    }
    printer.child = -1;
}

int printer_write(const void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    while (true) {
        int code = -1;
        if (config().printer == machine::PrinterKind::offline)
            code = 2;  // not ready
        else if (!open_printer())
            code = 10;  // write fault
        else if (write_all(printer.fd.get(), static_cast<const uint8_t*>(buffer), count, printer.socket)) {
            done = count;
            return OK;
        } else {
            close_printer();
            code = 10;
        }
        int answer = raise_critical(code, -1, false, true, true, "PRN");
        if (answer == CRIT_RETRY) continue;
        if (answer == CRIT_FAIL) return E_FAIL_ON_INT24;
        done = count;  // ignore: DOS carries on as if it was printed
        return OK;
    }
}

}  // namespace

std::string device_name(Device dev) {
    switch (dev) {
        case Device::con: return "CON";
        case Device::nul: return "NUL";
        case Device::prn: return "PRN";
        case Device::aux: return "AUX";
        case Device::none: break;
    }
    return "";
}

int device_read(Device dev, void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    if (dev == Device::con) return con_read(buffer, count, done);
    return OK;
}

int device_write(Device dev, const void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    switch (dev) {
        case Device::con:
            console_out(buffer, count);
            done = count;
            return OK;
        case Device::prn: return printer_write(buffer, count, done);
        default: done = count; return OK;
    }
}

void record_output(int handle, const void* data, size_t n) {
    if (n == 0 || state().record != 1) return;
    RecordFile& r = records[handle == STDERR ? 1 : 0];
    std::string path =
        machine::run_file(handle == STDERR ? machine::run_files::kStderr : machine::run_files::kStdout);
    if (r.fd.valid() && r.path != path) r.fd.reset();
    if (!r.fd.valid()) {
        r.fd.reset(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
        r.path = path;
        if (!r.fd.valid()) {
            machine::record_write_failed(errno);
            return;
        }
    }
    errno = 0;
    if (!write_all(r.fd.get(), static_cast<const uint8_t*>(data), n, false))
        machine::record_write_failed(errno ? errno : ENOSPC);
}

void flush_all() {
    apply_cleared_read_only();
    close_files();
    close_printer();
    for (RecordFile& r : records) r.fd.reset();
}

}  // namespace dos::detail
