// Test harness: runs DOS programs in throw-away machines and reads what a user would
// see afterwards.
//
//   harness::Machine m;                               // C: hard disk, A: diskette drive
//   m.write_file("C:\\WORK\\A.BAK", "hello");
//   m.install();                                      // built programs to C:\ORVALDOS
//   auto r = m.run("C:\\ORVALDOS\\FILESCAN.EXE *C:\\WORK +S*.BAK", "Y Q");
//   EXPECT_EQ(r.row(3), "...");                       // rows count from 1
//   EXPECT_EQ(r.attr(3, 1), 0x0A);
//
// Runs go through the real `vpc run` with its JSON report, headless, with a fixed clock
// and virtual delays, so no test sleeps or depends on the time of day.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "virtual_pc/machine/install.h"

namespace harness {

// Directory of the built programs (set by the build).
std::string build_dir();
// Host path of a built program by DOS name ("FILESCAN.EXE").
std::string built_program(std::string_view dos_name);

struct Cursor {
    int row = 1, column = 1;
    bool visible = true;
};

struct Frame {
    std::vector<std::string> screen;  // 25 rows of 80 characters (UTF-8)
    std::vector<std::string> attributes;  // 25 rows of 160 hex digits
    Cursor cursor;
    std::string row(int r) const;  // row r (1-based), trailing blanks removed
    std::string raw_row(int r) const;  // all 80 characters
    uint8_t attr(int r, int c) const;  // attribute of row r, column c (1-based)
    std::string text() const;  // all rows trimmed, joined with "\n", blank tail cut
};

// A program the run started, as the report's `programs` lists it.
struct ProgramStart {
    std::string path;  // "C:\\ORVALDOS\\$.EXE"
    std::string tail;  // " list files !"
    std::string how;  // first, in-place or child
    std::optional<int> exit_code;  // when it ended with one
};

struct Result : Frame {
    int exit_code = -1;
    std::string outcome;  // exited, waiting-for-key, rebooted-warm, ...
    int beeps = 0;
    char current_drive = 'C';
    std::map<char, std::string> current_directories;  // 'C' -> "C:\\WORK"
    std::string stdout_text, stderr_text;
    uint16_t keyboard_flags = 0;  // the BIOS word at 0040:0017 after the run
    uint16_t reset_flag = 0;  // the BIOS word at 0040:0072 after the run
    std::vector<Frame> frames;  // the screen at every key wait
    std::vector<ProgramStart> programs;  // every program started, in order
    std::optional<int> start_error;  // the exec service's DOS error when the program could not start
    std::string report_json;  // the whole report, for diagnostics
};

// Reads the text of a `vpc run` report into its fields. A text that is not a report of
// the documented form (every field present, each of its type, the BIOS words as four hex
// digits) gives the outcome "bad-report". Machine::run reads its reports with it.
Result read_report(std::string_view json_text);

struct TypedKeys {
    uint32_t after_call;  // typed when the DOS call counter reaches this
    std::string keys;  // key tokens as for --keys
};

struct RunOptions {
    std::vector<TypedKeys> during;  // keys typed during the work
    int timeout_s = 30;
};

class Machine {
public:
    // A new machine in a temporary directory: C: a hard disk, A: a diskette drive with
    // a (formatted, empty) diskette, fixed clock 1994-06-15 10:30:00, virtual delays.
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const std::string& dir() const { return dir_; }
    // Host directory behind a drive letter.
    std::string drive_dir(char letter) const;
    // Adds or changes a drive: kind "hard" or "diskette", media "present", "absent"
    // or "unformatted".
    void add_drive(char letter, std::string_view kind = "hard", std::string_view media = "present");
    void remove_drive(char letter);
    // Sets a machine.ini value, section as in its brackets: set("drive C", "free_clusters", "0").
    void set(std::string_view section, std::string_view key, std::string_view value);
    void mono() { set("machine", "video", "mono"); }
    void dos_version(int major, int minor);
    void clock(std::string_view fixed_yyyy_mm_dd_hh_mm_ss);
    void env(std::string_view name, std::string_view value);
    // Adds a [faults] line: fault("delete C:\\WORK\\LOCKED.TXT", "access_denied").
    void fault(std::string_view operation_and_pattern, std::string_view result);

    // Files on the drives, by DOS path. Dates and times are DOS values.
    std::string host_path(std::string_view dos_path) const;
    void write_file(std::string_view dos_path, std::string_view content, uint8_t attr = 0x20);
    void write_file_sized(std::string_view dos_path, uint32_t size, uint8_t attr = 0x20);
    void make_dir(std::string_view dos_path, uint8_t attr = 0);
    void set_attr(std::string_view dos_path, uint8_t attr);
    void set_date(std::string_view dos_path, int year, int month, int day, int hour = 0, int minute = 0,
                  int second = 0);
    bool exists(std::string_view dos_path) const;
    std::optional<std::string> read_file(std::string_view dos_path) const;
    uint8_t attributes(std::string_view dos_path) const;  // DOS attribute byte
    // Every file and directory below a drive's root as DOS-style relative paths, sorted.
    std::vector<std::string> tree(char letter) const;
    std::string printer_output() const;  // lpt1.out

    // Copies the built programs into a DOS directory (C:\ORVALDOS by default), with
    // COMMAND.COM in C:\ and FORMAT.COM in C:\DOS.
    void install(std::string_view dos_dir = machine::kProductDir);
    // Copies one built host binary to a DOS path.
    void install_program(std::string_view dos_name, std::string_view dos_path);

    // Runs a command line (program DOS path, then arguments split at blanks; an argument
    // in double quotes may hold blanks) with the key tokens of `vpc run --keys`.
    Result run(std::string_view command_line, std::string_view keys = "", const RunOptions& options = {});
    // Runs with the arguments given one by one.
    Result run_args(std::string_view program, const std::vector<std::string>& args,
                    std::string_view keys = "", const RunOptions& options = {});

    // The machine's current drive and directory as the state holds them now.
    void set_current(std::string_view dos_dir);  // e.g. "C:\\WORK": drive and directory
    // The BIOS keyboard flags (0040:0017) the next run starts with.
    void set_keyboard_flags(uint16_t flags);

private:
    void write_ini() const;
    std::string dir_;
    std::string ini_;  // machine.ini's text, written again before every run
};

// Splits "a b \"c d\"" into arguments.
std::vector<std::string> split_command(std::string_view line);

}  // namespace harness
