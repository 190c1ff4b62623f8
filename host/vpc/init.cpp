// vpc init: a new machine directory (or changes to an existing one), and --install.
#include <cctype>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "host/vpc/session.h"
#include "host/vpc/vpc.h"
#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/diskette.h"
#include "virtual_pc/machine/diskette_image.h"
#include "virtual_pc/machine/dos_attributes.h"
#include "virtual_pc/machine/host_file.h"
#include "virtual_pc/machine/install.h"
#include "virtual_pc/machine/run_files.h"
#include "virtual_pc/machine/state.h"

namespace fs = std::filesystem;

namespace vpc {
namespace {

// Steps of `vpc init`. Each prints its own message and gives 0 to go on, or the exit
// status of the command.

// The machine directory, made when missing, as an absolute path.
int make_machine_dir(const std::string& given, std::string& dir) {
    std::error_code ec;
    fs::create_directories(given, ec);
    if (ec) {
        std::cerr << "vpc: cannot make " << given << ": " << ec.message() << "\n";
        return 1;
    }
    dir = machine_dir(given);
    return dir.empty() ? 1 : 0;
}

// A --drive path that names a diskette image rather than a host directory: a file, or
// a name ending in .IMG or .IMA (a missing image is then named as such).
bool is_image_path(const std::string& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return true;
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return !fs::is_directory(path, ec) && (ext == ".img" || ext == ".ima");
}

// Where an image's files go: "image_a" in the machine directory.
std::string image_dir(char letter) {
    return std::string("image_") + static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

// One --drive L=HOSTDIR[,diskette][,absent][,unformatted][,readonly].
int read_drive(const std::string& spec, machine::InitDrive& d) {
    size_t eq = spec.find('=');
    if (eq != 1 || !std::isalpha(static_cast<unsigned char>(spec[0])) || spec.size() < 3) {
        std::cerr << "vpc: --drive needs L=HOSTDIR[,diskette][,absent][,unformatted][,readonly], not '"
                  << spec << "'\n";
        return usage_failure();
    }
    d.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    std::vector<std::string> parts;
    std::stringstream ss(spec.substr(2));
    std::string part;
    while (std::getline(ss, part, ',')) parts.push_back(part);
    if (parts.empty() || parts[0].empty()) {
        std::cerr << "vpc: --drive " << spec << ": no host directory\n";
        return usage_failure();
    }
    if (spec.find_first_of("\r\n") != std::string::npos) {
        std::cerr << "vpc: --drive: a line end in the host directory; machine.ini holds one path a line\n";
        return 1;
    }
    d.path = fs::absolute(parts[0]).lexically_normal().string();
    // The path must read back from machine.ini as it is written (no blanks at its end,
    // no ';' after a blank, which would begin a comment).
    std::string scratch, error;
    if (!machine::set_ini_value(scratch, machine::drive_section(d.letter), "path", d.path, error)) {
        std::cerr << "vpc: --drive " << spec << ": " << error << "\n";
        return 1;
    }
    // A diskette image: a write-protected diskette whose files are unpacked into a
    // directory of the machine's own.
    if (is_image_path(d.path)) {
        machine::DisketteImage image;
        if (!machine::read_diskette_image(d.path, image, error)) {
            std::cerr << "vpc: --drive " << spec << ": the diskette image " << d.path << " " << error << "\n";
            return 1;
        }
        d.image = d.path;
        d.path = image_dir(d.letter);
        d.kind = machine::DriveKind::diskette;
        d.write_protect = true;
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "diskette")
            d.kind = machine::DriveKind::diskette;
        else if (parts[i] == "hard" && d.image.empty())
            d.kind = machine::DriveKind::hard;
        else if (parts[i] == "absent")
            d.media = machine::Media::absent;
        else if (parts[i] == "unformatted")
            d.media = machine::Media::unformatted;
        else if (parts[i] == "readonly")
            d.write_protect = true;
        else {
            std::cerr << "vpc: --drive " << spec << ": unknown flag '" << parts[i] << "'\n";
            return usage_failure();
        }
    }
    return 0;
}

int read_drives(const std::vector<std::string>& specs, std::vector<machine::InitDrive>& drives) {
    for (const std::string& spec : specs) {
        machine::InitDrive d;
        if (int rc = read_drive(spec, d); rc != 0) return rc;
        drives.push_back(d);
    }
    return 0;
}

// A new machine's machine.ini: every default, the drives given, and C: and A: when not
// given. A hard disk over a host directory that is there already has the host's size.
std::string new_machine_text(std::vector<machine::InitDrive> drives) {
    bool have_c = false, have_a = false;
    for (machine::InitDrive& d : drives) {
        std::error_code ec;
        d.host_sized = d.kind == machine::DriveKind::hard && fs::is_directory(d.path, ec);
        have_c = have_c || d.letter == 'C';
        have_a = have_a || d.letter == 'A';
    }
    if (!have_c) drives.insert(drives.begin(), {'C', machine::default_drive_path('C')});
    if (!have_a) drives.push_back({'A', machine::default_drive_path('A'), machine::DriveKind::diskette});
    return machine::default_ini_text(drives);
}

// Whether the drive has a diskette image in the machine.ini text.
bool had_image(const std::string& text, char letter) {
    std::string error;
    auto config = machine::parse_config("/", text, error);
    return config && !config->drives[letter - 'A'].image.empty();
}

// The drives given, written into the machine.ini of a machine that exists.
int change_drives(std::string& text, const std::vector<machine::InitDrive>& drives) {
    std::string error;
    for (const auto& d : drives) {
        const std::string section = machine::drive_section(d.letter);
        const bool image_key = had_image(text, d.letter) || !d.image.empty();
        if (!machine::set_ini_value(text, section, "path", d.path, error) ||
            !machine::set_ini_value(text, section, "kind", machine::kind_word(d.kind), error) ||
            !machine::set_ini_value(text, section, "media", machine::media_word(d.media), error) ||
            !machine::set_ini_value(text, section, "write_protect", d.write_protect ? "yes" : "no", error) ||
            (image_key && !machine::set_ini_value(text, section, "image", d.image, error))) {
            std::cerr << "vpc: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

// Every --set SECTION.KEY=VALUE.
int apply_sets(std::string& text, const std::vector<std::string>& sets) {
    for (const std::string& set : sets) {
        size_t dot = set.find('.');
        size_t eq = set.find('=', dot == std::string::npos ? 0 : dot);
        if (dot == std::string::npos || eq == std::string::npos || dot == 0 || eq == dot + 1) {
            std::cerr << "vpc: --set needs SECTION.KEY=VALUE, not '" << set << "'\n";
            return usage_failure();
        }
        std::string error;
        if (!machine::set_ini_value(text, set.substr(0, dot), set.substr(dot + 1, eq - dot - 1),
                                    set.substr(eq + 1), error)) {
            std::cerr << "vpc: --set " << set << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}

// Writes machine.ini when the whole of it is good (a refused change leaves the machine
// as it was), then makes what the machine needs beside it: the drives' host
// directories, the run directory and the state.
int write_machine(const std::string& dir, const std::string& text, bool existing) {
    std::string error;
    auto config = machine::parse_config(dir, text, error);
    if (!config) {
        std::cerr << "vpc: " << error << (existing ? " (machine.ini is unchanged)" : "") << "\n";
        return 1;
    }
    if (!machine::write_host_file(config->ini_path, text)) {
        std::cerr << "vpc: cannot write " << config->ini_path << "\n";
        return 1;
    }
    std::error_code ec;
    for (const auto& d : config->drives)
        if (d.configured) fs::create_directories(d.host_path, ec);
    fs::create_directories(machine::run_files::folder(dir), ec);
    if (!machine::map_state(*config, error)) {
        std::cerr << "vpc: " << error << "\n";
        return 1;
    }
    // The images in their drives, so that the machine's files are there from the first.
    for (int d = 0; d < 26; ++d)
        if (!config->drives[d].image.empty() && config->drives[d].media == machine::Media::present &&
            !machine::insert_diskette_image(*config, d, error)) {
            std::cerr << "vpc: " << error << "\n";
            return 1;
        }
    return 0;
}

// After --install: an AUTOEXEC.BAT in the root of the boot drive whose PATH names the
// directory of the programs ahead of the machine's PATH, so that a boot finds them. An
// AUTOEXEC.BAT that is there already is the user's and stays as it is; a line says
// whether its PATH names the directory.
int write_autoexec(const std::string& machine_dir, const std::string& dos_dir) {
    std::string error;
    auto config = machine::load_config(machine_dir, error);
    if (!config) {
        std::cerr << "vpc: " << error << "\n";
        return 1;
    }
    const char boot = static_cast<char>('A' + config->boot_drive);
    const auto& drive = config->drives[config->boot_drive];
    std::string host;
    if (!drive.configured || !machine::host_path_below(drive.host_path, "\\AUTOEXEC.BAT", host)) return 0;
    std::string dir = dos_dir;
    for (char& c : dir) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::error_code ec;
    if (fs::exists(host, ec)) {
        std::string text = machine::read_host_file(host);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (text.find(dir) == std::string::npos)
            std::cerr << "vpc: " << boot << ":\\AUTOEXEC.BAT is kept as it is; add " << dir
                      << " to its PATH line for the programs to be found at the prompt\n";
        return 0;
    }
    std::string path = dir;
    for (const auto& [name, value] : config->env)
        if (name == "PATH" && !value.empty()) path += ";" + value;
    const std::string text =
        "@ECHO OFF\r\nPATH " + path +
        "\r\nECHO Orvale DOS: ASK takes a request in English, HELP lists programs, EXIT leaves.\r\n"
        "ECHO Ctrl-F9 ends the session, Ctrl-F5 saves a screenshot, F12 is Ctrl-Break.\r\n";
    if (!machine::write_host_file(host, text)) {
        std::cerr << "vpc: cannot write " << host << "\n";
        return 1;
    }
    machine::set_host_dos_attributes(host, 0x20);
    return 0;
}

}  // namespace

bool install_programs(const std::string& machine_dir, const std::string& dos_dir, std::string& error) {
    auto config = machine::load_config(machine_dir, error);
    return config && machine::install_programs(*config, built_programs_dir(), dos_dir, error);
}

int init_machine(const InitOptions& o) {
    std::string dir;
    if (int rc = make_machine_dir(o.dir, dir); rc != 0) return rc;
    const std::string ini_path = dir + "/machine.ini";
    const bool existing = fs::exists(ini_path);
    // A machine in use is not changed under its running programs.
    MachineLock lock;
    std::string why;
    if (!lock.acquire(dir, why)) {
        std::cerr << "vpc: the machine " << dir << " " << why << "; it is not changed\n";
        return 1;
    }
    std::vector<machine::InitDrive> drives;
    if (int rc = read_drives(o.drives, drives); rc != 0) return rc;
    std::string text;
    if (existing) {
        text = machine::read_host_file(ini_path);
        if (int rc = change_drives(text, drives); rc != 0) return rc;
    } else {
        text = new_machine_text(drives);
    }
    if (int rc = apply_sets(text, o.sets); rc != 0) return rc;
    if (int rc = write_machine(dir, text, existing); rc != 0) return rc;
    std::string error;
    if (!o.install.empty() && !install_programs(dir, o.install, error)) {
        std::cerr << "vpc: --install: " << error << "\n";
        return 1;
    }
    if (!o.install.empty()) return write_autoexec(dir, o.install);
    return 0;
}

}  // namespace vpc
