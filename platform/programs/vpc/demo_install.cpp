// vpc demo --install: a fresh machine for watching the whole installation. Its C: holds
// DOS alone (COMMAND.COM, C:\DOS\FORMAT.COM and an AUTOEXEC.BAT that says what to
// type); its A: is the build's distribution diskette, write-protected. The machine
// lives beside the demo machine, in its directory with "-install" added, and is made
// again at every start; then it boots.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/programs/vpc/session.h"
#include "platform/programs/vpc/vpc.h"

namespace fs = std::filesystem;

namespace vpc {

namespace {

const char* const kAutoexec =
    "@ECHO OFF\r\n"
    "PROMPT $P$G\r\n"
    "PATH C:\\DOS\r\n"
    "ECHO The Orvale DOS installation diskette is in drive A:.\r\n"
    "ECHO Type A:SETUP and press Enter to install Orvale DOS on this PC.\r\n";

bool copy_to(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::cerr << "vpc: demo: cannot copy " << from.string() << ": " << ec.message() << "\n";
        return false;
    }
    ::chmod(to.c_str(), 0755);
    return true;
}

}  // namespace

int demo_install() {
    const std::string demo = demo_dir();
    if (demo.empty()) {
        std::cerr << "vpc: demo: set HOME or ORVALE_DEMO to say where the demo machine goes\n";
        return 1;
    }
    const fs::path dir = demo + "-install";
    const fs::path built = built_programs_dir();
    const fs::path diskette = built.parent_path() / "distribution" / "diskette";
    std::error_code ec;
    if (!fs::exists(diskette / "SETUP.EXE", ec)) {
        std::cerr << "vpc: demo: no distribution diskette in " << diskette.string()
                  << " (build the target distribution first)\n";
        return 1;
    }
    // Only a machine of ours is made again: anything else in its place is left alone.
    if (fs::exists(dir, ec)) {
        if (!fs::exists(dir / "machine.ini", ec)) {
            std::cerr << "vpc: demo: " << dir.string() << " is there and is no machine; move it away first\n";
            return 1;
        }
        // Nor is one that runs now.
        MachineLock lock;
        std::string holder;
        if (!lock.acquire(dir.string(), holder)) {
            std::cerr << "vpc: the installation demo machine " << dir.string() << " is in use by " << holder << "\n";
            return 1;
        }
        fs::remove_all(dir, ec);
        if (ec) {
            std::cerr << "vpc: demo: cannot remove the old " << dir.string() << ": " << ec.message() << "\n";
            return 1;
        }
    }
    InitOptions init;
    init.dir = dir.string();
    init.drives.push_back("A=" + diskette.string() + ",diskette,readonly");
    if (int rc = init_machine(init); rc != 0) return rc;
    const fs::path drive_c = dir / "drive_c";
    if (!copy_to(built / "COMMAND.COM", drive_c / "COMMAND.COM")) return 1;
    if (fs::exists(built / "FORMAT.COM", ec) && !copy_to(built / "FORMAT.COM", drive_c / "DOS" / "FORMAT.COM")) return 1;
    {
        std::ofstream out(drive_c / "AUTOEXEC.BAT", std::ios::binary | std::ios::trunc);
        out << kAutoexec;
        if (!out) {
            std::cerr << "vpc: demo: cannot write " << (drive_c / "AUTOEXEC.BAT").string() << "\n";
            return 1;
        }
    }
    std::cout << "vpc: made the installation demo machine in " << dir.string() << "\n";
    return boot_machine(dir.string());
}

}  // namespace vpc
