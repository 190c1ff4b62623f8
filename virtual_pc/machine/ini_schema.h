// machine.ini's schema: its sections and one table of every key with its section, the
// value a missing key has, the value a new machine's file gives it, and how its value
// is read into the configuration. Reading the file, the defaults of a configuration,
// the text of a new machine and the check of one value all come from here (config.cpp,
// ini_edit.cpp); docs/machine.md describes the same table.
#pragma once

#include <string>
#include <string_view>

#include "virtual_pc/machine/config.h"

namespace machine::ini {

// The longest line the INI library reads whole: its buffer holds the line end and a NUL.
size_t max_line();

// The state of one reading: the configuration it fills and its first error.
struct Parser {
    Config* config = nullptr;
    std::string error;  // first error, without the line prefix
    bool failed = false;
    bool fail(std::string message);
};

enum class SectionKind { machine, env, drive, faults };

struct Section {
    SectionKind kind;
    std::string_view name;  // as in its brackets; a drive's is "drive X"
    // Reads one line of a section of free keys ([env], [faults]); nullptr for a section
    // whose keys are in the table.
    bool (*read_line)(Parser& p, const std::string& key, const std::string& value);
};

// The sections in the order a new machine's file has them.
extern const Section kSections[4];

// The section named `name` (as in its brackets, any case), with the drive's index for a
// drive section; nullptr for a section machine.ini does not have.
const Section* find_section(std::string_view name, int& drive);

struct Key {
    SectionKind section;
    std::string_view key;
    // The value a missing key has; nullptr when there is none (a drive's path is needed;
    // an [env] name missing makes no entry).
    const char* fallback;
    // What a new machine's file says for the key (for a drive key, for that drive);
    // nullptr: the fallback. A key with neither is not written.
    std::string (*written)(const InitDrive& drive);
    int pad;  // the width the key is padded to in a new machine's file, lining up its '='
    // Reads a value into the configuration (into `drive` for a drive key); nullptr for a
    // key of a section of free keys, which the section reads.
    bool (*read)(Parser& p, Config& c, DriveConfig& drive, const std::string& value);
};

// Every key, in the order of a new machine's file.
extern const Key kKeys[];
extern const size_t kKeyCount;

// The key `key` (lower case) of a section, or nullptr.
const Key* find_key(SectionKind section, std::string_view key);

// Gives the keys of `section` that have a value when missing that value (for a drive
// key, in `drive`).
void apply_fallbacks(Parser& p, SectionKind section, DriveConfig& drive);

// Reads one setting into the parser's configuration: a drive's section met for the first
// time starts from its keys' fallbacks. False, with the parser's error, for a section,
// key or value machine.ini does not take.
bool read_setting(Parser& p, const std::string& section, const std::string& key, const std::string& value);

// Reads machine.ini's text line by line as the INI library reads it, calling `line` with
// the section, key and value of each setting (a fault line put back together at its
// '='); `line` returns false to stop. Returns 0, or the number of the line the library
// could not read.
int read_settings(const std::string& text,
                  bool (*line)(void* user, const std::string& section, const std::string& key,
                               const std::string& value),
                  void* user);

}  // namespace machine::ini
