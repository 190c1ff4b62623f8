// DOSBox runs: a private home and configuration (no sound, the fastest CPU), drive C:
// and D:, the batch file of the cases, and the results RUNCASE.EXE wrote.
#include "testing/dosbox/dosbox.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "interface/bios/charset.h"
#include "interface/dos/vocabulary.h"

namespace fs = std::filesystem;

namespace dosbox {

namespace {

const std::string kGeometry = std::to_string(kBytesPerSector) + "," + std::to_string(kSectorsPerCluster) +
                              "," + std::to_string(kTotalClusters) + "," + std::to_string(kFreeClusters);

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_all(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

const char* const kConfig =
    "[sdl]\nfullscreen=false\noutput=surface\n"
    "[dosbox]\nmachine=svga_s3\nmemsize=16\n"
    "[mixer]\nnosound=true\n[sblaster]\nsbtype=none\n[gus]\ngus=false\n"
    "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n[midi]\nmpu401=none\n"
    "[dos]\nxms=true\nems=true\numb=true\n"
    "[cpu]\ncore=auto\ncycles=max\n";  // and the session's cputype

// A copy of a directory tree that keeps each file's modification time, which DOSBox
// shows as the file's DOS date and time.
void copy_tree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        const fs::path target = to / e.path().filename();
        if (e.is_directory())
            copy_tree(e.path(), target);
        else
            fs::copy_file(e.path(), target);
        fs::last_write_time(target, fs::last_write_time(e.path()));
    }
}

// The tree below a drive's directory as harness::Machine::tree lists it, but the
// programs' directory.
std::vector<std::string> tree(const fs::path& root) {
    std::vector<std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        std::string rel = fs::relative(it->path(), root).string();
        if (rel.rfind("ORVALDOS", 0) == 0) continue;
        for (char& ch : rel)
            if (ch == '/') ch = '\\';
        if (it->is_directory()) rel += "\\";
        out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A DOS path's part after "X:\\" as a host path relative to the drive's folder.
std::string host_relative(std::string_view dos_path) {
    std::string rel(dos_path.substr(dos_path.size() > 3 ? 3 : dos_path.size()));
    for (char& ch : rel)
        if (ch == '\\') ch = '/';
    return rel;
}

Outcome read_outcome(const std::string& bytes) {
    Outcome o;
    const size_t first = bytes.find("\r\n");
    const size_t second = first == std::string::npos ? first : bytes.find("\r\n", first + 2);
    const size_t third = second == std::string::npos ? second : bytes.find("\r\n", second + 2);
    if (third == std::string::npos || bytes.size() != third + 2 + 4000) return o;
    char word[8] = {};
    int value = 0;
    if (std::sscanf(bytes.c_str(), "%7s %d", word, &value) != 2) return o;
    if (std::string(word) == "EXIT")
        o.exit_code = value;
    else if (std::string(word) == "WAIT")
        o.waiting = true;
    else
        o.start_error = value;
    int row = 0, col = 0, visible = 0;
    if (std::sscanf(bytes.c_str() + first + 2, "CURSOR %d %d %d", &row, &col, &visible) != 3) return o;
    o.frame.cursor = harness::Cursor{row, col, visible != 0};
    if (std::sscanf(bytes.c_str() + second + 2, "XMS %d %d", &o.xms_free_before, &o.xms_free_after) != 2)
        return o;
    const std::string_view cells = std::string_view(bytes).substr(third + 2);
    for (int r = 0; r < 25; ++r) {
        std::string text, attrs;
        for (int c = 0; c < 80; ++c) {
            bios::append_utf8(text, bios::cp437_to_unicode(static_cast<uint8_t>(cells[(r * 80 + c) * 2])));
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", static_cast<uint8_t>(cells[(r * 80 + c) * 2 + 1]));
            attrs += hex;
        }
        o.frame.screen.push_back(std::move(text));
        o.frame.attributes.push_back(std::move(attrs));
    }
    o.ran = true;
    return o;
}

}  // namespace

bool available() { return std::system("command -v dosbox >/dev/null 2>&1") == 0; }

std::string build_dir() { return ORVALE_REAL_DOS_BUILD; }

std::vector<Outcome> run(const std::string& drive_c, const std::vector<Case>& cases, std::string_view when,
                         std::string* log, const Drives& drives) {
    char pattern[] = "/tmp/orvale-dosbox-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    const fs::path a = dir / "a", c = dir / "c", d = dir / "d", home = dir / "home";
    fs::create_directories(a);
    fs::create_directories(home);
    fs::create_directories(d / "OUT");
    copy_tree(drive_c, c);
    if (drives.diskette_image.empty() && !drives.drive_a.empty()) copy_tree(drives.drive_a, a);
    for (const auto& [dos_path, dos_name] : drives.dos_programs) {
        const fs::path drive = dos_path[0] == 'A' || dos_path[0] == 'a' ? a : c;
        const fs::path target = drive / host_relative(dos_path);
        const bool there = fs::exists(target);
        const fs::file_time_type stamp = there ? fs::last_write_time(target) : fs::file_time_type{};
        fs::copy_file(fs::path(build_dir()) / "dos" / dos_name, target, fs::copy_options::overwrite_existing);
        if (there) fs::last_write_time(target, stamp);
    }
    if (drives.programs_on_c) {
        fs::create_directories(c / "ORVALDOS");
        for (const auto& e : fs::directory_iterator(fs::path(build_dir()) / "dos"))
            fs::copy_file(e.path(), c / "ORVALDOS" / e.path().filename(),
                          fs::copy_options::overwrite_existing);
    }
    for (const auto& e : fs::directory_iterator(fs::path(build_dir()) / "testdos"))
        fs::copy_file(e.path(), d / e.path().filename());

    // YYYYMMDDHHMMSS for RUNCASE.
    std::string moment;
    for (char ch : when)
        if (ch >= '0' && ch <= '9') moment += ch;
    std::string batch = "@ECHO OFF\r\n";
    for (const std::string& line : drives.env) batch += "SET " + line + "\r\n";
    for (size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].shell_line) {
            batch += cases[i].program + cases[i].tail + "\r\n";
            continue;
        }
        std::string keys;
        for (uint16_t k : cases[i].keys) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%s%X", keys.empty() ? "" : ",", k);
            keys += hex;
        }
        char out[32];
        std::snprintf(out, sizeof out, "D:\\OUT\\%02zu.TXT", i);
        if (keys.empty()) keys = "-";
        std::string mode = drives.mono ? " /7" : "";
        if (cases[i].break_at_call > 0) mode += " /B" + std::to_string(cases[i].break_at_call);
        std::string tail = mode + " " + std::string(out) + " " + moment + " " + keys + " " +
                           cases[i].program + cases[i].tail;
        // Keys that would make RUNCASE's command tail too long go in a file of their own.
        if (tail.size() > dos::kMaxTail) {
            char name[32];
            std::snprintf(name, sizeof name, "K%02zu.TXT", i);
            write_all(d / name, keys);
            keys = "@D:\\" + std::string(name);
            tail = mode + " " + std::string(out) + " " + moment + " " + keys + " " + cases[i].program +
                   cases[i].tail;
        }
        batch += "D:\\RUNCASE.EXE" + tail + "\r\n";
    }
    write_all(d / "CASES.BAT", batch);
    // A: an empty diskette, or a copy of the image (DOSBox writes into an image it
    // attaches). D: has 51,200 bytes free, too few for SETUP to offer it.
    std::string mount_a = "mount a \"" + a.string() + "\" -t floppy -size 512,1,2847,2847\n";
    if (!drives.diskette_image.empty()) {
        fs::copy_file(drives.diskette_image, dir / "a.img");
        mount_a = "imgmount a \"" + (dir / "a.img").string() + "\" -t floppy\n";
    }
    write_all(dir / "dosbox.conf", std::string(kConfig) + "cputype=" + drives.cpu_type + "\n" +
                                       "[autoexec]\n" + mount_a + "mount c \"" + c.string() + "\" -size " +
                                       kGeometry + "\nmount d \"" + d.string() +
                                       "\" -size 512,1,2000,100\nc:\ncall d:\\cases.bat\nexit\n");
    const std::string command =
        "cd '" + dir.string() + "' && HOME='" + home.string() +
        "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 dosbox -conf dosbox.conf "
        ">dosbox.log 2>&1";
    std::system(command.c_str());
    if (log) *log = read_all(dir / "dosbox.log");

    const std::vector<std::string> files = tree(c), files_a = tree(a);
    if (!drives.keep_drive_c.empty()) copy_tree(c, drives.keep_drive_c);
    std::map<std::string, std::optional<std::string>> contents;
    for (const std::string& dos_path : drives.read_back) {
        // DOSBox names a host file by its name in any case; the fixtures use upper case.
        const fs::path host = c / host_relative(dos_path);
        contents[dos_path] = fs::is_regular_file(host) ? std::optional(read_all(host)) : std::nullopt;
    }
    std::vector<Outcome> outcomes;
    for (size_t i = 0; i < cases.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%02u.TXT", static_cast<unsigned>(i));
        const fs::path result = d / "OUT" / name;
        outcomes.push_back(fs::exists(result) ? read_outcome(read_all(result)) : Outcome{});
        outcomes.back().files = files;
        outcomes.back().files_a = files_a;
        outcomes.back().contents = contents;
    }
    // ORVALE_DOSBOX_KEEP=1 keeps the session's folder (its batch file, drives and
    // results) for a look at a failing case; the log names it.
    const char* keep = std::getenv("ORVALE_DOSBOX_KEEP");
    if (keep && std::string_view(keep) == "1") {
        if (log) *log += "the session's folder: " + dir.string() + "\n";
    } else {
        fs::remove_all(dir);
    }
    return outcomes;
}

}  // namespace dosbox
