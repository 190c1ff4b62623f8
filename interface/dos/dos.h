// DOS services of the virtual PC (what INT 21h gives a program).
//
// Every function returns a DOS error code (0 for success) and never throws. Paths are
// DOS paths: an optional drive letter and colon, backslash separators ("/" is taken
// too), "." and "..", relative to the drive's current directory; each name is cut to
// 8.3 as DOS does and compared without regard to case. Drive numbers are 0 for A:,
// except where a service takes DOS's "0 = default, 1 = A:" form (said so below).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// --- Error codes --------------------------------------------------------------------
enum Error : int {
    OK = 0,
    E_INVALID_FUNCTION = 1,
    E_FILE_NOT_FOUND = 2,
    E_PATH_NOT_FOUND = 3,
    E_TOO_MANY_FILES = 4,
    E_ACCESS_DENIED = 5,
    E_INVALID_HANDLE = 6,
    E_NOT_ENOUGH_MEMORY = 8,
    E_BAD_ENVIRONMENT = 10,
    E_BAD_FORMAT = 11,
    E_INVALID_ACCESS = 12,
    E_INVALID_DRIVE = 15,
    E_CURRENT_DIRECTORY = 16,
    E_NOT_SAME_DEVICE = 17,
    E_NO_MORE_FILES = 18,
    E_WRITE_PROTECT = 19,
    E_NOT_READY = 21,
    E_GENERAL_FAILURE = 31,
    E_SHARING_VIOLATION = 32,
    E_LOCK_VIOLATION = 33,
    E_DISK_FULL = 39,
    E_FILE_EXISTS = 80,
    E_CANNOT_MAKE = 82,
    E_FAIL_ON_INT24 = 83,
};

// --- Attributes ---------------------------------------------------------------------
enum Attr : uint8_t {
    A_READONLY = 0x01,
    A_HIDDEN = 0x02,
    A_SYSTEM = 0x04,
    A_LABEL = 0x08,
    A_DIRECTORY = 0x10,
    A_ARCHIVE = 0x20,
};

// --- Directory search (find first / find next) --------------------------------------
struct DirEntry {
    uint8_t attr = 0;
    uint16_t time = 0;  // packed: hours << 11 | minutes << 5 | seconds / 2
    uint16_t date = 0;  // packed: (year - 1980) << 9 | month << 5 | day
    uint32_t size = 0;
    std::string name;  // 8.3 name as DOS shows it: "README.TXT", ".", ".."
};

// The search state DOS keeps in the DTA. Each search holds its own snapshot of the
// directory taken at find_first, so nested searches and deletions during a search
// behave.
class Search {
public:
    Search();
    ~Search();
    Search(Search&&) noexcept;
    Search& operator=(Search&&) noexcept;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Finds the first entry matching `pattern` (a path whose last name may hold wildcards)
// with the DOS attribute-mask rule. E_FILE_NOT_FOUND / E_NO_MORE_FILES when none,
// E_PATH_NOT_FOUND when the directory does not exist.
int find_first(std::string_view pattern, uint8_t attr_mask, Search& search, DirEntry& entry);
int find_next(Search& search, DirEntry& entry);

// --- Drives and directories ---------------------------------------------------------
int get_current_drive();  // 0 = A
// Selects the drive when it exists; returns the LASTDRIVE count either way.
int select_drive(int drive);
// The current directory of a drive (0 = default, 1 = A:), without drive letter and
// leading backslash ("WORK\SUB", "" for the root), as INT 21h/47h gives it.
int get_current_directory(int drive_1based, std::string& out);
int change_directory(std::string_view path);
int make_directory(std::string_view path);
int remove_directory(std::string_view path);
// INT 21h/60h: the fully qualified form ("C:\WORK\FILE.TXT"); fails for a drive that
// does not exist or a result longer than 79 characters.
int truename(std::string_view path, std::string& out);

struct DiskSpace {
    uint16_t sectors_per_cluster = 0;
    uint16_t free_clusters = 0;
    uint16_t bytes_per_sector = 0;
    uint16_t total_clusters = 0;
};
// INT 21h/36h; drive 0 = default, 1 = A:. E_INVALID_DRIVE for an unknown drive.
int get_free_space(int drive_1based, DiskSpace& space);
void disk_reset();  // INT 21h/0Dh: nothing to flush

// --- Files --------------------------------------------------------------------------
enum OpenMode : uint8_t { O_READ = 0, O_WRITE = 1, O_READWRITE = 2 };
enum Whence : uint8_t { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };
inline constexpr int STDIN = 0, STDOUT = 1, STDERR = 2, STDAUX = 3, STDPRN = 4;

int open(std::string_view path, uint8_t mode, int& handle);
int create(std::string_view path, uint8_t attr, int& handle);  // truncates
int create_new(std::string_view path, uint8_t attr, int& handle);  // E_FILE_EXISTS
int close(int handle);
int read(int handle, void* buffer, uint32_t count, uint32_t& done);
int write(int handle, const void* buffer, uint32_t count, uint32_t& done);
int seek(int handle, int32_t offset, uint8_t whence, uint32_t& position);
int get_file_time(int handle, uint16_t& time, uint16_t& date);
int set_file_time(int handle, uint16_t time, uint16_t date);
bool is_device(int handle);
// 45h: a new handle for the same open file or device (sharing its file pointer).
int duplicate_handle(int handle, int& copy);
// 46h: makes `target` refer to what `handle` refers to, closing what `target` had. The
// standard handles 0-4 go to a child program as they stand, so a redirected output
// stays redirected in the programs the redirecting program starts.
int force_duplicate(int handle, int target);
int remove_file(std::string_view path);
// Renames a file or a directory; both paths on one drive (E_NOT_SAME_DEVICE otherwise).
int rename(std::string_view from, std::string_view to);
int get_attributes(std::string_view path, uint8_t& attr);
int set_attributes(std::string_view path, uint8_t attr);

// --- Console (INT 21h character services) -------------------------------------------
void write_char(uint8_t ch);  // 02h: to standard output
void write_string(std::string_view text);  // 09h-like, through handle 1
// 07h/08h: one key without echo; an extended key gives 0, then its scan code.
// check_break = true (08h) notices a pending Ctrl-Break.
uint8_t read_char_noecho(bool check_break = true);
bool char_ready();  // 0Bh
// 0Ah: buffered line input with echo and DOS's editing keys (F1-F6, Ins, Del, Esc,
// Backspace; see line_input.cpp), at most `max` characters. Enter is echoed as CR alone.
// A Ctrl-Break or Ctrl-C goes through the break handling of check_break; when the
// handler lets the program go on, the line starts again on the new row.
std::string read_line(int max);
// The same with a template, as DOS's input buffer keeps one: `text` holds on entry the
// line typed before (what F1, F2 and F3 copy from) and on return the line typed.
struct LineBuffer {
    int max = 0;  // characters the line may hold, the CR not counted
    std::string text;
    bool end_at_break = false;  // a break the handler lets pass ends the input
};
// False when a break ended the input (with end_at_break only); `text` is then as it was.
bool read_line(LineBuffer& buffer);

// --- Date, time, version ------------------------------------------------------------
struct Date {
    int year, month, day, weekday;
};  // weekday 0 = Sunday
struct Time {
    int hour, minute, second, hundredths;
};
Date get_date();
Time get_time();
// 2Bh / 2Dh: set the machine's clock; false (and nothing changed) for a date before
// 1980 or after 2099, or a time or date that does not exist. The clock keeps running
// from the time set.
bool set_date(int year, int month, int day);
bool set_time(int hour, int minute, int second, int hundredths);
void get_version(int& major, int& minor);

// --- Environment --------------------------------------------------------------------
// This process's DOS environment ("NAME=value" entries); names compared in upper case.
const std::vector<std::string>& environment();
std::string get_env(std::string_view name);  // "" when not set
bool has_env(std::string_view name);
void set_env(std::string_view name, std::string_view value);  // empty value removes

// --- Programs -----------------------------------------------------------------------
// The running program's fully qualified DOS path (argv[0]) and command tail.
const std::string& program_path();
const std::string& command_tail();
uint16_t load_segment();  // the code segment of the program

// INT 21h/4B00h: runs `path` with the command tail `tail` (at most 126 characters,
// normally beginning with a blank) as a child and stores its exit code. A .BAT file is
// run through COMSPEC /C. The child gets a copy of this environment; current drive and
// directories it changes stay changed. A longer tail gives E_INVALID_FUNCTION, a file
// the host cannot run E_BAD_FORMAT.
int exec(std::string_view path, std::string_view tail, int& exit_code);
// Runs `path` in place of this program: on success it does not return.
int exec_replace(std::string_view path, std::string_view tail);
[[noreturn]] void exit(int code);  // INT 21h/4Ch

// --- Critical error (INT 24h) and Ctrl-Break (INT 23h) ------------------------------
enum CriticalAnswer : int { CRIT_IGNORE = 0, CRIT_RETRY = 1, CRIT_ABORT = 2, CRIT_FAIL = 3 };
struct CriticalError {
    int code;  // 0..15 (0 write protect, 2 drive not ready, ...)
    int drive;  // 0 = A; -1 for a character device
    bool disk;  // false for a device such as the printer
    bool writing;
};
using CriticalHandler = int (*)(const CriticalError&);
// Installs the program's handler; nullptr puts DOS's own "Abort, Retry, Fail?" back.
// Abort ends the program with exit code 0; what Ignore does is in virtual_pc/dos/README.md.
void set_critical_handler(CriticalHandler handler);
// DOS's text for a critical error: "Not ready" for code 2, ..., "General failure" for
// code 12 and for any code outside 0..15. For a handler that asks its own question.
std::string_view critical_error_text(int code);
// The first line of DOS's question, without a line end: the text, " reading " or
// " writing ", then "drive A" for a disk or "device " and the device's name ("device"
// alone when the name is not given): "Not ready reading drive A".
std::string critical_error_line(const CriticalError& error, std::string_view device_name = {});
// Returns true to continue the program, false to end it.
using BreakHandler = bool (*)();
void set_break_handler(BreakHandler handler);
// Notices a pending Ctrl-Break now (what DOS does at console I/O and, BREAK ON, at every
// call): echoes "^C" and a line end and calls the handler.
void check_break();

}  // namespace dos
