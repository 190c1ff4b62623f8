// Critical errors (INT 24h): drives without media, write-protected drives, the offline
// printer and the injected faults of machine.ini. The program's handler answers
// ignore, retry, abort or fail; without one DOS asks on the console.
//
// Answers: Retry repeats the checks (and so the operation); Fail makes the call return
// E_FAIL_ON_INT24; Abort ends the program with exit code 0, as DOS ends a program
// after Ctrl-Break; Ignore makes a write, delete, rename or attribute change pretend
// success without doing it, while a service that must produce something (open,
// create, search, truename, current directory, free space, ...) returns the error
// that the critical code stands for (E_WRITE_PROTECT + code: 21 for "not ready").
#include <signal.h>
#include <unistd.h>

#include "interface/bios/bios.h"
#include "virtual_pc/dos/internal.h"

namespace dos {

namespace {
CriticalHandler critical_handler = nullptr;
}  // namespace

void set_critical_handler(CriticalHandler handler) {
    detail::ServiceEntry entry;
    critical_handler = handler;
}

}  // namespace dos

namespace dos::detail {

namespace {

// The name a [faults] line gives the operation ("" for one no fault names).
std::string_view fault_operation(Op op) {
    using F = FaultOperation;
    switch (op) {
        case Op::open: return name_of(F::open);
        case Op::create: return name_of(F::create);
        case Op::read: return name_of(F::read);
        case Op::write: return name_of(F::write);
        case Op::remove: return name_of(F::remove);
        case Op::rename: return name_of(F::rename);
        case Op::attrib:
        case Op::set_attrib: return name_of(F::attrib);
        case Op::mkdir: return name_of(F::mkdir);
        case Op::rmdir: return name_of(F::rmdir);
        case Op::chdir: return name_of(F::chdir);
        case Op::find: return name_of(F::find);
        case Op::space: return name_of(F::space);
        case Op::query: return "";
    }
    return "";
}

bool is_writing(Op op) {
    switch (op) {
        case Op::create:
        case Op::write:
        case Op::remove:
        case Op::rename:
        case Op::set_attrib:
        case Op::mkdir:
        case Op::rmdir: return true;
        default: return false;
    }
}

bool ignorable(Op op) {
    return op == Op::write || op == Op::remove || op == Op::rename || op == Op::set_attrib;
}

// The error a service returns when a critical error is ignored but the service has
// nothing to give: DOS's extended errors 19-31 follow the critical codes 0-12.
int error_for_code(int code) { return code >= 0 && code <= 12 ? E_WRITE_PROTECT + code : E_GENERAL_FAILURE; }

void put(std::string_view s) {
    for (char c : s) bios::teletype(static_cast<uint8_t>(c));
}

// Which fault line fires for this operation and path, if any: counts every match in the
// shared state (so counts run across the programs of a machine), lets `skip` matches
// pass, then fires `count` times (or always).
const machine::Fault* firing_fault(Op op, const std::string& dos_path) {
    const auto& faults = config().faults;
    std::string_view name = fault_operation(op);
    machine::State& s = state();
    for (size_t i = 0; i < faults.size() && i < static_cast<size_t>(machine::kFaultMax); ++i) {
        const machine::Fault& f = faults[i];
        if (f.operation != kAnyFaultOperation && f.operation != name) continue;
        if (!fault_pattern_match(f.pattern, dos_path)) continue;
        uint32_t hit = ++s.fault_hits[i];
        if (hit <= static_cast<uint32_t>(f.skip < 0 ? 0 : f.skip)) continue;
        if (f.count >= 0 &&
            hit - static_cast<uint32_t>(f.skip < 0 ? 0 : f.skip) > static_cast<uint32_t>(f.count))
            continue;
        return &f;
    }
    return nullptr;
}

// A `kill` fault: the process ends at the entry of the call, before it does anything,
// as when the power fails; the run that started it reports a crash.
[[noreturn]] void end_by_fault() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);
}

}  // namespace

int default_critical_prompt(int code, int drive, bool disk, bool writing, bool ignore_allowed,
                            const std::string& device_name) {
    const CriticalError error{code, disk ? drive : -1, disk, writing};
    std::string msg = critical_error_line(error, device_name);
    msg += "\r\nAbort, Retry, ";
    if (ignore_allowed) msg += "Ignore, ";
    msg += "Fail?";
    put(msg);
    while (true) {
        uint16_t key = bios::read_key();
        if (key == 0x0000) {
            // A break does not answer the question, and is not kept for later.
            drop_break();
            continue;
        }
        const char c = machine::ascii_upper(static_cast<char>(key & 0xFF));
        int answer = -1;
        if (c == 'A')
            answer = CRIT_ABORT;
        else if (c == 'R')
            answer = CRIT_RETRY;
        else if (c == 'F')
            answer = CRIT_FAIL;
        else if (c == 'I' && ignore_allowed)
            answer = CRIT_IGNORE;
        if (answer < 0) continue;
        bios::teletype(static_cast<uint8_t>(key & 0xFF));
        put("\r\n");
        return answer;
    }
}

int raise_critical(int code, int drive, bool disk, bool writing, bool ignore_allowed,
                   const std::string& device_name) {
    int answer;
    if (critical_handler) {
        HandlerGuard guard;
        answer = critical_handler(CriticalError{code, disk ? drive : -1, disk, writing});
    } else {
        answer = default_critical_prompt(code, drive, disk, writing, ignore_allowed, device_name);
    }
    if (answer < CRIT_IGNORE || answer > CRIT_FAIL) answer = CRIT_FAIL;
    if (answer == CRIT_ABORT) terminate_program(0);
    return answer;
}

int drive_checks(Op op, int drive, const std::string& dos_path) {
    // A diskette ejected, inserted or swapped since the last look: what was read of the
    // drives' files no longer holds.
    machine::refresh_drives();
    static uint32_t drive_reads_seen = 0;
    if (machine::process().drive_reads != drive_reads_seen) {
        drive_reads_seen = machine::process().drive_reads;
        invalidate_all();
        forget_names();
        forget_free_counts();
    }
    const machine::DriveConfig& d = config().drives[drive];
    bool writing = is_writing(op);
    while (true) {
        int code = -1;
        int error = OK;
        if (d.media == machine::Media::absent)
            code = 2;
        else if (d.media == machine::Media::unformatted)
            code = 12;
        else if (d.write_protect && writing)
            code = 0;
        else if (const machine::Fault* f = firing_fault(op, dos_path)) {
            if (f->kill) end_by_fault();
            if (f->critical)
                code = f->code;
            else
                error = f->code;
        }
        if (error) return error;
        if (code < 0) return OK;
        int answer = raise_critical(code, drive, true, writing, ignorable(op), "");
        if (answer == CRIT_RETRY) continue;
        if (answer == CRIT_FAIL) return E_FAIL_ON_INT24;
        return ignorable(op) ? kIgnored : error_for_code(code);
    }
}

}  // namespace dos::detail
