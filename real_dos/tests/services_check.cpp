// SVCCHECK.EXE: checks the DOS services that only some programs use, on a real DOS:
// duplicating handles (INT 21h/45h, 46h), as a redirection does with standard output,
// and setting the date and the time (2Bh, 2Dh), refused where they do not exist. It
// prints one line per check and exits with 42 when all passed, 1 otherwise.
#include <cstdio>
#include <string>

#include "interface/dos/dos.h"

namespace {

int failures = 0;

void report(const char* name, bool ok) {
    char line[80];
    std::snprintf(line, sizeof line, "%-8s %s\r\n", name, ok ? "ok" : "FAILED");
    dos::write_string(line);
    if (!ok) ++failures;
}

bool write_text(int handle, const std::string& text) {
    uint32_t done = 0;
    return dos::write(handle, text.data(), static_cast<uint32_t>(text.size()), done) == dos::OK &&
           done == text.size();
}

// A file written through a handle, its duplicate (sharing the file pointer) and standard
// output made the file and then given back; the file holds the three writes in order.
bool check_duplicates() {
    const char* const path = "C:\\DUPCHECK.TXT";
    int file = -1, copy = -1, saved = -1;
    if (dos::create(path, 0, file) != dos::OK) return false;
    bool ok = write_text(file, "ab") && dos::duplicate_handle(file, copy) == dos::OK && copy != file &&
              write_text(copy, "cd");
    ok = ok && dos::duplicate_handle(dos::STDOUT, saved) == dos::OK &&
         dos::force_duplicate(file, dos::STDOUT) == dos::OK && write_text(dos::STDOUT, "ef");
    if (saved >= 0) {
        ok = dos::force_duplicate(saved, dos::STDOUT) == dos::OK && ok;
        dos::close(saved);
    }
    if (copy >= 0) dos::close(copy);
    dos::close(file);
    int dummy = 0;
    ok = ok && dos::duplicate_handle(99, dummy) == dos::E_INVALID_HANDLE && dummy == -1 &&
         dos::force_duplicate(99, 5) == dos::E_INVALID_HANDLE;
    char back[16] = {};
    uint32_t done = 0;
    if (dos::open(path, dos::O_READ, file) != dos::OK) return false;
    dos::read(file, back, sizeof back, done);
    dos::close(file);
    dos::remove_file(path);
    return ok && std::string(back, done) == "abcdef";
}

bool check_date() {
    if (!dos::set_date(1996, 2, 29)) return false;
    const dos::Date d = dos::get_date();
    // 29 February 1996 was a Thursday.
    return d.year == 1996 && d.month == 2 && d.day == 29 && d.weekday == 4 && !dos::set_date(1995, 2, 29) &&
           !dos::set_date(1979, 12, 31) && !dos::set_date(2100, 1, 1) && !dos::set_date(1996, 2 + 256, 29) &&
           !dos::set_date(1996, 13, 1);
}

bool check_time() {
    return dos::set_time(12, 34, 56, 0) && !dos::set_time(24, 0, 0, 0) && !dos::set_time(12, 60, 0, 0) &&
           !dos::set_time(12, 0, 60, 0) && !dos::set_time(12, 0, 0, 100) && !dos::set_time(-1, 0, 0, 0);
}

}  // namespace

int dos_main(int, char*[]) {
    report("dup", check_duplicates());
    report("date", check_date());
    report("time", check_time());
    return failures ? 1 : 42;
}
