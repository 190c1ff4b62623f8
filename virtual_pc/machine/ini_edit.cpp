// machine.ini: single-value edits of its text, each value checked first against the
// schema's table (ini_schema.h) and against what the file would read back.
#include <sstream>

#include "interface/text/text.h"
#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/host_file.h"
#include "virtual_pc/machine/ini_schema.h"

namespace machine {
namespace {

// A text with its line ends shown as \r and \n, for messages.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return out;
}

struct Setting {
    int count = 0;
    std::string section, key, value;
};

bool take_setting(void* user, const std::string& section, const std::string& key, const std::string& value) {
    Setting& s = *static_cast<Setting*>(user);
    ++s.count;
    s.section = section;
    s.key = key;
    s.value = value;
    return true;
}

// Why the line `key = value` does not read back as written: the INI library takes
// blanks off both ends of a name and of a value, ends a value at a ';' after a blank (a
// comment), splits a line at its first '=' or ':' (a fault's pattern may hold a colon)
// and reads a line that begins with '[' as a section, with ';' or '#' as a comment.
std::string why_not_kept(bool fault, const std::string& key, const std::string& value) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (key.empty()) return "a setting needs a name";
    if (blank(key.front()) || blank(key.back())) return "machine.ini does not keep blanks around a name";
    if (key.front() == '[' || key.front() == ';' || key.front() == '#')
        return "a name in machine.ini cannot begin with '[', ';' or '#'";
    if (key.find('=') != std::string::npos || (!fault && key.find(':') != std::string::npos))
        return fault ? "a fault's pattern cannot hold '='" : "a name in machine.ini cannot hold '=' or ':'";
    if (!value.empty() && (blank(value.front()) || blank(value.back())))
        return "machine.ini does not keep blanks at the start or end of a value";
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i] == ';' && (i == 0 || blank(value[i - 1])))
            return "a ';' after a blank begins a comment in machine.ini";
    return "machine.ini would not read it back as written";
}

// A value machine.ini takes in its section, as one line of a known length that reads
// back exactly as it is written.
bool check_ini_value(const std::string& section, const std::string& key, const std::string& value,
                     std::string& error) {
    int drive;
    const ini::Section* sec = ini::find_section(section, drive);
    if (!sec) {
        error = "unknown section [" + section + "]";
        return false;
    }
    // One value is one line: a line end would add lines (whole sections) of its own.
    for (const std::string* part : {&section, &key, &value}) {
        if (part->find_first_of("\r\n") != std::string::npos) {
            error = "a line end in '" + printable(*part) + "': a machine.ini value is one line";
            return false;
        }
        if (part->find('\0') != std::string::npos) {
            error = "a NUL byte: machine.ini is text";
            return false;
        }
    }
    if (key.size() + 3 + value.size() > ini::max_line()) {
        error = "the line '" + key + " = ...' would be longer than " + std::to_string(ini::max_line()) +
                " characters";
        return false;
    }
    const std::string text = "[" + section + "]\n" + key + " = " + value + "\n";
    Setting back;
    if (ini::read_settings(text, take_setting, &back) != 0 || back.count != 1 || back.key != key ||
        back.value != value) {
        error = "'" + key + " = " + value +
                "': " + why_not_kept(sec->kind == ini::SectionKind::faults, key, value);
        return false;
    }
    // The value itself, read as the file would read it.
    Config probe;
    probe.dir = ".";
    ini::Parser p;
    p.config = &probe;
    DriveConfig unused;
    ini::apply_fallbacks(p, ini::SectionKind::machine, unused);
    if (!ini::read_setting(p, section, key, value)) {
        error = p.error;
        return false;
    }
    return true;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

std::string text_of(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The lines of section `sec` (lower case): its [header] at `start`, the next section's
// header (or the end) at `end`.
bool find_section(const std::vector<std::string>& lines, const std::string& sec, int& start, int& end) {
    start = -1;
    end = static_cast<int>(lines.size());
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        std::string t = trim(lines[i]);
        if (t.size() > 2 && t.front() == '[') {
            size_t close = t.find(']');
            std::string name = ascii_lower(trim(t.substr(1, close - 1)));
            if (start >= 0) {
                end = i;
                break;
            }
            if (name == sec) start = i;
        }
    }
    return start >= 0;
}

}  // namespace

bool set_ini_value(std::string& text, const std::string& section, const std::string& key,
                   const std::string& value, std::string& error) {
    if (!check_ini_value(section, key, value, error)) return false;
    put_ini_value(text, section, key, value);
    return true;
}

void put_ini_value(std::string& text, const std::string& section, const std::string& key,
                   const std::string& value) {
    std::vector<std::string> lines = lines_of(text);
    const std::string sec = ascii_lower(section);
    const std::string new_line = key + " = " + value;
    int start, end;
    if (!find_section(lines, sec, start, end)) {
        if (!lines.empty() && !trim(lines.back()).empty()) lines.push_back("");
        lines.push_back("[" + section + "]");
        lines.push_back(new_line);
        text = text_of(lines);
        return;
    }
    if (sec != "faults") {
        for (int i = start + 1; i < end; ++i) {
            const std::string t = trim(lines[i]);
            const size_t eq = t.find('=');
            if (eq == std::string::npos || t[0] == ';' || t[0] == '#') continue;
            if (ascii_lower(trim(t.substr(0, eq))) == ascii_lower(key)) {
                lines[i] = new_line;
                text = text_of(lines);
                return;
            }
        }
    }
    int at = end;
    while (at > start + 1 && trim(lines[at - 1]).empty()) --at;
    lines.insert(lines.begin() + at, new_line);
    text = text_of(lines);
}

void remove_ini_section(std::string& text, const std::string& section) {
    std::vector<std::string> lines = lines_of(text);
    int start, end;
    if (!find_section(lines, ascii_lower(section), start, end)) return;
    lines.erase(lines.begin() + start, lines.begin() + end);
    text = text_of(lines);
}

bool set_ini_file_values(const std::string& ini_path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& values, std::string& error) {
    std::string text;
    if (!read_host_file(ini_path, text)) {
        error = "machine.ini cannot be read";
        return false;
    }
    for (const auto& [key, value] : values)
        if (!set_ini_value(text, section, key, value, error)) return false;
    if (!write_host_file(ini_path, text)) {
        error = "machine.ini cannot be written";
        return false;
    }
    return true;
}

}  // namespace machine
