// Keyboard services: the 15-key buffer in the BIOS data area, flags, and the key wait
// that hands the machine to whoever types (the key script, or the front end).
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "interface/bios/bios.h"
#include "virtual_pc/bios/internal.h"
#include "virtual_pc/machine/run_files.h"

namespace bios {
namespace {

using detail::state;

constexpr uint16_t kBufStart = bda::kKeyBuffer;
constexpr uint16_t kBufEnd = bda::kKeyBufferLimit;

// This process's id, kept across calls and taken afresh in a forked child.
pid_t g_pid = 0;
pid_t own_pid() {
    static const bool reset_at_fork = pthread_atfork(nullptr, nullptr, [] { g_pid = 0; }) == 0;
    (void)reset_at_fork;
    if (g_pid == 0) g_pid = ::getpid();
    return g_pid;
}

// The keyboard buffer and the pending-break flag are written by two processes at once
// in an interactive run: the front end types, the program reads. Every step on them
// holds the buffer's owner word in the shared state (the pid of the process inside, 0
// when free), so that a reader sees a Ctrl-Break's 0000h word and the flag together or
// neither. A step is a few stores; a process killed inside one cannot give the buffer
// back, so a waiter takes it over once the owner is gone.
class BufferLock {
public:
    BufferLock() : owner_(state().keyboard_owner) {
        const int32_t me = own_pid();
        int32_t expected = 0;
        for (uint32_t spins = 1; !owner_.compare_exchange_weak(expected, me, std::memory_order_acquire,
                                                               std::memory_order_relaxed);
             ++spins) {
            if (expected != 0 && expected != me && spins % 1024 == 0 && ::kill(expected, 0) != 0 &&
                errno == ESRCH && owner_.compare_exchange_strong(expected, me, std::memory_order_acquire))
                return;
            expected = 0;
            if (spins > 64) sched_yield();
        }
    }
    ~BufferLock() { owner_.store(0, std::memory_order_release); }
    BufferLock(const BufferLock&) = delete;
    BufferLock& operator=(const BufferLock&) = delete;

private:
    std::atomic<int32_t>& owner_;
};

// Head and tail stay within the first 256 bytes: only their low bytes count.
uint16_t head() { return state().bda[bda::kKeyHead]; }
uint16_t tail() { return state().bda[bda::kKeyTail]; }
void set_head(uint16_t v) { state().bda[bda::kKeyHead] = static_cast<uint8_t>(v); }
void set_tail(uint16_t v) { state().bda[bda::kKeyTail] = static_cast<uint8_t>(v); }
uint16_t advance(uint16_t p) { return p + 2 >= kBufEnd ? kBufStart : p + 2; }

// The steps below run with the buffer held.

bool buffer_empty() {
    uint16_t h = head();
    // A damaged pointer (outside the buffer) counts as an empty buffer and is repaired.
    if (h < kBufStart || h >= kBufEnd || (h & 1) || tail() < kBufStart || tail() >= kBufEnd || (tail() & 1)) {
        set_head(kBufStart);
        set_tail(kBufStart);
        return true;
    }
    return h == tail();
}

uint16_t word_at(uint16_t p) { return bda::word(state().bda, p); }

bool append(uint16_t key) {
    buffer_empty();  // repairs damaged pointers
    uint16_t t = tail();
    uint16_t next = advance(t);
    if (next == head()) return false;
    bda::set_word(state().bda, t, key);
    set_tail(next);
    return true;
}

bool input_ready() {
    BufferLock lock;
    return !buffer_empty() || state().break_pending;
}

}  // namespace

bool key_available(uint16_t* key) {
    BufferLock lock;
    if (buffer_empty()) return false;
    if (key) *key = word_at(head());
    return true;
}

bool push_key(uint16_t key) {
    BufferLock lock;
    return append(key);
}

void push_break() {
    BufferLock lock;
    append(0x0000);
    state().break_pending = 1;
}

void flush_keys() {
    BufferLock lock;
    set_head(kBufStart);
    set_tail(kBufStart);
}

bool take_break() {
    BufferLock lock;
    machine::State& s = state();
    bool taken = s.break_pending != 0;
    s.break_pending = 0;
    uint16_t keep[(kBufEnd - kBufStart) / 2];  // the buffer holds fewer words than this
    size_t kept = 0;
    while (!buffer_empty()) {
        const uint16_t h = head();
        const uint16_t key = word_at(h);
        set_head(advance(h));
        if (key == 0x0000)
            taken = true;
        else
            keep[kept++] = key;
    }
    for (size_t i = 0; i < kept; ++i) append(keep[i]);
    return taken;
}

uint16_t keyboard_flags() { return bda::word(state().bda, bda::kKeyboardFlags); }

void set_keyboard_flags(uint16_t flags) { bda::set_word(state().bda, bda::kKeyboardFlags, flags); }

void wait_for_input() {
    machine::State& s = state();
    if (input_ready()) return;
    if (s.mode == machine::Mode::headless) {
        detail::record_frame();
        if (s.script_pos >= s.script_len || s.script_pos >= static_cast<uint32_t>(machine::kScriptMax))
            detail::end_run(machine::Outcome::waiting_for_key);
        uint16_t key = s.script[s.script_pos++];
        if (key == machine::kKeyCtrlBreak) {
            push_break();
        } else {
            // The BIOS toggles the Insert state (bit 7 of 0040:0017) as Ins goes down.
            if (key == 0x5200) s.bda[bda::kKeyboardFlags] ^= bda::kFlagInsert;
            push_key(key);
        }
        return;
    }
    // Interactive: the front end puts keys into the buffer and bumps `wake`.
    s.waiting.store(1);
    while (!input_ready()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    s.waiting.store(0);
}

uint16_t read_key() {
    for (;;) {
        wait_for_input();
        BufferLock lock;
        if (!buffer_empty()) {
            uint16_t h = head();
            uint16_t key = word_at(h);
            set_head(advance(h));
            return key;
        }
        if (state().break_pending) return 0x0000;
    }
}

namespace detail {

void record_frame() {
    machine::State& s = state();
    if (!s.record) return;
    std::string path = machine::run_file(machine::run_files::kFrames);
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        machine::record_write_failed(errno);
        return;
    }
    namespace run_files = machine::run_files;
    uint8_t rec[run_files::kFrameBytes];
    static_assert(sizeof s.video == run_files::kFrameCursorRow);
    std::memcpy(rec, s.video, sizeof s.video);
    rec[run_files::kFrameCursorRow] = s.bda[bda::kCursorRow];
    rec[run_files::kFrameCursorColumn] = s.bda[bda::kCursorColumn];
    rec[run_files::kFrameCursorVisible] = cursor_visible() ? 1 : 0;
    ssize_t w = ::write(fd, rec, sizeof rec);
    if (w != static_cast<ssize_t>(sizeof rec)) machine::record_write_failed(w < 0 ? errno : ENOSPC);
    ::close(fd);
}

void end_run(machine::Outcome outcome) {
    machine::State& s = state();
    // No flush: what the programs wrote is in the host's page cache, which every
    // later reader shares, so ending the run loses nothing.
    s.outcome = outcome;
    if (s.group > 0) ::kill(-s.group, SIGKILL);
    ::_exit(0);
}

}  // namespace detail
}  // namespace bios
