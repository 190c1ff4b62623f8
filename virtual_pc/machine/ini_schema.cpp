// machine.ini's schema (ini_schema.h): the sections, the table of keys and their readers.
#include "virtual_pc/machine/ini_schema.h"

#include <ini.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "interface/dos/vocabulary.h"
#include "interface/text/text.h"
#include "virtual_pc/machine/host_file.h"

namespace machine::ini {

size_t max_line() { return INI_MAX_LINE - 2; }

bool Parser::fail(std::string message) {
    if (!failed) {
        failed = true;
        error = std::move(message);
    }
    return false;
}

namespace {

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
    if (t == "yes" || t == "true" || t == "1" || t == "on") {
        out = true;
        return true;
    }
    if (t == "no" || t == "false" || t == "0" || t == "off") {
        out = false;
        return true;
    }
    return false;
}

// The years DOS's dates hold.
constexpr int kFirstYear = 1980, kLastYear = 2107;

int days_in_month(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// "YYYY-MM-DD HH:MM:SS" in local time, a date that exists within DOS's years.
bool parse_datetime(const std::string& text, int64_t& epoch) {
    int y, mo, d, h, mi, s;
    char tail;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    if (y < kFirstYear || y > kLastYear || mo < 1 || mo > 12 || d < 1 || d > days_in_month(y, mo) || h < 0 ||
        h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    const std::time_t t = local_time(y, mo, d, h, mi, s);
    if (t == -1) return false;
    epoch = static_cast<int64_t>(t);
    return true;
}

// The local year the host's clock shows `offset_s` seconds from now.
int year_from_now(int64_t offset_s) {
    const std::time_t t = std::time(nullptr) + static_cast<std::time_t>(offset_s);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_year + 1900;
}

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

// --- Readers of [machine] -----------------------------------------------------------

bool read_lastdrive(Parser& p, Config& c, DriveConfig&, const std::string& value) {
    int index;
    if (!drive_letter(value, index)) return p.fail("lastdrive must be a drive letter, not '" + value + "'");
    c.lastdrive = index + 1;
    return true;
}

bool read_boot(Parser& p, Config& c, DriveConfig&, const std::string& value) {
    if (!drive_letter(value, c.boot_drive)) return p.fail("boot must be a drive letter, not '" + value + "'");
    return true;
}

bool read_dos_version(Parser& p, Config& c, DriveConfig&, const std::string& value) {
    int major, minor;
    char tail;
    if (std::sscanf(value.c_str(), "%d.%d%c", &major, &minor, &tail) != 2 || major < 2 || major > 9 ||
        minor < 0 || minor > 99 || value.find('.') + 3 != value.size())
        return p.fail("dos_version must be MAJOR.MINOR such as 5.00, not '" + value + "'");
    c.dos_major = major;
    c.dos_minor = minor;
    return true;
}

bool read_memory_kb(Parser& p, Config& c, DriveConfig&, const std::string& value) {
    uint64_t n;
    if (!parse_uint(value, 10, 640, n) || n < 64)
        return p.fail("memory_kb must be a number from 64 to 640, not '" + value + "'");
    c.memory_kb = static_cast<int>(n);
    return true;
}

bool read_load_segment(Parser& p, Config& c, DriveConfig&, const std::string& value) {
    uint64_t n;
    if (!parse_uint(value, 16, 0xFFFF, n))
        return p.fail("load_segment must be a hex segment such as 1A2B, not '" + value + "'");
    c.load_segment = static_cast<uint16_t>(n);
    return true;
}

bool read_video(Parser& p, Config& c, DriveConfig&, const std::string& value) {
    static constexpr Word<bool> kWords[] = {{"colour", false}, {"color", false}, {"mono", true}};
    if (!choose(value, kWords, c.mono)) return p.fail("video must be colour or mono, not '" + value + "'");
    return true;
}

bool read_adapter(Parser& p, Config& c, DriveConfig&, const std::string& value) {
    std::string v = ascii_lower(value);
    if (v != "vga" && v != "ega" && v != "cga" && v != "mda")
        return p.fail("adapter must be vga, ega, cga or mda, not '" + value + "'");
    c.adapter = v;
    return true;
}

bool read_cmos_floppy(Parser& p, Config& c, DriveConfig&, const std::string& value) {
    uint64_t n;
    if (!parse_uint(value, 16, 0xFF, n))
        return p.fail("cmos_floppy must be a hex byte such as 40, not '" + value + "'");
    c.cmos_floppy = static_cast<uint8_t>(n);
    return true;
}

bool read_printer(Parser& p, Config& c, DriveConfig&, const std::string& value) {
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
}

bool read_clock(Parser& p, Config& c, DriveConfig&, const std::string& value) {
    if (ascii_lower(value) == "host") {
        c.clock = ClockKind::host;
    } else if (value.rfind("host+", 0) == 0 || value.rfind("host-", 0) == 0) {
        uint64_t s;
        if (!parse_uint(value.substr(5), 10, 200ull * 366 * 86400, s))
            return p.fail("clock host+SECONDS needs a number of seconds, not '" + value + "'");
        const int64_t offset = value[4] == '+' ? static_cast<int64_t>(s) : -static_cast<int64_t>(s);
        const int year = year_from_now(offset);
        if (year < kFirstYear || year > kLastYear)
            return p.fail("clock " + value + " puts the machine in " + std::to_string(year) +
                          ", outside DOS's years 1980-2107");
        c.clock = ClockKind::host_offset;
        c.clock_offset_s = offset;
    } else if (value.rfind("fixed:", 0) == 0) {
        if (!parse_datetime(value.substr(6), c.clock_fixed_epoch))
            return p.fail(
                "clock fixed: needs a date and time YYYY-MM-DD HH:MM:SS that exists, from 1980 to 2107, not "
                "'" +
                value.substr(6) + "'");
        c.clock = ClockKind::fixed;
    } else {
        return p.fail("clock must be host, host+SECONDS or fixed:YYYY-MM-DD HH:MM:SS, not '" + value + "'");
    }
    return true;
}

bool read_delays(Parser& p, Config& c, DriveConfig&, const std::string& value) {
    static constexpr Word<bool> kWords[] = {{"real", false}, {"virtual", true}};
    if (!choose(value, kWords, c.virtual_delays))
        return p.fail("delays must be real or virtual, not '" + value + "'");
    return true;
}

// --- Readers of [drive X] -----------------------------------------------------------

bool read_path(Parser& p, Config& c, DriveConfig& d, const std::string& value) {
    if (value.empty()) return p.fail("path of a drive must not be empty");
    d.host_path = value[0] == '/' ? value : c.dir + "/" + value;
    return true;
}

bool read_image(Parser&, Config& c, DriveConfig& d, const std::string& value) {
    d.image = value.empty() || value[0] == '/' ? value : c.dir + "/" + value;
    return true;
}

bool read_kind(Parser& p, Config&, DriveConfig& d, const std::string& value) {
    if (!choose(value, kKindWords, d.kind))
        return p.fail("kind must be hard or diskette, not '" + value + "'");
    return true;
}

bool read_media(Parser& p, Config&, DriveConfig& d, const std::string& value) {
    if (!choose(value, kMediaWords, d.media))
        return p.fail("media must be present, absent or unformatted, not '" + value + "'");
    return true;
}

bool read_write_protect(Parser& p, Config&, DriveConfig& d, const std::string& value) {
    if (!parse_bool(value, d.write_protect))
        return p.fail("write_protect must be yes or no, not '" + value + "'");
    return true;
}

bool read_label(Parser& p, Config&, DriveConfig& d, const std::string& value) {
    if (value.size() > 11) return p.fail("label is longer than 11 characters");
    d.label = ascii_upper(value);
    return true;
}

bool read_bytes_per_sector(Parser& p, Config&, DriveConfig& d, const std::string& value) {
    uint64_t n;
    if (!parse_uint(value, 10, 4096, n) ||
        (n != 128 && n != 256 && n != 512 && n != 1024 && n != 2048 && n != 4096))
        return p.fail("bytes_per_sector must be 128, 256, 512, 1024, 2048 or 4096, not '" + value + "'");
    d.bytes_per_sector = static_cast<uint16_t>(n);
    return true;
}

bool read_sectors_per_cluster(Parser& p, Config&, DriveConfig& d, const std::string& value) {
    uint64_t n;
    if (!parse_uint(value, 10, 128, n) || n == 0 || (n & (n - 1)) != 0)
        return p.fail("sectors_per_cluster must be a power of two from 1 to 128, not '" + value + "'");
    d.sectors_per_cluster = static_cast<uint16_t>(n);
    return true;
}

bool read_total_clusters(Parser& p, Config&, DriveConfig& d, const std::string& value) {
    return parse_clusters(p, "total_clusters", value, d.total_clusters);
}

bool read_free_clusters(Parser& p, Config&, DriveConfig& d, const std::string& value) {
    return parse_clusters(p, "free_clusters", value, d.free_clusters);
}

// --- What a new machine's file gives a drive ------------------------------------------

bool diskette(const InitDrive& d) { return d.kind == DriveKind::diskette; }

// A fixed size, as on a real PC: a 1.44 MB diskette, or a hard disk of 504 MB (1024
// cylinders, 16 heads, 63 sectors: all a 1994 BIOS gives DOS) in 64,512 clusters of 8 KB,
// as FAT16 lays out such a disk. Free space is that size less what the files and
// directories take. A disk over a host directory that is there already has the host's
// size instead.
std::string written_sectors_per_cluster(const InitDrive& d) {
    return std::to_string(diskette(d)    ? kDisketteSectorsPerCluster
                          : d.host_sized ? kHostSizedSectorsPerCluster
                                         : kHardSectorsPerCluster);
}

std::string written_total_clusters(const InitDrive& d) {
    return diskette(d)    ? std::to_string(kDisketteClusters)
           : d.host_sized ? "auto"
                          : std::to_string(kHardClusters);
}

// --- Sections of free keys ------------------------------------------------------------

// [env]: NAME = value, names upper-cased; a name given again takes the later value.
bool read_env_line(Parser& p, const std::string& key, const std::string& value) {
    std::string name = ascii_upper(key);
    for (auto& [n, v] : p.config->env)
        if (n == name) {
            v = value;
            return true;
        }
    p.config->env.emplace_back(name, value);
    return true;
}

// [faults]: "delete C:\WORK\X.TXT" = "access_denied x2 after:3"
bool read_fault_line(Parser& p, const std::string& key, const std::string& value) {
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
    } else {
        const std::optional<int> code = dos::error_code_of(result);
        if (!code) return p.fail("unknown fault result '" + result + "'");
        f.code = *code;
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

using M = SectionKind;

}  // namespace

const Section kSections[4] = {
    {M::machine, "machine", nullptr},
    {M::env, "env", read_env_line},
    {M::drive, "drive", nullptr},
    {M::faults, "faults", read_fault_line},
};

const Key kKeys[] = {
    // section, key, the value when missing, the value in a new machine's file, pad, reader
    {M::machine, "lastdrive", "E", nullptr, 12, read_lastdrive},
    {M::machine, "boot", "C", nullptr, 12, read_boot},
    {M::machine, "dos_version", "5.00", nullptr, 12, read_dos_version},
    {M::machine, "memory_kb", "640", nullptr, 12, read_memory_kb},
    {M::machine, "load_segment", "1A2B", nullptr, 12, read_load_segment},
    {M::machine, "video", "colour", nullptr, 12, read_video},
    {M::machine, "adapter", "vga", nullptr, 12, read_adapter},
    {M::machine, "cmos_floppy", "40", nullptr, 12, read_cmos_floppy},
    {M::machine, "printer", "file:lpt1.out", nullptr, 12, read_printer},
    {M::machine, "clock", "host", nullptr, 12, read_clock},
    {M::machine, "delays", "real", nullptr, 12, read_delays},
    {M::env, "COMSPEC", nullptr, [](const InitDrive&) { return std::string("C:\\COMMAND.COM"); }, 7, nullptr},
    {M::env, "PATH", nullptr, [](const InitDrive&) { return std::string("C:\\DOS"); }, 7, nullptr},
    {M::drive, "path", nullptr, [](const InitDrive& d) { return d.path; }, 5, read_path},
    {M::drive, "kind", "hard", [](const InitDrive& d) { return std::string(kind_word(d.kind)); }, 5,
     read_kind},
    {M::drive, "media", "present", [](const InitDrive& d) { return std::string(media_word(d.media)); }, 5,
     read_media},
    {M::drive, "write_protect", "no",
     [](const InitDrive& d) { return std::string(d.write_protect ? "yes" : "no"); }, 13, read_write_protect},
    {M::drive, "label", "ORVALE", [](const InitDrive& d) { return std::string(diskette(d) ? "" : "ORVALE"); },
     5, read_label},
    {M::drive, "bytes_per_sector", "512", nullptr, 19, read_bytes_per_sector},
    {M::drive, "sectors_per_cluster", "4", written_sectors_per_cluster, 19, read_sectors_per_cluster},
    {M::drive, "total_clusters", "auto", written_total_clusters, 14, read_total_clusters},
    {M::drive, "free_clusters", "auto", nullptr, 14, read_free_clusters},
    {M::drive, "image", "", [](const InitDrive& d) { return d.image; }, 5, read_image},
};
const size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

const Section* find_section(std::string_view name, int& drive) {
    const std::string lower = ascii_lower(name);
    drive = -1;
    for (const Section& s : kSections) {
        if (s.kind == M::drive) {
            if (lower.size() == 7 && lower.rfind("drive ", 0) == 0 &&
                std::isalpha(static_cast<unsigned char>(lower[6]))) {
                drive = lower[6] - 'a';
                return &s;
            }
        } else if (lower == s.name) {
            return &s;
        }
    }
    return nullptr;
}

const Key* find_key(SectionKind section, std::string_view key) {
    for (const Key& k : kKeys)
        if (k.section == section && k.read && k.key == key) return &k;
    return nullptr;
}

void apply_fallbacks(Parser& p, SectionKind section, DriveConfig& drive) {
    for (const Key& k : kKeys)
        if (k.section == section && k.fallback && k.read) k.read(p, *p.config, drive, k.fallback);
}

bool read_setting(Parser& p, const std::string& section_name, const std::string& key,
                  const std::string& value) {
    if (p.failed) return false;
    int drive = -1;
    const Section* section = find_section(section_name, drive);
    if (!section) return p.fail("unknown section [" + section_name + "]");
    if (section->read_line) return section->read_line(p, key, value);
    DriveConfig scratch;
    DriveConfig& target = drive >= 0 ? p.config->drives[static_cast<size_t>(drive)] : scratch;
    if (drive >= 0 && !target.configured) {
        apply_fallbacks(p, SectionKind::drive, target);
        target.configured = true;
    }
    const Key* k = find_key(section->kind, ascii_lower(key));
    if (!k) return p.fail("unknown key '" + key + "' in [" + section_name + "]");
    return k->read(p, *p.config, target, value);
}

namespace {

struct Reading {
    bool (*line)(void*, const std::string&, const std::string&, const std::string&);
    void* user;
};

std::string trim(const std::string& t) {
    size_t a = t.find_first_not_of(" \t");
    size_t b = t.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

int library_line(void* user, const char* section, const char* name, const char* value) {
    const Reading& r = *static_cast<Reading*>(user);
    std::string key = name, text = value;
    // The library splits a line at its first '=' or ':'; a fault's DOS pattern holds a
    // drive colon, so such a line is put back together and split at its '='.
    if (ascii_lower(section) == "faults" && text.find('=') != std::string::npos) {
        const std::string whole = key + ":" + text;
        const size_t eq = whole.find('=');
        key = trim(whole.substr(0, eq));
        text = trim(whole.substr(eq + 1));
    }
    return r.line(r.user, section, key, text) ? 1 : 0;
}

}  // namespace

int read_settings(const std::string& text,
                  bool (*line)(void* user, const std::string& section, const std::string& key,
                               const std::string& value),
                  void* user) {
    Reading r{line, user};
    return ini_parse_string(text.c_str(), library_line, &r);
}

}  // namespace machine::ini

namespace machine {

const char* kind_word(DriveKind kind) { return ini::word_of(ini::kKindWords, kind); }
const char* media_word(Media media) { return ini::word_of(ini::kMediaWords, media); }

}  // namespace machine
