// Watches the flushes that this process and every process it starts from now on ask of
// the host, statically linked programs included: a seccomp filter hands each sync() and
// syncfs() to a listener thread, which notes it and answers in the call's place (so a
// test flushes nothing itself). The filter stays on the process for the rest of its life.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SyncWatch {
public:
    SyncWatch() = default;
    SyncWatch(const SyncWatch&) = delete;
    SyncWatch& operator=(const SyncWatch&) = delete;
    ~SyncWatch();

    // Installs the filter on the calling thread (its later children inherit it) and
    // starts the listener. False with `why` when the kernel does not allow it.
    bool start(std::string& why);
    // The calls noted so far, in order: "sync", or "syncfs " and the path of its file.
    std::vector<std::string> calls();

private:
    void listen();

    int listener_ = -1;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> calls_;
};
