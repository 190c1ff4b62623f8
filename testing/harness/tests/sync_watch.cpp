/*
 * Builds a seccomp filter that diverts sync and syncfs to a listener descriptor, then runs a
 * thread that notes such calls and answers them in the kernel's place. start() must set up the
 * filter, the stop pipe and the thread in that order, since the thread polls both descriptors. The
 * thread appends to calls_ and calls() copies it, both under mutex_. The destructor wakes the
 * thread through the pipe, joins it and then closes the descriptors.
 */
#include "testing/harness/tests/sync_watch.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

long seccomp(unsigned op, unsigned flags, void* args) { return ::syscall(SYS_seccomp, op, flags, args); }

// The file behind descriptor `fd` of process `pid`, as /proc shows it.
std::string fd_path(pid_t pid, long fd) {
    std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    std::string target(4096, '\0');
    ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
    // readlink adds no terminating zero and returns the length, so the buffer is cut to it; a
    // failed read gives an empty path.
    target.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return target;
}

}  // namespace

// Jump counts in the filter skip instructions after the jump: a match on sync skips 2 (the syncfs
// test and the allow), a match on syncfs skips 1, and both land on the notification. The
// architecture is tested first because call numbers mean different calls on other architectures.
bool SyncWatch::start(std::string& why) {
    // x86-64 system calls numbered sync or syncfs go to the listener; all else passes.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_sync, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_syncfs, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
    };
    sock_fprog fprog{static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
    // Without this flag the kernel refuses a filter from a process that lacks CAP_SYS_ADMIN.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        why = std::string("no_new_privs: ") + std::strerror(errno);
        return false;
    }
    int fd = static_cast<int>(seccomp(SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &fprog));
    if (fd < 0) {
        why = std::string("seccomp with a listener: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(stop_, O_CLOEXEC) != 0) {
        why = std::string("pipe: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    listener_ = fd;
    thread_ = std::thread([this] { listen(); });
    return true;
}

void SyncWatch::listen() {
    // The kernel's notification structures may be larger than these headers say.
    seccomp_notif_sizes sizes{};
    if (seccomp(SECCOMP_GET_NOTIF_SIZES, 0, &sizes) != 0) return;
    std::vector<unsigned char> req_buf(std::max<size_t>(sizes.seccomp_notif, sizeof(seccomp_notif)));
    std::vector<unsigned char> resp_buf(
        std::max<size_t>(sizes.seccomp_notif_resp, sizeof(seccomp_notif_resp)));
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        // The kernel refuses a receive buffer that is not zeroed, so it is cleared before each
        // request.
        std::fill(req_buf.begin(), req_buf.end(), 0);
        auto* req = reinterpret_cast<seccomp_notif*>(req_buf.data());
        if (::ioctl(listener_, SECCOMP_IOCTL_NOTIF_RECV, req) != 0) continue;  // the caller went away
        std::string call =
            req->data.nr == SYS_sync
                ? "sync"
                : "syncfs " + fd_path(static_cast<pid_t>(req->pid), static_cast<long>(req->data.args[0]));
        {
            // Noted before the answer goes out: the caller is still blocked, so once its call
            // returns, calls() already holds it.
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back(call);
        }
        // Answered in the call's place: success, and nothing flushed.
        std::fill(resp_buf.begin(), resp_buf.end(), 0);
        auto* resp = reinterpret_cast<seccomp_notif_resp*>(resp_buf.data());
        resp->id = req->id;
        resp->val = 0;
        resp->error = 0;
        ::ioctl(listener_, SECCOMP_IOCTL_NOTIF_SEND, resp);
    }
}

std::vector<std::string> SyncWatch::calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

SyncWatch::~SyncWatch() {
    if (thread_.joinable()) {
        ssize_t w = ::write(stop_[1], "x", 1);
        (void)w;
        thread_.join();
    }
    // Closed after the join, because the thread polls these descriptors until it ends.
    for (int fd : {listener_, stop_[0], stop_[1]})
        if (fd >= 0) ::close(fd);
}
