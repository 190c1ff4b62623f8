// Preloaded into vpc and its programs by the test of what a run flushes: notes every
// sync() and syncfs() in the file $VPC_SYNC_LOG ("loaded" first, so that a test can
// tell a program that does not load shared libraries from one that never syncs).
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void note(const std::string& line) {
    const char* log = std::getenv("VPC_SYNC_LOG");
    if (!log || !*log) return;
    int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::string text = line + "\n";
    ssize_t w = ::write(fd, text.data(), text.size());
    (void)w;
    ::close(fd);
}

__attribute__((constructor)) void loaded() { note("loaded"); }

}  // namespace

extern "C" void sync(void) {
    note("sync");
    using Sync = void (*)();
    if (auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "sync"))) real();
}

extern "C" int syncfs(int fd) {
    char target[4096] = {0};
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    note("syncfs " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0));
    using Syncfs = int (*)(int);
    auto real = reinterpret_cast<Syncfs>(dlsym(RTLD_NEXT, "syncfs"));
    return real ? real(fd) : 0;
}
