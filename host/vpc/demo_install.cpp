// vpc demo --install: a fresh machine for watching the whole installation. Its C: holds
// DOS alone (COMMAND.COM, C:\DOS\FORMAT.COM, an empty C:\TEMP and an AUTOEXEC.BAT that
// says what to type until the product is installed); its A: is the distribution
// diskette image (ORVALE.IMG, the one a DOS PC installs from), or the diskette as a
// folder where no image was built, write-protected. The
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
    "PC.\r\n"
    "ECHO Ctrl-F4 takes the diskette out of drive A: and puts it back in.\r\n";

}  // namespace

int demo_install() {
    const std::string demo = demo_dir();
    if (demo.empty()) {
        std::cerr << "vpc: demo: set HOME or ORVALE_DEMO to say where the demo machine goes\n";
        return 1;
    }
    const fs::path dir = demo + "-install";
    const fs::path built = built_programs_dir();
    // The diskette image that a DOS PC installs from, or else the diskette as a folder.
    const fs::path image = distribution_image();
    const fs::path folder = built.parent_path() / "distribution" / "diskette";
    std::error_code ec;
    std::string drive_a;
    if (fs::is_regular_file(image, ec))
        drive_a = "A=" + image.string() + ",diskette";
    else if (fs::exists(folder / "SETUP.EXE", ec))
        drive_a = "A=" + folder.string() + ",diskette,readonly";
    if (drive_a.empty()) {
        std::cerr << "vpc: demo: no distribution diskette: neither " << image.string() << " nor "
                  << folder.string() << " (build the target diskette_image or distribution first)\n";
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
    init.drives.push_back(drive_a);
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
    // C:\TEMP, where DOS users unpack and try things (as the $TOBRIN$ examples do).
    fs::create_directories(drive_c / "TEMP", ec);
    if (!machine::write_host_file(drive_c / "AUTOEXEC.BAT", kAutoexec)) {
        std::cerr << "vpc: demo: cannot write " << (drive_c / "AUTOEXEC.BAT").string() << "\n";
        return 1;
    }
    std::cout << "vpc: made the installation demo machine in " << dir.string() << "\n";
    return boot_machine(dir.string());
}

}  // namespace vpc
