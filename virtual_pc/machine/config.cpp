// machine.ini: reading a whole file, a configuration's defaults and a new machine's
// text, all from the schema's table (ini_schema.h).
#include "virtual_pc/machine/config.h"

#include <sstream>

#include "interface/text/text.h"
#include "virtual_pc/machine/host_file.h"
#include "virtual_pc/machine/ini_schema.h"

namespace machine {
namespace {

bool read_line(void* user, const std::string& section, const std::string& key, const std::string& value) {
    return ini::read_setting(*static_cast<ini::Parser*>(user), section, key, value);
}

std::string setting_line(const ini::Key& k, const std::string& value) {
    std::string key(k.key);
    if (key.size() < static_cast<size_t>(k.pad)) key.resize(static_cast<size_t>(k.pad), ' ');
    return key + " = " + value + "\n";
}

// The lines a new machine's file has for the keys of `section` (for a drive, of `drive`).
std::string section_lines(ini::SectionKind section, const InitDrive& drive) {
    std::string text;
    for (size_t i = 0; i < ini::kKeyCount; ++i) {
        const ini::Key& k = ini::kKeys[i];
        if (k.section != section || (!k.written && !k.fallback)) continue;
        const std::string value = k.written ? k.written(drive) : std::string(k.fallback);
        // A key that is empty by default is written only with a value (a drive's image).
        if (value.empty() && k.fallback && !*k.fallback) continue;
        text += setting_line(k, value);
    }
    return text;
}

}  // namespace

std::optional<Config> load_config(const std::string& dir, std::string& error) {
    const std::string ini_path = dir + "/machine.ini";
    std::string text;
    if (!read_host_file(ini_path, text)) {
        error = ini_path + ": cannot be read (is this a machine directory? make one with vpc init)";
        return std::nullopt;
    }
    return parse_config(dir, text, error);
}

std::optional<Config> parse_config(const std::string& dir, const std::string& text, std::string& error) {
    // The INI library reads a line in a buffer of fixed size and takes the rest of a
    // longer one for a line of its own, and it ends the text at a NUL byte; refuse such
    // a line rather than read the file wrongly. It also reads an indented line as the
    // continuation of the value above; here an indented line is a line like any other,
    // so the indentation is taken off first.
    std::string plain;
    {
        std::istringstream lines(text);
        std::string l;
        for (int n = 1; std::getline(lines, l); ++n) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            const std::string where = "machine.ini line " + std::to_string(n) + ": ";
            if (l.find('\0') != std::string::npos) {
                error = where + "a NUL byte (machine.ini is text)";
                return std::nullopt;
            }
            if (l.size() > ini::max_line()) {
                error = where + "longer than " + std::to_string(ini::max_line()) + " characters";
                return std::nullopt;
            }
            size_t start = l.find_first_not_of(" \t");
            plain += (start == std::string::npos ? std::string() : l.substr(start)) + "\n";
        }
    }
    Config config;
    config.dir = dir;
    config.ini_path = dir + "/machine.ini";
    ini::Parser parser;
    parser.config = &config;
    DriveConfig unused;
    ini::apply_fallbacks(parser, ini::SectionKind::machine, unused);
    int line = ini::read_settings(plain, read_line, &parser);
    if (line != 0 || parser.failed) {
        if (line < 0) line = 0;
        error = "machine.ini line " + std::to_string(line) + ": " +
                (parser.failed ? parser.error : std::string("not a 'key = value' line or [section]"));
        return std::nullopt;
    }
    for (int d = 0; d < 26; ++d) {
        DriveConfig& drive = config.drives[static_cast<size_t>(d)];
        if (drive.configured && drive.host_path.empty()) {
            error = "machine.ini: [drive " + std::string(1, static_cast<char>('A' + d)) + "] has no path";
            return std::nullopt;
        }
    }
    if (!config.drives[static_cast<size_t>(config.boot_drive)].configured) {
        error = "machine.ini: the boot drive " + std::string(1, static_cast<char>('A' + config.boot_drive)) +
                ": has no [drive] section";
        return std::nullopt;
    }
    return config;
}

std::string drive_section(char letter) { return std::string("drive ") + ascii_upper(letter); }

std::string default_drive_path(char letter) { return "drive_" + ascii_lower(std::string_view(&letter, 1)); }

std::string drive_ini_text(const InitDrive& d) {
    return "\n[" + drive_section(d.letter) + "]\n" + section_lines(ini::SectionKind::drive, d);
}

std::string default_ini_text(const std::vector<InitDrive>& drives) {
    std::string text = "; Orvale DOS virtual PC. Every key is described in docs/machine.md.\n";
    const InitDrive none{};
    for (const ini::Section& s : ini::kSections) {
        if (s.kind == ini::SectionKind::drive) {
            for (const InitDrive& d : drives) text += drive_ini_text(d);
            continue;
        }
        if (s.kind != ini::SectionKind::machine) text += "\n";
        text += "[" + std::string(s.name) + "]\n" + section_lines(s.kind, none);
    }
    return text;
}

}  // namespace machine
