// Writing the system files of a formatted diskette.
#include "programs/format/diskette.h"

#include <string_view>

#include "interface/dos/dos.h"

namespace format {

namespace {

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
        const std::string content =
            std::string(file.name) + ": system file of an Orvale virtual PC diskette\r\n";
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
