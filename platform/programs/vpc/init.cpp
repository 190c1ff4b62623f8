// vpc init: a new machine directory (or changes to an existing one), and --install.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/machine/config.h"
#include "platform/machine/host_file.h"
#include "platform/machine/install.h"
#include "platform/machine/state.h"
#include "platform/machine/text.h"
#include "platform/programs/vpc/session.h"
#include "platform/programs/vpc/vpc.h"

namespace fs = std::filesystem;

namespace vpc {
namespace {

bool write_text(const std::string& path, const std::string& text) {
    std::string tmp = path + ".new";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

bool install_programs(const std::string& machine_dir, const std::string& dos_dir, std::string& error) {
    auto config = machine::load_config(machine_dir, error);
    return config && machine::install_programs(*config, built_programs_dir(), dos_dir, error);
}

int init_machine(const InitOptions& o) {
    std::error_code ec;
    fs::create_directories(o.dir, ec);
    if (ec) {
        std::cerr << "vpc: cannot make " << o.dir << ": " << ec.message() << "\n";
        return 1;
    }
    std::string dir = fs::absolute(o.dir).lexically_normal().string();
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::string ini_path = dir + "/machine.ini";
    bool existing = fs::exists(ini_path);
    // A machine in use is not changed under its running programs.
    MachineLock lock;
    std::string holder;
    if (!lock.acquire(dir, holder)) {
        std::cerr << "vpc: the machine " << dir << " is in use by " << holder << "; it is not changed\n";
        return 1;
    }

    std::vector<machine::InitDrive> drives;
    bool have_c = false, have_a = false;
    for (const std::string& spec : o.drives) {
        size_t eq = spec.find('=');
        if (eq != 1 || !std::isalpha(static_cast<unsigned char>(spec[0])) || spec.size() < 3) {
            std::cerr << "vpc: --drive needs L=HOSTDIR[,diskette][,absent][,unformatted][,readonly], not '"
                      << spec << "'\n";
            return usage_failure();
        }
        machine::InitDrive d;
        d.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
        std::string rest = spec.substr(2);
        std::vector<std::string> parts;
        std::stringstream ss(rest);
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
        for (size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "diskette") d.kind = machine::DriveKind::diskette;
            else if (parts[i] == "hard") d.kind = machine::DriveKind::hard;
            else if (parts[i] == "absent") d.media = machine::Media::absent;
            else if (parts[i] == "unformatted") d.media = machine::Media::unformatted;
            else if (parts[i] == "readonly") d.write_protect = true;
            else {
                std::cerr << "vpc: --drive " << spec << ": unknown flag '" << parts[i] << "'\n";
                return usage_failure();
            }
        }
        have_c = have_c || d.letter == 'C';
        have_a = have_a || d.letter == 'A';
        drives.push_back(d);
    }

    std::string text;
    if (existing) {
        text = machine::read_host_file(ini_path);
        std::string error;
        for (const auto& d : drives) {
            std::string section = std::string("drive ") + d.letter;
            const char* media = d.media == machine::Media::present ? "present"
                                : d.media == machine::Media::absent ? "absent" : "unformatted";
            if (!machine::set_ini_value(text, section, "path", d.path, error) ||
                !machine::set_ini_value(text, section, "kind",
                                        d.kind == machine::DriveKind::diskette ? "diskette" : "hard", error) ||
                !machine::set_ini_value(text, section, "media", media, error) ||
                !machine::set_ini_value(text, section, "write_protect", d.write_protect ? "yes" : "no", error)) {
                std::cerr << "vpc: " << error << "\n";
                return 1;
            }
        }
    } else {
        const std::vector<machine::InitDrive> given = drives;
        if (!have_c) drives.insert(drives.begin(), {'C', "drive_c"});
        if (!have_a) drives.push_back({'A', "drive_a", machine::DriveKind::diskette});
        text = machine::default_ini_text(drives);
        // A hard disk over a host directory that is there already (--drive) has the
        // host's size: its numbers stay "auto".
        for (const auto& d : given) {
            fs::path host = d.path;
            if (host.is_relative()) host = fs::path(dir) / host;
            if (d.kind != machine::DriveKind::hard || !fs::is_directory(host, ec)) continue;
            std::string error, section = std::string("drive ") + d.letter;
            if (!machine::set_ini_value(text, section, "total_clusters", "auto", error) ||
                !machine::set_ini_value(text, section, "sectors_per_cluster", "4", error)) {
                std::cerr << "vpc: " << error << "\n";
                return 1;
            }
        }
    }

    for (const std::string& set : o.sets) {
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
    // The file is written only when the whole of it is good: a refused change leaves the
    // machine as it was.
    std::string error;
    auto config = machine::parse_config(dir, text, error);
    if (!config) {
        std::cerr << "vpc: " << error << (existing ? " (machine.ini is unchanged)" : "") << "\n";
        return 1;
    }
    if (!write_text(ini_path, text)) {
        std::cerr << "vpc: cannot write " << ini_path << "\n";
        return 1;
    }
    for (const auto& d : config->drives)
        if (d.configured) fs::create_directories(d.host_path, ec);
    fs::create_directories(dir + "/run", ec);
    if (!machine::map_state(*config, error)) {
        std::cerr << "vpc: " << error << "\n";
        return 1;
    }
    if (!o.install.empty() && !install_programs(dir, o.install, error)) {
        std::cerr << "vpc: --install: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace vpc
