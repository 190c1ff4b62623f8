// An installed vpc: in a prefix laid out as `cmake --install` lays it out (bin/vpc,
// lib/orvale-dos/*), `vpc init --install` and `vpc demo` take the programs from the
// installed directory, wherever the prefix is. A machine made with --install boots with
// its PATH naming the programs' directory.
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
    std::string command =
        "'" + (prefix / "bin/vpc").string() + "' init '" + machine + "' --install 'C:\\ORVALDOS'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream marker(machine + "/drive_c/ORVALDOS/MARKER.EXE");
    std::string text;
    marker >> text;
    EXPECT_EQ(text, "installed");
    EXPECT_TRUE(fs::exists(machine + "/drive_c/COMMAND.COM"));

    // vpc demo makes its machine from the same programs (the boot then needs a terminal).
    std::string demo = (prefix / "demo").string();
    command =
        "ORVALE_DEMO='" + demo + "' '" + (prefix / "bin/vpc").string() + "' demo </dev/null >/dev/null 2>&1";
    std::system(command.c_str());
    EXPECT_TRUE(fs::exists(demo + "/drive_c/ORVALDOS/MARKER.EXE"));
    EXPECT_TRUE(fs::exists(demo + "/drive_c/COMMAND.COM"));
    fs::remove_all(prefix);
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(InitInstall, GivesTheMachineAnAutoexecWhosePathNamesThePrograms) {
    fs::path dir = fs::temp_directory_path() / ("orvale-init-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string vpc = "'" + harness::build_dir() + "/bin/vpc'";
    const std::string machine = (dir / "pc").string();
    ASSERT_EQ(std::system((vpc + " init '" + machine + "' --install 'C:\\ORVALDOS'").c_str()), 0);
    EXPECT_EQ(read_text(machine + "/drive_c/AUTOEXEC.BAT"),
              "@ECHO OFF\r\nPATH C:\\ORVALDOS;C:\\DOS\r\n"
              "ECHO Orvale DOS: ASK takes a request in English, HELP lists programs, EXIT leaves.\r\n"
              "ECHO Ctrl-F9 ends the session, Ctrl-F5 saves a screenshot, F12 is Ctrl-Break.\r\n");
    // The boot's interpreter runs it and then finds the programs by name.
    const std::string report = (dir / "report.json").string();
    std::system((vpc + " run --machine '" + machine +
                 "' --keys '\"path\" <Enter> \"exit\" <Enter>' --report '" + report +
                 "' 'C:\\COMMAND.COM' /P")
                    .c_str());
    harness::Result r = harness::read_report(read_text(report));
    EXPECT_NE(r.stdout_text.find("PATH=C:\\ORVALDOS;C:\\DOS\r\n"), std::string::npos) << r.stdout_text;

    // An AUTOEXEC.BAT of the user's stays as it is, and the message says what to add.
    const std::string own = "@ECHO OFF\r\nPATH C:\\DOS\r\n";
    { std::ofstream(machine + "/drive_c/AUTOEXEC.BAT", std::ios::binary) << own; }
    const std::string err = (dir / "err.txt").string();
    ASSERT_EQ(std::system((vpc + " init '" + machine + "' --install 'C:\\ORVALDOS' 2>'" + err + "'").c_str()),
              0);
    EXPECT_EQ(read_text(machine + "/drive_c/AUTOEXEC.BAT"), own);
    EXPECT_EQ(
        read_text(err),
        "vpc: C:\\AUTOEXEC.BAT is kept as it is; add C:\\ORVALDOS to its PATH line for the programs to be "
        "found at the prompt\n");
    fs::remove_all(dir);
}

}  // namespace
