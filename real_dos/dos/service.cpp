// The entry of every native service: the INT 21h call, then the break that INT 1Bh or
// INT 23h noted during it, and the answer to a critical error that INT 24h noted.
#include <cstring>

#include "interface/bios/bios.h"
#include "real_dos/dos/internal.h"
#include "real_dos/runtime/runtime.h"

namespace dos {

namespace {
CriticalHandler critical_handler = nullptr;
int handler_depth = 0;
}  // namespace

extern "C" uint8_t __rm_chain_int24;

void set_critical_handler(CriticalHandler handler) {
    critical_handler = handler;
    // Without a handler of the program, INT 24h goes on to DOS's own question.
    __rm_chain_int24 = handler ? 0 : 1;
}

}  // namespace dos

namespace dos::detail {

bool in_handler() { return handler_depth > 0; }
HandlerGuard::HandlerGuard() { ++handler_depth; }
HandlerGuard::~HandlerGuard() { --handler_depth; }

int call(Regs& r) {
    real_dos::interrupt(0x21, r);
    const int error = r.carry() ? r.ax() : 0;
    if (real_dos::break_flag() && !in_handler()) dos::check_break();
    return error;
}

int answer_critical(bool ignorable, int error, bool& retry) {
    retry = false;
    uint16_t ax, di;
    if (!real_dos::take_critical(ax, di)) return error;
    if (!critical_handler) return error;  // DOS asked its own question
    const int code = di & 0xFF;
    const bool disk = (ax & 0x8000) == 0;
    CriticalError e{code, disk ? (ax & 0xFF) : -1, disk, (ax & 0x0100) != 0};
    int answer;
    {
        HandlerGuard guard;
        answer = critical_handler(e);
    }
    switch (answer) {
        case CRIT_RETRY: retry = true; return error;
        case CRIT_ABORT: terminate_program(0);
        case CRIT_IGNORE: return ignorable ? OK : (code <= 12 ? E_WRITE_PROTECT + code : E_GENERAL_FAILURE);
        default: return E_FAIL_ON_INT24;
    }
}

bool put_path(std::string_view path, uint32_t offset) {
    if (path.size() > 127 || path.find('\0') != std::string_view::npos) return false;
    uint8_t* t = real_dos::transfer() + offset;
    std::memcpy(t, path.data(), path.size());
    t[path.size()] = 0;
    return true;
}

void terminate_program(int code) { real_dos::terminate(static_cast<uint8_t>(code)); }

}  // namespace dos::detail
