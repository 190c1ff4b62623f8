// The keeper of a run (keeper.h).
#include "host/vpc/keeper.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "virtual_pc/machine/host_file.h"

namespace vpc {
namespace {

// What ends vpc leaves the keeper be: it ends the run once vpc is gone.
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};
constexpr int kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// The processes whose parent is `parent`, from /proc (a child that is ending may be
// listed too: killing it again does no harm).
std::vector<pid_t> children_of(pid_t parent) {
    std::vector<pid_t> out;
    DIR* d = ::opendir("/proc");
    if (!d) return out;
    while (struct dirent* e = ::readdir(d)) {
        char* end = nullptr;
        long pid = std::strtol(e->d_name, &end, 10);
        if (pid <= 0 || *end) continue;
        std::string stat = machine::read_host_file(std::string("/proc/") + e->d_name + "/stat");
        // "PID (NAME) STATE PPID ...": the name may hold blanks and parentheses.
        size_t paren = stat.rfind(')');
        if (paren == std::string::npos || paren + 4 >= stat.size()) continue;
        if (std::strtol(stat.c_str() + paren + 4, nullptr, 10) == parent)
            out.push_back(static_cast<pid_t>(pid));
    }
    ::closedir(d);
    return out;
}

// Sleeps until a child may have ended (or `ms` have passed).
void wait_for_child_signal(int sigfd, int ms) {
    if (sigfd < 0) {
        ::usleep(static_cast<useconds_t>(ms) * 1000);
        return;
    }
    struct pollfd p {
        sigfd, POLLIN, 0
    };
    ::poll(&p, 1, ms);
    struct signalfd_siginfo info;
    while (::read(sigfd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    }
}

// Reaps the children that have ended, other than `first`. True when `first` has ended
// (it is left to be reaped, so that its pid, the run's group id, stays taken).
bool reap_others(pid_t first) {
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0) return false;
        if (info.si_pid == first) return true;
        ::waitpid(info.si_pid, nullptr, 0);
    }
}

// Until the first process ends, vpc asks for the end, or vpc goes.
void wait_for_end(int channel, int sigfd, pid_t first) {
    for (;;) {
        if (reap_others(first)) return;
        struct pollfd p[2] = {{channel, POLLIN, 0}, {sigfd, POLLIN, 0}};
        // Without a signal descriptor, the keeper looks every 10 ms.
        ::poll(p, sigfd >= 0 ? 2 : 1, sigfd >= 0 ? -1 : 10);
        if (p[0].revents != 0) return;
        if (p[1].revents != 0) wait_for_child_signal(sigfd, 0);
    }
}

// Ends and reaps every process left below the keeper: the run's own that left its group,
// and those that lost their parent meanwhile and became the keeper's.
void end_leftovers(int sigfd) {
    for (;;) {
        pid_t r = ::waitpid(-1, nullptr, WNOHANG);
        if (r > 0 || (r < 0 && errno == EINTR)) continue;
        if (r < 0) return;  // no child left
        for (pid_t child : children_of(::getpid())) ::kill(child, SIGKILL);
        wait_for_child_signal(sigfd, 10);
    }
}

// Ends the keeper as the first process ended: with its exit code, or of its signal.
[[noreturn]] void end_as(int status) {
    if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
    const int sig = WIFSIGNALED(status) ? WTERMSIG(status) : SIGKILL;
    struct rlimit no_core {
        0, 0
    };
    ::setrlimit(RLIMIT_CORE, &no_core);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigaction(sig, &dfl, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
    ::kill(::getpid(), sig);
    ::_exit(128 + sig);
}

[[noreturn]] void keep(int channel, const std::function<void()>& body, const std::function<void()>& after) {
    // A group of its own: what is sent to vpc's group (a job's Ctrl-C, kill -9 -PGID)
    // leaves the keeper to end the run.
    ::setpgid(0, 0);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction saved[kEndingCount];
    for (int i = 0; i < kEndingCount; ++i) ::sigaction(kEndingSignals[i], &ignore, &saved[i]);
    sigset_t chld, old_mask;
    sigemptyset(&chld);
    sigaddset(&chld, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &chld, &old_mask);
    const int sigfd = ::signalfd(-1, &chld, SFD_CLOEXEC | SFD_NONBLOCK);
    const pid_t keeper = ::getpid();
    const pid_t first = ::fork();
    if (first < 0) ::_exit(125);
    if (first == 0) {
        for (int i = 0; i < kEndingCount; ++i) ::sigaction(kEndingSignals[i], &saved[i], nullptr);
        ::sigprocmask(SIG_SETMASK, &old_mask, nullptr);
        ::close(channel);
        if (sigfd >= 0) ::close(sigfd);
        // The first process of the run's own group dies with the keeper (a death signal
        // survives exec), and each program with its parent (see exec).
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != keeper) ::_exit(125);
        body();
        ::_exit(125);
    }
    ::setpgid(first, first);
    ::send(channel, &first, sizeof first, MSG_NOSIGNAL);
    wait_for_end(channel, sigfd, first);
    ::kill(-first, SIGKILL);
    int status = 0;
    while (::waitpid(first, &status, 0) < 0 && errno == EINTR) {
    }
    end_leftovers(sigfd);
    after();
    end_as(status);
}

}  // namespace

KeptRun start_kept_run(const std::function<void()>& body, const std::function<void()>& after) {
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        std::cerr << "vpc: cannot start a process: " << std::strerror(errno) << "\n";
        return {};
    }
    const pid_t keeper = ::fork();
    if (keeper < 0) {
        std::cerr << "vpc: cannot start a process: " << std::strerror(errno) << "\n";
        ::close(sv[0]);
        ::close(sv[1]);
        return {};
    }
    if (keeper == 0) {
        ::close(sv[0]);
        keep(sv[1], body, after);
    }
    ::setpgid(keeper, keeper);
    ::close(sv[1]);
    KeptRun run;
    run.keeper = keeper;
    run.channel = sv[0];
    pid_t first = -1;
    ssize_t got;
    do {
        got = ::recv(run.channel, &first, sizeof first, MSG_WAITALL);
    } while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof first) || first <= 0) {
        std::cerr << "vpc: cannot start a process\n";
        int status;
        while (::waitpid(keeper, &status, 0) < 0 && errno == EINTR) {
        }
        release_kept_run(run);
        return {};
    }
    run.first = first;
    return run;
}

void end_kept_run(KeptRun& run, int& status) {
    if (run.keeper <= 0) return;
    const char end = 'e';
    ::send(run.channel, &end, 1, MSG_NOSIGNAL);
    while (::waitpid(run.keeper, &status, 0) < 0 && errno == EINTR) {
    }
    run.keeper = -1;
    release_kept_run(run);
}

void release_kept_run(KeptRun& run) {
    if (run.channel >= 0) ::close(run.channel);
    run.channel = -1;
}

}  // namespace vpc
