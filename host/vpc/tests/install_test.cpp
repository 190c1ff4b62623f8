// An installed vpc: in a prefix laid out as `cmake --install` lays it out (bin/vpc,
// lib/orvale-dos/*), `vpc init --install` and `vpc demo` take the programs from the
// installed directory, wherever the prefix is.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "testing/harness/harness.h"

namespace fs = std::filesystem;

namespace {

TEST(InstalledVpc, FindsTheInstalledPrograms) {
    fs::path prefix = fs::temp_directory_path() / ("orvale-prefix-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "lib/orvale-dos");
    fs::copy_file(harness::build_dir() + "/bin/vpc", prefix / "bin/vpc");
    fs::permissions(prefix / "bin/vpc", fs::perms::owner_all);
    fs::copy_file(harness::built_program("COMMAND.COM"), prefix / "lib/orvale-dos/COMMAND.COM");
    { std::ofstream(prefix / "lib/orvale-dos/MARKER.EXE") << "installed"; }

    std::string machine = (prefix / "pc").string();
    std::string command = "'" + (prefix / "bin/vpc").string() + "' init '" + machine + "' --install 'C:\\ORVALDOS'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream marker(machine + "/drive_c/ORVALDOS/MARKER.EXE");
    std::string text;
    marker >> text;
    EXPECT_EQ(text, "installed");
    EXPECT_TRUE(fs::exists(machine + "/drive_c/COMMAND.COM"));

    // vpc demo makes its machine from the same programs (the boot then needs a terminal).
    std::string demo = (prefix / "demo").string();
    command = "ORVALE_DEMO='" + demo + "' '" + (prefix / "bin/vpc").string() + "' demo </dev/null >/dev/null 2>&1";
    std::system(command.c_str());
    EXPECT_TRUE(fs::exists(demo + "/drive_c/ORVALDOS/MARKER.EXE"));
    EXPECT_TRUE(fs::exists(demo + "/drive_c/COMMAND.COM"));
    fs::remove_all(prefix);
}

}  // namespace
