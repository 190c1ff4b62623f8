// Timer services: the machine's clock and delays (real sleeps, or a virtual clock that
// only the programs' own delays move, so tests never wait).
#include <chrono>
#include <ctime>
#include <thread>

#include "interface/bios/bios.h"
#include "virtual_pc/bios/internal.h"

namespace bios {

// Every clock kind adds virtual_ms, so a virtual delay moves the time whichever clock is set. With
// a fixed clock the host's time does not enter at all: two calls with no delay between them give
// the same value.
int64_t now_ms() {
    const machine::Config& c = machine::process().config;
    int64_t host = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    int64_t v = detail::state().virtual_ms;
    switch (c.clock) {
        case machine::ClockKind::fixed: return c.clock_fixed_epoch * 1000 + v;
        case machine::ClockKind::host_offset: return host + c.clock_offset_s * 1000 + v;
        case machine::ClockKind::host:
        default: return host + v;
    }
}

uint32_t ticks() {
    int64_t ms = now_ms();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    int64_t since_midnight = (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) * 1000LL + ms % 1000;
    // Ticks since local midnight, at 1573040 to the day: 10:30:00 is 37800000 ms and gives 688205.
    // The product needs 64 bits, and the count starts again from 0 at midnight.
    return static_cast<uint32_t>(since_midnight * 1573040 / 86400000);
}

void delay_ms(uint32_t ms) {
    if (machine::process().config.virtual_delays) {
        detail::state().virtual_ms += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int memory_kb() { return machine::process().config.memory_kb; }

}  // namespace bios
