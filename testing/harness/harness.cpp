// The test harness: throw-away machines, runs through `vpc run`, and the report read
// back as rows, attributes and files.
#include "testing/harness/harness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "interface/text/text.h"
#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/dos_attributes.h"
#include "virtual_pc/machine/host_file.h"
#include "virtual_pc/machine/install.h"
#include "virtual_pc/machine/run_files.h"
#include "virtual_pc/machine/state.h"

namespace fs = std::filesystem;

namespace harness {
namespace {

// Trailing blanks removed (the UTF-8 rows hold multi-byte glyphs, blanks are ASCII).
std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::vector<std::string> strings(const nlohmann::json& j) {
    std::vector<std::string> out;
    if (j.is_array())
        for (const auto& e : j) out.push_back(e.get<std::string>());
    return out;
}

Cursor cursor_of(const nlohmann::json& j) {
    Cursor c;
    if (j.is_object()) {
        c.row = j.value("row", 1);
        c.column = j.value("column", 1);
        c.visible = j.value("visible", true);
    }
    return c;
}

// A BIOS word as the report gives it: four upper-case hex digits.
bool is_hex_word(const nlohmann::json& j) {
    if (!j.is_string()) return false;
    const std::string& text = j.get_ref<const std::string&>();
    return text.size() == 4 && text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// Whether a parsed report has every field of its documented form, each of its type.
bool is_report(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    for (const char* key :
         {"exit_code", "outcome", "screen", "attributes", "cursor", "beeps", "current_drive",
          "current_directories", "stdout", "stderr", "frames", "programs", "reset_flag", "keyboard_flags"})
        if (!j.contains(key)) return false;
    return (j["exit_code"].is_number_integer() || j["exit_code"].is_null()) && j["outcome"].is_string() &&
           j["screen"].is_array() && j["attributes"].is_array() && j["cursor"].is_object() &&
           j["beeps"].is_number_integer() && j["current_drive"].is_string() &&
           j["current_directories"].is_object() && j["stdout"].is_string() && j["stderr"].is_string() &&
           j["frames"].is_array() && j["programs"].is_array() && is_hex_word(j["reset_flag"]) &&
           is_hex_word(j["keyboard_flags"]) &&
           (!j.contains("start_error") || j["start_error"].is_number_integer());
}

// The shared state of the machine in `dir`, for changes a test makes before a run.
machine::State* state_of(const std::string& dir) {
    std::string error;
    auto config = machine::load_config(dir, error);
    if (!config) throw std::runtime_error(error);
    machine::State* s = machine::map_state(*config, error);
    if (!s) throw std::runtime_error(error);
    return s;
}

}  // namespace

std::string build_dir() {
#ifdef ORVALE_BIN_DIR
    return fs::path(ORVALE_BIN_DIR).parent_path().string();
#else
    return ".";
#endif
}

std::string built_program(std::string_view dos_name) {
    std::string name(dos_name);
    for (const char* sub : {"dos", "testdos"}) {
        fs::path p = fs::path(build_dir()) / sub / name;
        if (fs::exists(p)) return p.string();
    }
    return (fs::path(build_dir()) / "dos" / name).string();
}

// --- Frame ------------------------------------------------------------------------

std::string Frame::raw_row(int r) const {
    if (r < 1 || r > static_cast<int>(screen.size())) return std::string();
    return screen[r - 1];
}

std::string Frame::row(int r) const { return rtrim(raw_row(r)); }

uint8_t Frame::attr(int r, int c) const {
    if (r < 1 || r > static_cast<int>(attributes.size()) || c < 1 || c > 80) return 0;
    const std::string& hex = attributes[r - 1];
    if (hex.size() < static_cast<size_t>(c * 2)) return 0;
    return static_cast<uint8_t>(std::stoi(hex.substr((c - 1) * 2, 2), nullptr, 16));
}

std::string Frame::text() const {
    std::vector<std::string> rows;
    for (int r = 1; r <= static_cast<int>(screen.size()); ++r) rows.push_back(row(r));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    std::string out;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i) out += "\n";
        out += rows[i];
    }
    return out;
}

// --- Machine ----------------------------------------------------------------------

Machine::Machine() {
    std::string base = fs::temp_directory_path().string() + "/orvale-machine-XXXXXX";
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary machine directory");
    dir_ = buf.data();
    // A new machine's machine.ini, with the clock and delays of a test; C: has the
    // size of its host directory, as a hard disk over a directory that is there already.
    ini_ = machine::default_ini_text(
        {{'C', drive_dir('C'), machine::DriveKind::hard, machine::Media::present, false, true},
         {'A', drive_dir('A'), machine::DriveKind::diskette}});
    machine::put_ini_value(ini_, "machine", "clock", "fixed:1994-06-15 10:30:00");
    machine::put_ini_value(ini_, "machine", "delays", "virtual");
    fs::create_directories(drive_dir('C'));
    fs::create_directories(drive_dir('A'));
    fs::create_directories(machine::run_files::folder(dir_));
    write_ini();
}

Machine::~Machine() {
    if (std::getenv("ORVALE_KEEP_MACHINES")) return;
    std::error_code ec;
    // Read-only files and directories must not stop the clean-up. Links are left alone:
    // chmod would follow them, and a test's hostile link may point anywhere on the host.
    for (auto it = fs::recursive_directory_iterator(dir_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_symlink(ec)) ::chmod(it->path().c_str(), 0755);
    fs::remove_all(dir_, ec);
}

std::string Machine::drive_dir(char letter) const { return dir_ + "/" + machine::default_drive_path(letter); }

void Machine::add_drive(char letter, std::string_view kind, std::string_view media) {
    letter = machine::ascii_upper(letter);
    machine::remove_ini_section(ini_, machine::drive_section(letter));
    const bool diskette = kind == "diskette";
    machine::InitDrive drive{letter, drive_dir(letter),
                             diskette ? machine::DriveKind::diskette : machine::DriveKind::hard};
    drive.host_sized = !diskette;
    for (machine::Media m : {machine::Media::present, machine::Media::absent, machine::Media::unformatted})
        if (media == machine::media_word(m)) drive.media = m;
    ini_ += machine::drive_ini_text(drive);
    // Kind and media as the test gives them, a word machine.ini does not take too.
    if (kind != machine::kind_word(drive.kind))
        machine::put_ini_value(ini_, machine::drive_section(letter), "kind", std::string(kind));
    if (media != machine::media_word(drive.media))
        machine::put_ini_value(ini_, machine::drive_section(letter), "media", std::string(media));
    fs::create_directories(drive_dir(letter));
    write_ini();
}

void Machine::remove_drive(char letter) {
    machine::remove_ini_section(ini_, machine::drive_section(letter));
    write_ini();
}

void Machine::set(std::string_view section, std::string_view key, std::string_view value) {
    machine::put_ini_value(ini_, std::string(section), std::string(key), std::string(value));
    write_ini();
}

void Machine::dos_version(int major, int minor) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", major, minor);
    set("machine", "dos_version", text);
}

void Machine::clock(std::string_view fixed) { set("machine", "clock", "fixed:" + std::string(fixed)); }

void Machine::env(std::string_view name, std::string_view value) {
    set("env", machine::ascii_upper(name), value);
}

void Machine::fault(std::string_view operation_and_pattern, std::string_view result) {
    machine::put_ini_value(ini_, "faults", std::string(operation_and_pattern), std::string(result));
    write_ini();
}

void Machine::write_ini() const {
    if (!machine::write_host_file(dir_ + "/machine.ini", ini_))
        throw std::runtime_error("cannot write the machine.ini of " + dir_);
}

std::string Machine::host_path(std::string_view dos_path) const {
    char letter = 'C';
    if (dos_path.size() >= 2 && dos_path[1] == ':') {
        letter = dos_path[0];
        dos_path.remove_prefix(2);
    }
    std::string host;
    if (!machine::host_path_below(drive_dir(letter), dos_path, host))
        throw std::runtime_error("a test's DOS path must not climb with '..': " + std::string(dos_path));
    return host;
}

void Machine::write_file(std::string_view dos_path, std::string_view content, uint8_t attr) {
    std::string host = host_path(dos_path);
    fs::create_directories(fs::path(host).parent_path());
    if (fs::exists(host)) ::chmod(host.c_str(), 0644);
    {
        std::ofstream out(host, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    machine::set_host_dos_attributes(host, attr);
}

void Machine::write_file_sized(std::string_view dos_path, uint32_t size, uint8_t attr) {
    std::string host = host_path(dos_path);
    fs::create_directories(fs::path(host).parent_path());
    { std::ofstream out(host, std::ios::binary | std::ios::trunc); }
    ::truncate(host.c_str(), size);
    machine::set_host_dos_attributes(host, attr);
}

void Machine::make_dir(std::string_view dos_path, uint8_t attr) {
    std::string host = host_path(dos_path);
    fs::create_directories(host);
    if (attr & machine::kDosAttribBits) machine::write_dos_attrib(host, attr);
}

void Machine::set_attr(std::string_view dos_path, uint8_t attr) {
    machine::set_host_dos_attributes(host_path(dos_path), attr);
}

void Machine::set_date(std::string_view dos_path, int year, int month, int day, int hour, int minute,
                       int second) {
    machine::set_host_time(host_path(dos_path), machine::local_time(year, month, day, hour, minute, second));
}

bool Machine::exists(std::string_view dos_path) const {
    std::error_code ec;
    return fs::exists(host_path(dos_path), ec);
}

std::optional<std::string> Machine::read_file(std::string_view dos_path) const {
    std::string host = host_path(dos_path);
    if (!fs::is_regular_file(host)) return std::nullopt;
    return machine::read_host_file(host);
}

uint8_t Machine::attributes(std::string_view dos_path) const {
    return machine::host_dos_attributes(host_path(dos_path));
}

std::vector<std::string> Machine::tree(char letter) const {
    std::vector<std::string> out;
    fs::path root = drive_dir(letter);
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string rel = fs::relative(it->path(), root, ec).string();
        for (char& c : rel)
            if (c == '/') c = '\\';
        if (it->is_directory()) rel += "\\";
        out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Machine::printer_output() const { return machine::read_host_file(dir_ + "/lpt1.out"); }

void Machine::install_program(std::string_view dos_name, std::string_view dos_path) {
    std::string error;
    if (!machine::copy_program(built_program(dos_name), host_path(dos_path), error))
        throw std::runtime_error("cannot install " + std::string(dos_name) + ": " + error);
}

void Machine::install(std::string_view dos_dir) {
    std::string error;
    auto config = machine::load_config(dir_, error);
    if (!config || !machine::install_programs(*config, build_dir() + "/dos", dos_dir, error))
        throw std::runtime_error("cannot install the programs: " + error);
}

void Machine::set_current(std::string_view dos_dir) {
    machine::State* s = state_of(dir_);
    std::string p = machine::ascii_upper(dos_dir);
    if (p.size() < 2 || p[1] != ':') throw std::runtime_error("set_current needs a drive");
    int d = p[0] - 'A';
    std::string rest = p.substr(2);
    if (rest.empty()) rest = "\\";
    if (rest.size() > static_cast<size_t>(machine::kMaxDirLen))
        throw std::runtime_error("directory too long");
    s->current_drive = static_cast<uint8_t>(d);
    std::memset(s->cwd[d], 0, sizeof s->cwd[d]);
    std::memcpy(s->cwd[d], rest.data(), rest.size());
}

void Machine::set_keyboard_flags(uint16_t flags) {
    machine::State* s = state_of(dir_);
    machine::bda::set_word(s->bda, machine::bda::kKeyboardFlags, flags);
}

Result Machine::run(std::string_view command_line, std::string_view keys, const RunOptions& options) {
    std::vector<std::string> parts = split_command(command_line);
    if (parts.empty()) throw std::runtime_error("empty command line");
    std::string program = parts[0];
    parts.erase(parts.begin());
    return run_args(program, parts, keys, options);
}

Result Machine::run_args(std::string_view program, const std::vector<std::string>& args,
                         std::string_view keys, const RunOptions& options) {
    write_ini();
    std::string report_path = dir_ + "/report.json";
    std::error_code ec;
    fs::remove(report_path, ec);
    std::vector<std::string> argv = {
        build_dir() + "/bin/vpc", "run",      "--machine", dir_,        "--keys",
        std::string(keys),        "--report", report_path, "--timeout", std::to_string(options.timeout_s)};
    for (const auto& t : options.during) {
        argv.push_back("--type-after");
        argv.push_back(std::to_string(t.after_call) + "=" + t.keys);
    }
    argv.push_back(std::string(program));
    for (const auto& a : args) argv.push_back(a);
    std::vector<char*> ptrs;
    for (auto& a : argv) ptrs.push_back(a.data());
    ptrs.push_back(nullptr);

    std::string log = dir_ + "/vpc.log";
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execv(ptrs[0], ptrs.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);

    std::string text = machine::read_host_file(report_path);
    if (text.empty()) {
        Result r;
        r.outcome = "no-report";
        r.report_json = machine::read_host_file(log);
        return r;
    }
    return read_report(text);
}

Result read_report(std::string_view text) {
    Result r;
    r.report_json = text;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!is_report(j)) {
        r.outcome = "bad-report";
        return r;
    }
    r.exit_code = j["exit_code"].is_number() ? j["exit_code"].get<int>() : -1;
    r.outcome = j.value("outcome", "");
    r.screen = strings(j["screen"]);
    r.attributes = strings(j["attributes"]);
    r.cursor = cursor_of(j["cursor"]);
    r.beeps = j.value("beeps", 0);
    std::string drive = j.value("current_drive", "C");
    r.current_drive = drive.empty() ? 'C' : drive[0];
    if (j["current_directories"].is_object())
        for (auto& [k, v] : j["current_directories"].items())
            r.current_directories[k[0]] = v.get<std::string>();
    r.stdout_text = j.value("stdout", "");
    r.stderr_text = j.value("stderr", "");
    r.keyboard_flags = static_cast<uint16_t>(std::stoul(j.value("keyboard_flags", "0"), nullptr, 16));
    r.reset_flag = static_cast<uint16_t>(std::stoul(j.value("reset_flag", "0"), nullptr, 16));
    if (j.contains("start_error")) r.start_error = j["start_error"].get<int>();
    if (j["programs"].is_array())
        for (const auto& p : j["programs"]) {
            ProgramStart start{p.value("path", ""), p.value("tail", ""), p.value("how", ""), std::nullopt};
            if (p.contains("exit_code") && p["exit_code"].is_number())
                start.exit_code = p["exit_code"].get<int>();
            r.programs.push_back(start);
        }
    if (j["frames"].is_array())
        for (const auto& f : j["frames"]) {
            Frame fr;
            fr.screen = strings(f["screen"]);
            fr.attributes = strings(f["attributes"]);
            fr.cursor = cursor_of(f["cursor"]);
            r.frames.push_back(fr);
        }
    return r;
}

std::vector<std::string> split_command(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || line[i] != ' ')) {
            if (line[i] == '"')
                quoted = !quoted;
            else
                arg += line[i];
            ++i;
        }
        out.push_back(arg);
    }
    return out;
}

}  // namespace harness
