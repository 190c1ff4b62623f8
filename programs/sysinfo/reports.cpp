// The reports: DOS time, DOS version, free conventional memory, current directory.
#include "programs/sysinfo/reports.h"

#include <cstdint>
#include <string>

#include "interface/bios/bios.h"
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"

namespace sysinfo {

// Hours 0 to 11 are a.m.; from 12 on the sentence says p.m. and 12 is taken off, so 13:00 shows as
// 1:00 p.m.
void report_time() {
    const dos::Time now = dos::get_time();
    int hour = now.hour;
    bool afternoon = false;
    if (hour > 11) {
        hour -= 12;
        afternoon = true;
    }
    // Midnight and noon both stand at 0 by now and must read 12. Placed before the subtraction,
    // this line would miss noon.
    if (hour == 0) hour = 12;
    support::print_in(support::colour_key(), "It's now ");
    support::set_foreground(support::colour_error());
    support::print("%d:%02d ", hour, now.minute);
    support::print_in(support::colour_key(), afternoon ? "p.m.\n\r" : "a.m.\n\r");
}

int report_version() {
    int major = 0, minor = 0;
    dos::get_version(major, minor);
    support::print_in(support::colour_key(), "Current DOS version: ");
    support::set_foreground(support::colour_error());
    support::print("%d.%d\n\r", major, minor);
    if (major < 3)
        support::print_in(support::colour_text(),
                          "Orvale DOS may not operate properly with DOS versions earlier than 3.0.\n");
    // dos_main passes this on as the exit code. The minor number is added whole, so 3.30 gives 30
    // + 30 = 60, the same as 6.0.
    return 10 * major + minor;
}

namespace {

// Kilobytes as the sentence shows them. Memory is never reported below zero: a program
// loaded at or above the end of memory has none free.
void print_kilobytes(int32_t kilobytes) {
    support::print("%ldK", static_cast<long>(kilobytes < 0 ? 0 : kilobytes));
}

}  // namespace

void report_memory() {
    const int32_t total_kb = bios::memory_kb();
    // Widened before the multiplication, since a segment x 16 can need 20 bits: FFFF gives
    // 1,048,560.
    const int32_t code_start = static_cast<int32_t>(dos::load_segment()) * 16;
    // Dividing last drops only the final part of a kilobyte: 640K with segment 1A2B is 655,360 -
    // 107,184 = 548,176 bytes, shown as 535K.
    const int32_t free_kb = (total_kb * 1024 - code_start) / 1024;
    support::print_in(support::colour_key(), "You currently have ");
    support::set_foreground(support::colour_number());
    print_kilobytes(free_kb);
    support::print_in(support::colour_key(), " of conventional RAM free (out of ");
    support::set_foreground(support::colour_text());
    print_kilobytes(total_kb);
    support::print_in(support::colour_key(), ").\n\r");
}

void report_directory() {
    const int drive = dos::get_current_drive();
    std::string directory;
    // Drive 0 means the current drive here, whereas get_current_drive counts from A = 0. The root
    // comes back as an empty string, so the path then ends as C:\.
    dos::get_current_directory(0, directory);
    std::string path;
    path += static_cast<char>('A' + drive);
    path += ":\\";
    path += directory;
    support::print_in(support::colour_key(), "You are currently in ");
    support::print_in(support::colour_error(), crt::upper_case(path));
    support::print_in(support::colour_key(), ".\n\r");
}

}  // namespace sysinfo
