// The machine directory itself: on a full file system vpc says what failed and exits 1
// (never a SIGBUS, never a report that lost what the programs wrote), and on a
// read-only one it says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "testing/harness/harness.h"
#include "virtual_pc/machine/host_file.h"

namespace fs = std::filesystem;

namespace {

// A small file system of its own (a tmpfs) that holds a machine directory, with the
// machine's drives and programs outside it.
class SmallFileSystem : public ::testing::Test {
protected:
    std::string base, mount_point, machine;
    bool mounted = false;

    void SetUp() override {
        char t[] = "/tmp/orvale-fullfs-XXXXXX";
        base = ::mkdtemp(t);
        mount_point = base + "/fs";
        fs::create_directories(mount_point);
        if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "the host does not let a test mount a small file system: "
                         << std::strerror(errno);
        mounted = true;
        machine = mount_point + "/m";
        fs::create_directories(base + "/c");
        ASSERT_EQ(vpc("init " + machine + " --drive C=" + base + "/c --drive A=" + base + "/a,diskette"), 0);
        fs::copy_file(harness::built_program("TESTPROG.EXE"), base + "/c/TESTPROG.EXE");
        ::chmod((base + "/c/TESTPROG.EXE").c_str(), 0755);
    }
    void TearDown() override {
        if (mounted) ::umount2(mount_point.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    // Runs vpc with `args`; its exit status (-1 when it died of a signal), its standard
    // error in `err`.
    int vpc(const std::string& args, std::string* err = nullptr) {
        const std::string err_path = base + "/vpc.err";
        int status = std::system(
            (harness::build_dir() + "/bin/vpc " + args + " 2>" + err_path + " >/dev/null").c_str());
        if (err) *err = machine::read_host_file(err_path);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int run(const std::string& steps, std::string* err = nullptr) {
        return vpc("run --machine " + machine + " --keys '' --report " + base +
                       "/report.json 'C:\\TESTPROG.EXE' " + steps,
                   err);
    }

    // Takes every free block of the file system.
    void fill() {
        int fd = ::open((mount_point + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, "x", 1) > 0) {
        }
        ::close(fd);
    }
    // Empties the run files of the last run in place, so that the next run frees nothing.
    void empty_run_files() {
        for (const auto& e : fs::directory_iterator(machine + "/run")) ::truncate(e.path().c_str(), 0);
    }
};

TEST_F(SmallFileSystem, AStateThatCannotBeMadeIsNamedNotASigbus) {
    fs::remove(machine + "/state");
    fill();
    std::string err;
    EXPECT_EQ(run("p:hello", &err), 1);
    EXPECT_NE(err.find("vpc: " + machine + "/state: cannot be made (No space left on device)"),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(base + "/report.json"));
}

TEST_F(SmallFileSystem, ARunWhoseRecordCannotBeWrittenFails) {
    ASSERT_EQ(run("n:1"), 0);
    empty_run_files();
    fs::remove(base + "/report.json");
    fill();
    std::string err;
    EXPECT_EQ(run("p:hello", &err), 1);
    EXPECT_NE(err.find("vpc: " + machine +
                       "/run: what the run's programs wrote could not all be kept (No space left "
                       "on device); no report is written"),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(base + "/report.json"));
    // With room again, the machine runs as before.
    fs::remove(mount_point + "/filler");
    EXPECT_EQ(run("p:hello", &err), 0) << err;
    EXPECT_NE(machine::read_host_file(base + "/report.json").find("\"stdout\": \"hello\\r\\n\""),
              std::string::npos);
}

TEST_F(SmallFileSystem, AReadOnlyMachineDirectoryIsNamed) {
    ASSERT_EQ(run("n:1"), 0);
    ASSERT_EQ(::mount(nullptr, mount_point.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=256k"), 0)
        << std::strerror(errno);
    std::string err;
    EXPECT_EQ(run("p:hello", &err), 1);
    EXPECT_NE(err.find("vpc: the machine " + machine + " cannot be used: its lock " + machine +
                       "/lock cannot be opened (Read-only file system)"),
              std::string::npos)
        << err;
}

}  // namespace
