// Emptying a diskette drive, recording its geometry and writing the system files.
#include "platform/programs/format/diskette.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/machine/config.h"
#include "platform/machine/host_file.h"
#include "platform/machine/process.h"

namespace format {

namespace fs = std::filesystem;

namespace {

// Read-only host directories would keep their entries: make the whole tree writable
// before it goes. Links are left alone (their targets are not the diskette's).
void make_writable(const fs::path& root) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_symlink(ec)) continue;
        ::chmod(it->path().c_str(), it->is_directory(ec) ? 0755 : 0644);
    }
}

bool set_values(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values,
                std::string& error) {
    const machine::Config& config = machine::process().config;
    std::string ini;
    if (!machine::read_host_file(config.ini_path, ini)) {
        error = "machine.ini cannot be read";
        return false;
    }
    for (const auto& [key, value] : values)
        if (!machine::set_ini_value(ini, section, key, value, error)) return false;
    const std::string temporary = config.ini_path + ".format";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ini;
        if (!out) {
            error = "machine.ini cannot be written";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, config.ini_path, ec);
    if (ec) {
        error = "machine.ini cannot be written";
        return false;
    }
    return true;
}

// Writes one file through DOS; its size in whole clusters, or -1.
int64_t write_system_file(const std::string& path, std::string_view content, uint8_t attr, int64_t cluster) {
    int handle = -1;
    if (dos::create(path, 0, handle) != dos::OK) return -1;
    uint32_t done = 0;
    const int written = dos::write(handle, content.data(), static_cast<uint32_t>(content.size()), done);
    if (dos::close(handle) != dos::OK || written != dos::OK || done != content.size()) return -1;
    if (dos::set_attributes(path, attr) != dos::OK) return -1;
    return (static_cast<int64_t>(content.size()) + cluster - 1) / cluster * cluster;
}

}  // namespace

bool empty_drive(int drive, std::string& error) {
    const fs::path root = machine::process().config.drives[drive].host_path;
    make_writable(root);
    std::error_code ec;
    for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code remove_ec;
        fs::remove_all(it->path(), remove_ec);
        if (remove_ec) {
            error = "the diskette's files cannot be removed";
            return false;
        }
    }
    if (ec) {
        error = "the diskette cannot be read";
        return false;
    }
    return true;
}

bool record_geometry(int drive, const Layout& layout, std::string& error) {
    const std::string section = std::string("drive ") + static_cast<char>('A' + drive);
    if (!set_values(section,
                    {{"media", "present"},
                     {"label", ""},
                     {"bytes_per_sector", "512"},
                     {"sectors_per_cluster", std::to_string(layout.sectors_per_cluster)},
                     {"total_clusters", std::to_string(layout.clusters)},
                     {"free_clusters", "auto"}},
                    error))
        return false;
    machine::DriveConfig& config = machine::process().config.drives[drive];
    config.media = machine::Media::present;
    config.label.clear();
    config.bytes_per_sector = 512;
    config.sectors_per_cluster = static_cast<uint16_t>(layout.sectors_per_cluster);
    config.total_clusters = static_cast<uint32_t>(layout.clusters);
    config.free_clusters.reset();  // the total less what the files on the diskette take
    return true;
}

int64_t transfer_system(int drive, const Layout& layout, std::string& error) {
    // The virtual PC starts from its boot drive's host programs, so the system files of
    // a diskette are small markers; a copy of the host's command interpreter would not
    // fit a diskette.
    const std::string root = std::string(1, static_cast<char>('A' + drive)) + ":\\";
    const uint8_t hidden_system = dos::A_HIDDEN | dos::A_SYSTEM | dos::A_READONLY | dos::A_ARCHIVE;
    const struct {
        const char* name;
        uint8_t attr;
    } files[] = {{"IO.SYS", hidden_system}, {"MSDOS.SYS", hidden_system}, {"COMMAND.COM", dos::A_ARCHIVE}};
    int64_t used = 0;
    for (const auto& file : files) {
        const std::string content = std::string(file.name) + ": system file of an Orvale virtual PC diskette\r\n";
        const int64_t size = write_system_file(root + file.name, content, file.attr, layout.cluster_bytes());
        if (size < 0) {
            error = std::string(file.name) + " cannot be written";
            return -1;
        }
        used += size;
    }
    return used;
}

}  // namespace format
