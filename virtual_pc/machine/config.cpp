// machine.ini: reading, defaults and single-value edits.
#include "virtual_pc/machine/config.h"

#include "virtual_pc/machine/host_file.h"
#include "interface/dos/vocabulary.h"
#include "interface/text/text.h"

#include <ini.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace machine {
namespace {

// The longest line the INI library reads whole: its buffer holds the line end and a NUL.
constexpr size_t kMaxIniLine = INI_MAX_LINE - 2;


bool parse_uint(const std::string& text, int base, uint64_t max, uint64_t& out) {
    if (text.empty()) return false;
    uint64_t v = 0;
    for (char c : text) {
        const int d = hex_digit(c);
        if (d < 0 || d >= base) return false;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        if (v > max) return false;
    }
    out = v;
    return true;
}

bool parse_bool(const std::string& text, bool& out) {
    std::string t = ascii_lower(text);
    if (t == "yes" || t == "true" || t == "1" || t == "on") { out = true; return true; }
    if (t == "no" || t == "false" || t == "0" || t == "off") { out = false; return true; }
    return false;
}

// "YYYY-MM-DD HH:MM:SS" in local time.
bool parse_datetime(const std::string& text, int64_t& epoch) {
    int y, mo, d, h, mi, s;
    char tail;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return false;
    if (y < 1980 || y > 2107 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 ||
        mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    epoch = static_cast<int64_t>(local_time(y, mo, d, h, mi, s));
    return true;
}

bool parse_error_name(const std::string& name, int& code) {
    const std::optional<int> c = dos::error_code_of(name);
    if (c) code = *c;
    return c.has_value();
}

struct Parser {
    Config* config;
    std::string error;     // first error, without the line prefix
    bool failed = false;

    bool fail(std::string message) {
        if (!failed) {
            failed = true;
            error = std::move(message);
        }
        return false;
    }
};

// A value that is one of a few words (case-blind), each standing for what it sets.
template <typename T>
struct Word {
    std::string_view word;
    T value;
};

template <typename T, std::size_t N>
bool choose(const std::string& value, const Word<T> (&words)[N], T& out) {
    const std::string v = ascii_lower(value);
    for (const Word<T>& w : words)
        if (v == w.word) {
            out = w.value;
            return true;
        }
    return false;
}

template <typename T, std::size_t N>
const char* word_of(const Word<T> (&words)[N], T value) {
    for (const Word<T>& w : words)
        if (w.value == value) return w.word.data();
    return "";
}

constexpr Word<DriveKind> kKindWords[] = {{"hard", DriveKind::hard}, {"diskette", DriveKind::diskette}};
constexpr Word<Media> kMediaWords[] = {
    {"present", Media::present}, {"absent", Media::absent}, {"unformatted", Media::unformatted}};

bool drive_letter(const std::string& value, int& index) {
    if (value.size() != 1 || !std::isalpha(static_cast<unsigned char>(value[0]))) return false;
    index = ascii_upper(value[0]) - 'A';
    return true;
}

// The keys of [machine], each with how its value is read into the configuration.
struct MachineKey {
    std::string_view key;
    bool (*read)(Parser& p, Config& c, const std::string& value);
};

constexpr MachineKey kMachineKeys[] = {
    {"lastdrive",
     [](Parser& p, Config& c, const std::string& value) {
         int index;
         if (!drive_letter(value, index)) return p.fail("lastdrive must be a drive letter, not '" + value + "'");
         c.lastdrive = index + 1;
         return true;
     }},
    {"boot",
     [](Parser& p, Config& c, const std::string& value) {
         if (!drive_letter(value, c.boot_drive)) return p.fail("boot must be a drive letter, not '" + value + "'");
         return true;
     }},
    {"dos_version",
     [](Parser& p, Config& c, const std::string& value) {
         int major, minor;
         char tail;
         if (std::sscanf(value.c_str(), "%d.%d%c", &major, &minor, &tail) != 2 || major < 2 ||
             major > 9 || minor < 0 || minor > 99 || value.find('.') + 3 != value.size())
             return p.fail("dos_version must be MAJOR.MINOR such as 5.00, not '" + value + "'");
         c.dos_major = major;
         c.dos_minor = minor;
         return true;
     }},
    {"memory_kb",
     [](Parser& p, Config& c, const std::string& value) {
         uint64_t n;
         if (!parse_uint(value, 10, 640, n) || n < 64)
             return p.fail("memory_kb must be a number from 64 to 640, not '" + value + "'");
         c.memory_kb = static_cast<int>(n);
         return true;
     }},
    {"load_segment",
     [](Parser& p, Config& c, const std::string& value) {
         uint64_t n;
         if (!parse_uint(value, 16, 0xFFFF, n))
             return p.fail("load_segment must be a hex segment such as 1A2B, not '" + value + "'");
         c.load_segment = static_cast<uint16_t>(n);
         return true;
     }},
    {"video",
     [](Parser& p, Config& c, const std::string& value) {
         static constexpr Word<bool> kWords[] = {{"colour", false}, {"color", false}, {"mono", true}};
         if (!choose(value, kWords, c.mono)) return p.fail("video must be colour or mono, not '" + value + "'");
         return true;
     }},
    {"adapter",
     [](Parser& p, Config& c, const std::string& value) {
         std::string v = ascii_lower(value);
         if (v != "vga" && v != "ega" && v != "cga" && v != "mda")
             return p.fail("adapter must be vga, ega, cga or mda, not '" + value + "'");
         c.adapter = v;
         return true;
     }},
    {"cmos_floppy",
     [](Parser& p, Config& c, const std::string& value) {
         uint64_t n;
         if (!parse_uint(value, 16, 0xFF, n))
             return p.fail("cmos_floppy must be a hex byte such as 40, not '" + value + "'");
         c.cmos_floppy = static_cast<uint8_t>(n);
         return true;
     }},
    {"printer",
     [](Parser& p, Config& c, const std::string& value) {
         if (value.rfind("file:", 0) == 0 && value.size() > 5) {
             c.printer = PrinterKind::file;
             c.printer_target = value.substr(5);
         } else if (value.rfind("command:", 0) == 0 && value.size() > 8) {
             c.printer = PrinterKind::command;
             c.printer_target = value.substr(8);
         } else if (ascii_lower(value) == "offline") {
             c.printer = PrinterKind::offline;
             c.printer_target.clear();
         } else {
             return p.fail("printer must be file:PATH, command:HOST-COMMAND or offline, not '" + value + "'");
         }
         return true;
     }},
    {"clock",
     [](Parser& p, Config& c, const std::string& value) {
         if (ascii_lower(value) == "host") {
             c.clock = ClockKind::host;
         } else if (value.rfind("host+", 0) == 0 || value.rfind("host-", 0) == 0) {
             uint64_t s;
             if (!parse_uint(value.substr(5), 10, 100ull * 365 * 86400, s))
                 return p.fail("clock host+SECONDS needs a number of seconds, not '" + value + "'");
             c.clock = ClockKind::host_offset;
             c.clock_offset_s = value[4] == '+' ? static_cast<int64_t>(s) : -static_cast<int64_t>(s);
         } else if (value.rfind("fixed:", 0) == 0) {
             if (!parse_datetime(value.substr(6), c.clock_fixed_epoch))
                 return p.fail("clock fixed: needs YYYY-MM-DD HH:MM:SS (1980-2107), not '" + value.substr(6) +
                               "'");
             c.clock = ClockKind::fixed;
         } else {
             return p.fail("clock must be host, host+SECONDS or fixed:YYYY-MM-DD HH:MM:SS, not '" + value + "'");
         }
         return true;
     }},
    {"delays",
     [](Parser& p, Config& c, const std::string& value) {
         static constexpr Word<bool> kWords[] = {{"real", false}, {"virtual", true}};
         if (!choose(value, kWords, c.virtual_delays))
             return p.fail("delays must be real or virtual, not '" + value + "'");
         return true;
     }},
};

bool handle_machine(Parser& p, const std::string& key, const std::string& value) {
    for (const MachineKey& k : kMachineKeys)
        if (key == k.key) return k.read(p, *p.config, value);
    return p.fail("unknown key '" + key + "' in [machine]");
}

bool parse_clusters(Parser& p, const std::string& key, const std::string& value,
                    std::optional<uint32_t>& out) {
    if (ascii_lower(value) == "auto") {
        out.reset();
        return true;
    }
    uint64_t n;
    if (!parse_uint(value, 10, 65535, n))
        return p.fail(key + " must be auto or a number from 0 to 65535, not '" + value + "'");
    out = static_cast<uint32_t>(n);
    return true;
}

// The keys of a [drive X] section, each with how its value is read.
struct DriveKey {
    std::string_view key;
    bool (*read)(Parser& p, DriveConfig& d, const std::string& value);
};

constexpr DriveKey kDriveKeys[] = {
    {"path",
     [](Parser& p, DriveConfig& d, const std::string& value) {
         if (value.empty()) return p.fail("path of a drive must not be empty");
         d.host_path = value[0] == '/' ? value : p.config->dir + "/" + value;
         return true;
     }},
    {"kind",
     [](Parser& p, DriveConfig& d, const std::string& value) {
         if (!choose(value, kKindWords, d.kind)) return p.fail("kind must be hard or diskette, not '" + value + "'");
         return true;
     }},
    {"media",
     [](Parser& p, DriveConfig& d, const std::string& value) {
         if (!choose(value, kMediaWords, d.media))
             return p.fail("media must be present, absent or unformatted, not '" + value + "'");
         return true;
     }},
    {"write_protect",
     [](Parser& p, DriveConfig& d, const std::string& value) {
         if (!parse_bool(value, d.write_protect))
             return p.fail("write_protect must be yes or no, not '" + value + "'");
         return true;
     }},
    {"label",
     [](Parser& p, DriveConfig& d, const std::string& value) {
         if (value.size() > 11) return p.fail("label is longer than 11 characters");
         d.label = ascii_upper(value);
         return true;
     }},
    {"bytes_per_sector",
     [](Parser& p, DriveConfig& d, const std::string& value) {
         uint64_t n;
         if (!parse_uint(value, 10, 4096, n) ||
             (n != 128 && n != 256 && n != 512 && n != 1024 && n != 2048 && n != 4096))
             return p.fail("bytes_per_sector must be 128, 256, 512, 1024, 2048 or 4096, not '" + value + "'");
         d.bytes_per_sector = static_cast<uint16_t>(n);
         return true;
     }},
    {"sectors_per_cluster",
     [](Parser& p, DriveConfig& d, const std::string& value) {
         uint64_t n;
         if (!parse_uint(value, 10, 128, n) || n == 0 || (n & (n - 1)) != 0)
             return p.fail("sectors_per_cluster must be a power of two from 1 to 128, not '" + value + "'");
         d.sectors_per_cluster = static_cast<uint16_t>(n);
         return true;
     }},
    {"total_clusters",
     [](Parser& p, DriveConfig& d, const std::string& value) {
         return parse_clusters(p, "total_clusters", value, d.total_clusters);
     }},
    {"free_clusters",
     [](Parser& p, DriveConfig& d, const std::string& value) {
         return parse_clusters(p, "free_clusters", value, d.free_clusters);
     }},
};

bool handle_drive(Parser& p, int drive, const std::string& key, const std::string& value) {
    DriveConfig& d = p.config->drives[drive];
    d.configured = true;
    for (const DriveKey& k : kDriveKeys)
        if (key == k.key) return k.read(p, d, value);
    return p.fail("unknown key '" + key + "' in [drive " + std::string(1, 'A' + drive) + "]");
}

// "delete C:\WORK\X.TXT" = "access_denied x2 after:3"
bool handle_fault(Parser& p, const std::string& key, const std::string& value) {
    Fault f;
    std::istringstream k(key);
    std::string op, pattern;
    k >> op >> pattern;
    std::string rest;
    if (op.empty() || pattern.empty() || (k >> rest))
        return p.fail("a fault is 'OPERATION DOS-PATTERN = RESULT [xCOUNT]', not '" + key + "'");
    op = ascii_lower(op);
    if (!dos::is_fault_operation(op)) return p.fail("unknown fault operation '" + op + "'");
    f.operation = op;
    f.pattern = ascii_upper(pattern);
    std::istringstream v(value);
    std::string result, word;
    v >> result;
    result = ascii_lower(result);
    if (result == "kill") {
        f.kill = true;
    } else if (result.rfind("critical:", 0) == 0) {
        uint64_t n;
        if (!parse_uint(result.substr(9), 10, 15, n))
            return p.fail("critical: needs an error code from 0 to 15, not '" + result + "'");
        f.critical = true;
        f.code = static_cast<int>(n);
    } else if (!parse_error_name(result, f.code)) {
        return p.fail("unknown fault result '" + result + "'");
    }
    while (v >> word) {
        uint64_t n;
        if (word.size() > 1 && (word[0] == 'x' || word[0] == 'X') &&
            parse_uint(word.substr(1), 10, 1000000, n)) {
            f.count = static_cast<int>(n);
        } else if (word.rfind("after:", 0) == 0 && parse_uint(word.substr(6), 10, 100000000, n)) {
            f.skip = static_cast<int>(n);
        } else {
            return p.fail("unexpected '" + word + "' after the fault result");
        }
    }
    p.config->faults.push_back(f);
    return true;
}

int ini_handler(void* user, const char* section_c, const char* name_c, const char* value_c) {
    Parser& p = *static_cast<Parser*>(user);
    if (p.failed) return 0;
    std::string section = ascii_lower(section_c);
    std::string key = name_c;
    std::string value = value_c;
    if (section == "machine") return handle_machine(p, ascii_lower(key), value) ? 1 : 0;
    if (section == "env") {
        std::string name = ascii_upper(key);
        for (auto& [n, v] : p.config->env)
            if (n == name) { v = value; return 1; }
        p.config->env.emplace_back(name, value);
        return 1;
    }
    if (section == "faults") {
        // The library splits a line at its first '=' or ':'; a fault's DOS pattern holds
        // a drive colon, so put such a line back together and split it at its '='.
        size_t eq = value.find('=');
        if (eq != std::string::npos) {
            std::string whole = key + ":" + value;
            size_t sep = whole.find('=');
            auto trim = [](std::string t) {
                size_t a = t.find_first_not_of(" \t");
                size_t b = t.find_last_not_of(" \t");
                return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
            };
            return handle_fault(p, trim(whole.substr(0, sep)), trim(whole.substr(sep + 1))) ? 1 : 0;
        }
        return handle_fault(p, key, value) ? 1 : 0;
    }
    if (section.size() == 7 && section.rfind("drive ", 0) == 0 &&
        std::isalpha(static_cast<unsigned char>(section[6]))) {
        return handle_drive(p, section[6] - 'a', ascii_lower(key), value) ? 1 : 0;
    }
    return p.fail("unknown section [" + std::string(section_c) + "]") ? 1 : 0;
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
    // longer one for a line of its own; refuse such a line rather than read it wrongly.
    // It also reads an indented line as the continuation of the value above; here an
    // indented line is a line like any other, so the indentation is taken off first.
    std::string plain;
    {
        std::istringstream lines(text);
        std::string l;
        for (int n = 1; std::getline(lines, l); ++n) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            if (l.size() > kMaxIniLine) {
                error = "machine.ini line " + std::to_string(n) + ": longer than " +
                        std::to_string(kMaxIniLine) + " characters";
                return std::nullopt;
            }
            size_t start = l.find_first_not_of(" \t");
            plain += (start == std::string::npos ? std::string() : l.substr(start)) + "\n";
        }
    }
    Config config;
    config.dir = dir;
    config.ini_path = dir + "/machine.ini";
    Parser parser;
    parser.config = &config;
    int line = ini_parse_string(plain.c_str(), ini_handler, &parser);
    if (line != 0 || parser.failed) {
        if (line < 0) line = 0;
        error = "machine.ini line " + std::to_string(line) + ": " +
                (parser.failed ? parser.error : std::string("not a 'key = value' line or [section]"));
        return std::nullopt;
    }
    for (int d = 0; d < 26; ++d) {
        DriveConfig& drive = config.drives[d];
        if (drive.configured && drive.host_path.empty()) {
            error = "machine.ini: [drive " + std::string(1, 'A' + d) + "] has no path";
            return std::nullopt;
        }
    }
    if (!config.drives[config.boot_drive].configured) {
        error = "machine.ini: the boot drive " + std::string(1, 'A' + config.boot_drive) +
                ": has no [drive] section";
        return std::nullopt;
    }
    return config;
}

const char* kind_word(DriveKind kind) { return word_of(kKindWords, kind); }
const char* media_word(Media media) { return word_of(kMediaWords, media); }

std::string drive_section(char letter) { return std::string("drive ") + ascii_upper(letter); }

std::string default_drive_path(char letter) {
    return "drive_" + ascii_lower(std::string_view(&letter, 1));
}

std::string drive_ini_text(const InitDrive& d) {
    const bool diskette = d.kind == DriveKind::diskette;
    const bool host_sized = !diskette && d.host_sized;
    std::ostringstream o;
    o << "\n[" << drive_section(d.letter) << "]\n"
      << "path  = " << d.path << "\n"
      << "kind  = " << kind_word(d.kind) << "\n"
      << "media = " << media_word(d.media) << "\n"
      << "write_protect = " << (d.write_protect ? "yes" : "no") << "\n"
      << "label = " << (diskette ? "" : "ORVALE") << "\n"
      << "bytes_per_sector    = 512\n"
      // A fixed size, as on a real PC: a 1.44 MB diskette, or a hard disk of 504 MB
      // (1024 cylinders, 16 heads, 63 sectors: all a 1994 BIOS gives DOS) in 64,512
      // clusters of 8 KB, as FAT16 lays out such a disk. Free space is that size less
      // what the files and directories take. A disk over a host directory that is
      // there already has the host's size instead.
      << "sectors_per_cluster = "
      << (diskette ? kDisketteSectorsPerCluster : host_sized ? kHostSizedSectorsPerCluster : kHardSectorsPerCluster)
      << "\n"
      << "total_clusters = "
      << (diskette ? std::to_string(kDisketteClusters) : host_sized ? "auto" : std::to_string(kHardClusters)) << "\n"
      << "free_clusters  = auto\n";
    return o.str();
}

std::string default_ini_text(const std::vector<InitDrive>& drives) {
    std::string text =
        "; Orvale DOS virtual PC. Every key is described in docs/machine.md.\n"
        "[machine]\n"
        "lastdrive    = E\n"
        "boot         = C\n"
        "dos_version  = 5.00\n"
        "memory_kb    = 640\n"
        "load_segment = 1A2B\n"
        "video        = colour\n"
        "adapter      = vga\n"
        "cmos_floppy  = 40\n"
        "printer      = file:lpt1.out\n"
        "clock        = host\n"
        "delays       = real\n"
        "\n"
        "[env]\n"
        "COMSPEC = C:\\COMMAND.COM\n"
        "PATH    = C:\\DOS\n";
    for (const InitDrive& d : drives) text += drive_ini_text(d);
    return text + "\n[faults]\n";
}

namespace {

// A text with its line ends shown as \r and \n, for messages.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return out;
}

// A value machine.ini takes in its section, as one line of a known length.
bool check_ini_value(const std::string& section, const std::string& key, const std::string& value,
                     std::string& error) {
    std::string sec = ascii_lower(section);
    bool known_section = sec == "machine" || sec == "env" || sec == "faults" ||
                         (sec.size() == 7 && sec.rfind("drive ", 0) == 0 &&
                          std::isalpha(static_cast<unsigned char>(sec[6])));
    if (!known_section) {
        error = "unknown section [" + section + "]";
        return false;
    }
    // One value is one line: a line end would add lines (whole sections) of its own.
    for (const std::string* part : {&section, &key, &value})
        if (part->find_first_of("\r\n") != std::string::npos) {
            error = "a line end in '" + printable(*part) + "': a machine.ini value is one line";
            return false;
        }
    if (key.size() + 3 + value.size() > kMaxIniLine) {
        error = "the line '" + key + " = ...' would be longer than " + std::to_string(kMaxIniLine) +
                " characters";
        return false;
    }
    // Validate by parsing the single line in its section.
    Config probe;
    probe.dir = ".";
    Parser p;
    p.config = &probe;
    std::string line = "[" + section + "]\n" + key + " = " + value + "\n";
    int r = ini_parse_string(line.c_str(), ini_handler, &p);
    if (r != 0 || p.failed) {
        error = p.failed ? p.error : "not a valid value";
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
