// The shared state of a virtual PC: one fixed-layout file, `state`, in the machine
// directory, mapped by every process of the machine (vpc, the front end, each DOS
// program). It holds what a real PC keeps in memory across programs: the BIOS data
// area, video memory, DOS's current drive and directories, and the handshake with
// whoever drives the machine.
//
// One program runs at a time, as on DOS, so plain fields are enough; the counters that
// a waiting process watches are std::atomic in shared memory (lock-free on x86-64).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "interface/bios/bios_data_area.h"
#include "virtual_pc/machine/config.h"

namespace machine {

inline constexpr char kStateMagic[8] = {'O', 'R', 'V', 'P', 'C', 'S', 'T', '1'};
inline constexpr uint32_t kStateVersion = 7;

inline constexpr int kMaxDirLen = 67;  // "\" plus 64 characters, and room
inline constexpr int kScriptMax = 4096;  // headless key script
inline constexpr int kTimedMax = 64;  // keys typed "during the work"
inline constexpr int kFaultMax = 64;

// Special key words in the key script (besides BIOS scan<<8 | ascii words).
inline constexpr uint16_t kKeyCtrlBreak = 0xFFFF;

enum class Outcome : uint8_t {
    none = 0,
    exited,
    rebooted_warm,
    rebooted_cold,
    waiting_for_key,
    timeout,
    crashed
};

enum class Mode : uint8_t {
    headless = 0,  // keys come from the script; a wait with no key left ends the run
    interactive,  // keys come from the front end; a wait sleeps until one arrives
};

struct TimedKey {
    uint32_t at_call;  // typed when the DOS call counter reaches this value
    uint16_t key;  // BIOS key word, or kKeyCtrlBreak
    uint8_t done;
};

struct State {
    char magic[8];
    uint32_t version;
    uint32_t size;

    // BIOS data area at 0040:0000, real offsets (named in bios_data_area.h).
    uint8_t bda[256];
    // Text video memory: 80 x 25 cells of character and attribute.
    uint8_t video[4000];
    std::atomic<uint32_t> video_generation;  // bumped on every change, for redraws

    // DOS: current drive (0 = A) and each drive's current directory ("\WORK").
    uint8_t current_drive;
    char cwd[26][kMaxDirLen + 1];
    uint8_t break_pending;  // Ctrl-Break seen by the BIOS, not yet handled by DOS
    uint8_t break_flag;  // BREAK ON (1) / OFF (0)
    uint32_t beeps;
    uint32_t dos_calls;  // every DOS service call, for "after the Nth call"

    // Injected faults: how often each fault line of machine.ini has matched.
    uint32_t fault_hits[kFaultMax];

    // Virtual clock: milliseconds that delays have added (virtual delays), and the
    // tick base for the BIOS timer count.
    int64_t virtual_ms;

    // Handshake with the driver (vpc run, vpc boot, the harness).
    Mode mode;
    std::atomic<int32_t> running_pid;  // host pid of the program now running
    std::atomic<uint32_t> waiting;  // 1 while a program waits for a key
    std::atomic<uint32_t> wake;  // bumped by the front end on a new key
    std::atomic<int32_t> keyboard_owner;  // pid of the process in the keyboard buffer, 0 free
    Outcome outcome;
    uint8_t reset_requested;  // 1 warm, 2 cold
    int32_t group;  // host process group of the run
    uint8_t booted;  // 1 under vpc boot: a program the host kills
                     // ends alone, its parent goes on

    // Headless key script and keys typed during the work.
    uint32_t script_len;
    uint32_t script_pos;
    uint16_t script[kScriptMax];
    uint32_t timed_count;
    TimedKey timed[kTimedMax];

    // Recording of standard output, standard error and frames for the report.
    uint8_t record;  // 1: programs append to the run files
    uint8_t record_lost;  // 1: a write to a run file failed (a full file system)
    int32_t record_errno;  // the host error of that write

    // Bumped whenever machine.ini's drives change while the machine runs (a diskette
    // ejected, inserted or swapped): each process then reads them again.
    std::atomic<uint32_t> drive_changes;
};

// Maps DIR/state, creating or rebuilding it when it is missing, too small, from another
// version or damaged (the magic is checked). Returns nullptr with `error` set on failure.
// The mapping lives for the rest of the process.
State* map_state(const Config& config, std::string& error, bool* rebuilt = nullptr);

// Puts a freshly mapped state into the power-on condition of the machine: blank screen
// in attribute 07h, cursor at the top left with the normal shape, empty keyboard buffer,
// current drive the boot drive, every current directory the root.
void power_on(State& state, const Config& config);

// The state mapped by this process (after platform::attach), or nullptr.
State* current_state();

}  // namespace machine
