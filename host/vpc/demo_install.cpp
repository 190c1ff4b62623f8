// vpc demo --install: a fresh machine for watching the whole installation. Its C: holds
// DOS alone (COMMAND.COM, C:\DOS\FORMAT.COM and an AUTOEXEC.BAT that says what to
// type until the product is installed); its A: is the build's distribution diskette, write-protected. The
// machine lives beside the demo machine, in its directory with "-install" added, and is made again at every
// start; then it boots.
#include <filesystem>
#include <iostream>

#include "host/vpc/session.h"
#include "host/vpc/vpc.h"
#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/host_file.h"
#include "virtual_pc/machine/install.h"

namespace fs = std::filesystem;

namespace vpc {

namespace {

// The hint goes once the installation has put the lexicon in place, its last file.
const char* const kAutoexec =
    "@ECHO OFF\r\n"
    "PROMPT $P$G\r\n"
    "PATH C:\\DOS\r\n"
    "IF NOT EXIST C:\\ORVALDOS\\LEXICON.DTA ECHO The Orvale DOS installation diskette is in drive A:.\r\n"
    "IF NOT EXIST C:\\ORVALDOS\\LEXICON.DTA ECHO Type A:SETUP and press Enter to install Orvale DOS on this "
    "PC.\r\n";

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
        std::string why;
        if (!lock.acquire(dir.string(), why)) {
            std::cerr << "vpc: the installation demo machine " << dir.string() << " " << why << "\n";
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
    std::string error;
    const auto config = machine::load_config(dir.string(), error);
    if (!config || !machine::install_program(*config, built, "COMMAND.COM", machine::kProductDir, error) ||
        (fs::exists(built / "FORMAT.COM", ec) &&
         !machine::install_program(*config, built, "FORMAT.COM", machine::kProductDir, error))) {
        std::cerr << "vpc: demo: " << error << "\n";
        return 1;
    }
    const fs::path drive_c = config->drives['C' - 'A'].host_path;
    if (!machine::write_host_file(drive_c / "AUTOEXEC.BAT", kAutoexec)) {
        std::cerr << "vpc: demo: cannot write " << (drive_c / "AUTOEXEC.BAT").string() << "\n";
        return 1;
    }
    std::cout << "vpc: made the installation demo machine in " << dir.string() << "\n";
    return boot_machine(dir.string());
}

}  // namespace vpc
