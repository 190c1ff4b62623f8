// The configuration of one virtual PC, read from the machine directory's machine.ini.
//
// machine.ini is an interface: users edit it by hand, tests and `vpc init --set` write
// it. Every key is documented in docs/machine.md. A bad file is refused as a whole with
// one message naming the file, the line and what is wrong.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace machine {

enum class DriveKind { hard, diskette };
enum class Media { present, absent, unformatted };

// The values a configuration has for keys that machine.ini leaves out are those of the
// schema's table (ini_schema.cpp); reading a file starts from them.
struct DriveConfig {
    bool configured = false;  // a [drive X] section exists
    std::string host_path;  // absolute host directory behind the drive
    // A diskette image (absolute host path) whose files are unpacked into host_path when
    // a run starts or the diskette is inserted; empty: the directory is the diskette.
    std::string image;
    DriveKind kind{};
    Media media{};
    bool write_protect{};
    std::string label;  // volume label, empty for none
    uint16_t bytes_per_sector{};
    uint16_t sectors_per_cluster{};
    std::optional<uint32_t> total_clusters;  // nullopt: from the host (auto)
    std::optional<uint32_t> free_clusters;  // nullopt: from the host (auto)
};

enum class PrinterKind { file, command, offline };
enum class ClockKind { host, host_offset, fixed };

// One injected failure: OPERATION DOS-PATTERN = RESULT [xCOUNT] [after:N]
struct Fault {
    std::string operation;  // open create read write delete rename attrib mkdir rmdir chdir find space any
    std::string pattern;  // fully qualified DOS pattern, upper case, wildcards allowed
    bool critical = false;  // true: raise INT 24h with `code`; false: return DOS error `code`
    bool kill = false;  // true: the process ends at the call, as at a power failure
    int code = 0;
    int count = -1;  // how often it fires; -1 for always
    int skip = 0;  // matching calls that pass before it starts firing
};

struct Config {
    std::string dir;  // machine directory (absolute host path)
    std::string ini_path;  // dir + "/machine.ini"
    int lastdrive{};  // the drive count (5 for E)
    int boot_drive{};  // 0 = A
    int dos_major{}, dos_minor{};
    int memory_kb{};
    uint16_t load_segment{};
    bool mono{};  // video = mono: mode 7
    std::string adapter;  // vga | ega | cga | mda
    uint8_t cmos_floppy{};
    PrinterKind printer{};
    std::string printer_target;  // file path (relative to dir) or host command
    ClockKind clock{};
    int64_t clock_offset_s{};  // host+SECONDS
    int64_t clock_fixed_epoch{};  // fixed: seconds since 1970 in local time terms
    bool virtual_delays{};
    std::vector<std::pair<std::string, std::string>> env;  // [env], in file order
    std::array<DriveConfig, 26> drives{};
    std::vector<Fault> faults;
};

// Reads DIR/machine.ini. On failure returns nullopt and sets `error` to one line such as
// "machine.ini line 7: unknown key 'colour' in [machine]".
std::optional<Config> load_config(const std::string& dir, std::string& error);
// The same for the text of a machine.ini that is not written yet (to check it first).
std::optional<Config> parse_config(const std::string& dir, const std::string& text, std::string& error);

// The words machine.ini writes for a drive's kind and media ("hard", "absent", ...).
const char* kind_word(DriveKind kind);
const char* media_word(Media media);
// The name of a drive's section as it stands in its brackets: "drive C".
std::string drive_section(char letter);
// The host directory a new machine gives a drive, relative to the machine directory:
// "drive_c" for C:.
std::string default_drive_path(char letter);

// The text of a new machine.ini with every default, drives as given (letter, host path
// as written into the file, kind, media, write protection).
struct InitDrive {
    char letter;
    std::string path;
    DriveKind kind = DriveKind::hard;
    Media media = Media::present;
    bool write_protect = false;
    // A hard disk over a host directory that holds files already: its size is the
    // host's (total_clusters = auto, over 2 KB clusters) rather than a fixed disk's.
    bool host_sized = false;
    std::string image{};  // a diskette image, as written into the file; empty for none
};
// The sizes a new machine's drives get: a 1.44 MB diskette, a 504 MB hard disk.
inline constexpr int kDisketteSectorsPerCluster = 1, kDisketteClusters = 2847;
inline constexpr int kHardSectorsPerCluster = 16, kHardClusters = 64512;
inline constexpr int kHostSizedSectorsPerCluster = 4;
std::string default_ini_text(const std::vector<InitDrive>& drives);
// The [drive X] section of a new machine.ini for one drive, a blank line before it.
std::string drive_ini_text(const InitDrive& drive);

// Sets SECTION.KEY = VALUE in the ini text (adding the section or key when missing).
// Returns false with `error` set when the section or key is not one machine.ini knows,
// or the value is not one it takes.
bool set_ini_value(std::string& text, const std::string& section, const std::string& key,
                   const std::string& value, std::string& error);
// The same without any check: the value is written as given, a bad one too (tests
// write such files to see how the machine meets them). In [faults] a line is always
// added, as a section of its own kind holds one line per fault.
void put_ini_value(std::string& text, const std::string& section, const std::string& key,
                   const std::string& value);
// Takes a whole section out of the ini text; nothing happens when it is not there.
void remove_ini_section(std::string& text, const std::string& section);

// Sets values of one section in the machine.ini file at `ini_path`, each checked as
// set_ini_value checks it; the file is written whole (replaced in one step) or not at
// all. False with `error` set ("machine.ini cannot be read", a refused value, ...).
bool set_ini_file_values(const std::string& ini_path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& values, std::string& error);

}  // namespace machine
