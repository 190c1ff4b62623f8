// vpc with the machines it makes and the mistakes it must refuse: a new hard disk's
// size and free space, values with line ends, drives without their host directory,
// output files that cannot be written, a missing batch file, and machines in use.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/harness/harness.h"
#include "virtual_pc/machine/host_file.h"

namespace fs = std::filesystem;

namespace {

// A throw-away directory for machines that vpc itself makes.
class VpcMachines : public ::testing::Test {
protected:
    // The root of what a test makes. The helpers below also put stderr.txt, stdout.txt and dir.txt
    // here and overwrite them on later calls, so a test must not use these names for its own
    // files.
    std::string base;
    VpcMachines() {
        // mkdtemp writes the unique name over the six X's in place, so it needs a writable string
        // and not a temporary or a literal.
        std::string t = fs::temp_directory_path().string() + "/orvale-vpc-XXXXXX";
        base = ::mkdtemp(t.data());
    }
    ~VpcMachines() override {
        // The overload with an error code reports failure without throwing a filesystem error,
        // which would end the process if it left a destructor.
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    static std::string vpc() { return harness::build_dir() + "/bin/vpc"; }
    // Runs a shell command line; its exit status, with standard error in `err`.
    int sh(const std::string& command, std::string* err = nullptr) {
        // The redirections are appended to the command text, so they apply to its last command.
        // Standard input is /dev/null, which leaves vpc without a terminal there; the demo tests
        // depend on that.
        std::string err_path = base + "/stderr.txt";
        int status =
            std::system((command + " 2>" + err_path + " >" + base + "/stdout.txt </dev/null").c_str());
        if (err) *err = machine::read_host_file(err_path);
        // A death by signal becomes 128 plus the signal, as shells report it: SIGKILL (9) gives
        // 137. A crash therefore cannot pass for the status 1 that the refusal tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Runs vpc with these arguments as they stand; its exit status, with standard error
    // in `err`.
    int run_vpc(const std::vector<std::string>& args, std::string* err = nullptr) {
        std::string err_path = base + "/stderr.txt";
        // No shell reads the arguments here, so line ends, blanks and semicolons reach vpc exactly
        // as the test wrote them; with sh() they would need quoting.
        pid_t pid = ::fork();
        if (pid == 0) {
            int fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 2);
            int null_fd = ::open("/dev/null", O_RDWR);
            ::dup2(null_fd, 0);
            ::dup2(null_fd, 1);
            // argv below points into these strings, so they must not be changed or moved between
            // filling argv and execv.
            std::vector<std::string> all = {vpc()};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (err) *err = machine::read_host_file(err_path);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The number of bytes DIR of C:\ says are free.
    long long free_bytes(const std::string& machine) {
        // The listing goes to dir.txt through vpc's own --stdout option, apart from the stdout.txt
        // that sh() makes for the output of vpc itself.
        EXPECT_EQ(sh(vpc() + " run --machine " + machine + " --keys '' --stdout " + base + "/dir.txt " +
                     "'C:\\COMMAND.COM' /C DIR 'C:\\'"),
                  0);
        std::string text = machine::read_host_file(base + "/dir.txt");
        size_t at = text.find(" bytes free");
        if (at == std::string::npos) return -1;
        // The number is the word that ends at `at`. In "   8192 bytes free" `at` is 7, the search
        // back from 6 finds the blank at 2, and the four characters from 3 are the number.
        size_t start = text.rfind(' ', at - 1) + 1;
        return std::stoll(text.substr(start, at - start));
    }
};

TEST_F(VpcMachines, ANewHardDiskHasAFixedSizeLessWhatItsFilesTake) {
    const std::string m = base + "/m";
    ASSERT_EQ(sh(vpc() + " init " + m), 0);
    std::string ini = machine::read_host_file(m + "/machine.ini");
    EXPECT_NE(ini.find("sectors_per_cluster = 16\ntotal_clusters = 64512\nfree_clusters  = auto\n"),
              std::string::npos)
        << ini;
    fs::copy_file(harness::built_program("COMMAND.COM"), m + "/drive_c/COMMAND.COM");
    // A cluster is 8192 bytes, so the whole disk is 64512 * 8192 = 528,482,304 bytes. These
    // figures must stay in step with the ones checked in machine.ini above.
    const long long cluster = 16 * 512, total = 64512 * cluster;
    // Rounds up to whole clusters, since a started cluster is taken whole: 8193 bytes give (8193 +
    // 8191) / 8192 = 2. The size is read from the built file, so the test holds when COMMAND.COM
    // grows.
    const long long shell =
        (static_cast<long long>(fs::file_size(m + "/drive_c/COMMAND.COM")) + cluster - 1) / cluster;
    EXPECT_EQ(free_bytes(m), total - shell * cluster);
    // A file of 100,000 bytes takes 13 clusters; deleting it gives them back.
    std::ofstream(m + "/drive_c/BIG.DAT") << std::string(100000, 'x');
    // 13 clusters are 106,496 bytes, while 12 would hold just 98,304 of the 100,000.
    EXPECT_EQ(free_bytes(m), total - (shell + 13) * cluster);
    fs::remove(m + "/drive_c/BIG.DAT");
    EXPECT_EQ(free_bytes(m), total - shell * cluster);
    // A --drive over a host directory that is there already keeps the host's numbers.
    fs::create_directories(base + "/host");
    ASSERT_EQ(sh(vpc() + " init " + base + "/m2 --drive D=" + base + "/host"), 0);
    std::string ini2 = machine::read_host_file(base + "/m2/machine.ini");
    // The search for the setting starts at this section, so the same key under an earlier drive,
    // such as C, cannot satisfy the check.
    size_t d = ini2.find("[drive D]");
    ASSERT_NE(d, std::string::npos);
    EXPECT_NE(ini2.find("total_clusters = auto", d), std::string::npos) << ini2;
}

TEST_F(VpcMachines, TheDemoMachineHasTheSameFixedHardDisk) {
    // Without a terminal the demo cannot boot, but its machine is made.
    sh("ORVALE_DEMO=" + base + "/demo " + vpc() + " demo");
    std::string ini = machine::read_host_file(base + "/demo/machine.ini");
    size_t c = ini.find("[drive C]");
    ASSERT_NE(c, std::string::npos) << ini;
    EXPECT_NE(ini.find("total_clusters = 64512", c), std::string::npos) << ini;
}

TEST_F(VpcMachines, ValuesWithLineEndsAreRefused) {
    const std::string m = base + "/m";
    // Written as given, these would start a [drive Q] section of their own in machine.ini. They
    // cover a bare line feed, a CR LF pair, a line end in the name before the equals sign, and one
    // in a drive's host path.
    const std::vector<std::vector<std::string>> cases = {
        {"--set", "machine.video=mono\n[drive Q]\npath = /"},
        {"--set", "drive C.write_protect=no\r\n[drive Q]\r\npath = /"},
        {"--set", "machine.video\n[drive Q]\npath=/=mono"},
        {"--drive", "D=" + base + "/d\n[drive Q]\npath = /"},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        // Each case starts without the machine, so the refusal is tested while init would be
        // making it; the second loop covers a machine that is there.
        fs::remove_all(m, ec);
        std::vector<std::string> args = {"init", m};
        args.insert(args.end(), c.begin(), c.end());
        std::string err;
        EXPECT_EQ(run_vpc(args, &err), 1) << c[1];
        EXPECT_NE(err.find("line end"), std::string::npos) << c[1] << ": " << err;
        EXPECT_EQ(machine::read_host_file(m + "/machine.ini").find("[drive Q]"), std::string::npos) << c[1];
    }
    // On a machine that exists, too; its machine.ini stays as it was.
    ASSERT_EQ(run_vpc({"init", m}), 0);
    std::string before = machine::read_host_file(m + "/machine.ini");
    for (const auto& c : cases) {
        std::vector<std::string> args = {"init", m};
        args.insert(args.end(), c.begin(), c.end());
        std::string err;
        EXPECT_EQ(run_vpc(args, &err), 1) << c[1] << ": " << err;
        // The whole text is compared, so a partial change or a rewrite in another layout fails as
        // well as an added section.
        EXPECT_EQ(machine::read_host_file(m + "/machine.ini"), before) << c[1];
    }
}

// What vpc init writes reads back as given, or it is refused and nothing is written.
TEST_F(VpcMachines, ValuesThatWouldNotReadBackAreRefused) {
    const std::string m = base + "/m";
    // The cases are a semicolon after a blank in a path and in a value, names with a colon,
    // brackets or a leading semicolon, a value with leading blanks, and a day that February does
    // not have.
    const std::vector<std::vector<std::string>> cases = {
        {"--drive", "D=" + base + "/hostdir ;x"},
        {"--set", "env.PATH=C:\\DOS ;C:\\X"},
        {"--set", "env.A:B=1"},
        {"--set", "env.[X]=1"},
        {"--set", "env.;X=1"},
        {"--set", "env.X=  lead"},
        {"--set", "machine.clock=fixed:1994-02-31 10:00:00"},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        fs::remove_all(m, ec);
        std::string err;
        EXPECT_EQ(run_vpc({"init", m, c[0], c[1]}, &err), 1) << c[1];
        EXPECT_FALSE(fs::exists(m + "/machine.ini")) << c[1];
        // The message must repeat the option and its value as typed, for example "vpc: --set
        // env.A:B=1: ", so the user can tell which of several settings was refused.
        EXPECT_NE(err.find("vpc: " + c[0] + " " + c[1] + ": "), std::string::npos) << c[1] << ": " << err;
    }
    // Values that read back are taken.
    std::error_code ec;
    fs::remove_all(m, ec);
    // Here the semicolons have no blank before them, which is what sets these values apart from
    // the first two refused ones.
    ASSERT_EQ(run_vpc({"init", m, "--set", "env.PATH=C:\\DOS;C:\\X", "--drive", "D=" + base + "/host;dir"}),
              0);
    std::string error;
    auto config = machine::load_config(m, error);
    ASSERT_TRUE(config) << error;
    // Drives are indexed from A as 0, so D is 3. PATH is expected at index 1 of the environment,
    // behind an entry that this command line did not give, so the check also depends on the order
    // of the entries.
    EXPECT_EQ(config->drives[3].host_path, base + "/host;dir");
    EXPECT_EQ(config->env[1], (std::pair<std::string, std::string>{"PATH", "C:\\DOS;C:\\X"}));
}

TEST_F(VpcMachines, ADriveWithoutItsHostDirectoryIsRefusedAtStart) {
    const std::string m = base + "/m";
    ASSERT_EQ(sh(vpc() + " init " + m), 0);
    fs::copy_file(harness::built_program("COMMAND.COM"), m + "/drive_c/COMMAND.COM");
    // The program to run is on C, so this shows that a drive is checked at the start even when the
    // command does not name it.
    fs::remove_all(m + "/drive_a");
    std::string err;
    EXPECT_EQ(sh(vpc() + " run --machine " + m + " --keys '' 'C:\\COMMAND.COM' /C VER", &err), 1);
    EXPECT_NE(err.find("drive A: its host directory " + m + "/drive_a does not exist"), std::string::npos)
        << err;
    // A plain file in the directory's place exists, so it must get a different message from the
    // missing directory above.
    std::ofstream(m + "/drive_a") << "a file";
    EXPECT_EQ(sh(vpc() + " run --machine " + m + " --keys '' 'C:\\COMMAND.COM' /C VER", &err), 1);
    EXPECT_NE(err.find("drive A: its host directory " + m + "/drive_a is not a directory"), std::string::npos)
        << err;
    // Drive A is made whole again first, so that C is the one drive left broken and the message
    // must name it.
    fs::remove(m + "/drive_a");
    fs::create_directories(m + "/drive_a");
    // COMMAND.COM moves away with the directory, yet the run must report the missing drive and not
    // a program that was not found.
    fs::rename(m + "/drive_c", m + "/elsewhere");
    EXPECT_EQ(sh(vpc() + " run --machine " + m + " --keys '' 'C:\\COMMAND.COM' /C VER", &err), 1);
    EXPECT_NE(err.find("drive C: its host directory " + m + "/drive_c does not exist"), std::string::npos)
        << err;
}

TEST_F(VpcMachines, OutputFilesThatCannotBeWrittenAreNamed) {
    const std::string m = base + "/m";
    ASSERT_EQ(sh(vpc() + " init " + m), 0);
    fs::copy_file(harness::built_program("COMMAND.COM"), m + "/drive_c/COMMAND.COM");
    fs::create_directories(base + "/adir");
    for (const char* option : {"--report", "--screen", "--stdout", "--stderr"}) {
        SCOPED_TRACE(option);
        // Two ways for opening to fail: a parent directory that does not exist, and a path that is
        // itself a directory.
        for (const std::string& path : {base + "/no/such/dir/out.txt", base + "/adir"}) {
            SCOPED_TRACE(path);
            std::string err;
            EXPECT_EQ(sh(vpc() + " run --machine " + m + " --keys '' " + option + " " + path +
                             " 'C:\\COMMAND.COM' /C VER",
                         &err),
                      1)
                << option << " " << path;
            EXPECT_NE(err.find(std::string("vpc: ") + option + " " + path + ": cannot be written"),
                      std::string::npos)
                << err;
        }
    }
    // vpc must not create missing parent directories on the way to refusing the path.
    EXPECT_FALSE(fs::exists(base + "/no"));
}

TEST(VpcRun, AMissingBatchFileCannotBeStartedLikeAnyProgram) {
    harness::Machine m;
    m.install_program("COMMAND.COM", "C:\\COMMAND.COM");
    harness::Result r = m.run("C:\\NOPE.BAT");
    EXPECT_EQ(r.exit_code, 127);
    EXPECT_EQ(r.start_error, 2) << r.report_json;
    // A missing directory on the path must give the same exit code as a missing file in a
    // directory that is there.
    EXPECT_EQ(m.run("C:\\NODIR\\NOPE.BAT").exit_code, 127);
    // One that is there runs through COMMAND.COM.
    m.write_file("C:\\HELLO.BAT", "@ECHO hello\r\n");
    harness::Result ok = m.run("C:\\HELLO.BAT");
    EXPECT_EQ(ok.exit_code, 0);
    EXPECT_EQ(ok.stdout_text, "hello\r\n");
}

// Holds a machine's lock as a running vpc would.
struct HeldLock {
    // Keeps the lock for as long as the object lives, so the scope of a HeldLock decides how long
    // the machine counts as in use.
    int fd;
    explicit HeldLock(const std::string& machine) {
        // flock belongs to the open file, not the process, so vpc's own open of the same file
        // meets the lock. O_CLOEXEC keeps the programs the test starts from inheriting the
        // descriptor and with it the lock.
        fd = ::open((machine + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ::flock(fd, LOCK_EX | LOCK_NB);
        // The tests look for this pid in vpc's message. It is the test's own, so it names a live
        // process while the lock is held.
        std::string pid = std::to_string(::getpid()) + "\n";
        ssize_t w = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)w;
    }
    ~HeldLock() { ::close(fd); }
};

TEST_F(VpcMachines, AMachineInUseIsNotChangedByInitOrASecondDemo) {
    const std::string m = base + "/m";
    ASSERT_EQ(sh(vpc() + " init " + m), 0);
    std::string before = machine::read_host_file(m + "/machine.ini");
    {
        HeldLock running(m);
        std::string err;
        EXPECT_EQ(sh(vpc() + " init " + m + " --set machine.video=mono", &err), 1);
        EXPECT_NE(err.find("is in use by process " + std::to_string(::getpid())), std::string::npos) << err;
        EXPECT_EQ(machine::read_host_file(m + "/machine.ini"), before);
    }
    // The same command succeeds once the block above has released the lock, so the refusal came
    // from the lock and not from the setting.
    EXPECT_EQ(sh(vpc() + " init " + m + " --set machine.video=mono"), 0);

    // A second demo says so before it puts its programs over the running ones.
    const std::string demo = base + "/demo";
    sh("ORVALE_DEMO=" + demo + " " + vpc() + " demo");
    const std::string program = demo + "/drive_c/COMMAND.COM";
    ASSERT_TRUE(fs::exists(program));
    // A year back, so that a fresh copy of the program would show a clearly different time even
    // where the file system keeps coarse times.
    fs::last_write_time(program, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
    // Read back rather than computed, because the file system may have rounded the time that was
    // set.
    auto stamp = fs::last_write_time(program);
    HeldLock running(demo);
    std::string err;
    EXPECT_EQ(sh("ORVALE_DEMO=" + demo + " " + vpc() + " demo", &err), 1);
    EXPECT_NE(err.find("is in use by process " + std::to_string(::getpid())), std::string::npos) << err;
    EXPECT_EQ(fs::last_write_time(program), stamp);

    // The installation demo, which is made again at each start, is not while it runs.
    if (!fs::exists(harness::build_dir() + "/distribution/diskette/SETUP.EXE")) return;
    sh("ORVALE_DEMO=" + demo + " " + vpc() + " demo --install");
    // The installation demo has a directory of its own, the ORVALE_DEMO path with "-install"
    // added. The lock still held on the plain demo is therefore not the one under test, and a
    // second HeldLock follows.
    const std::string autoexec = demo + "-install/drive_c/AUTOEXEC.BAT";
    ASSERT_TRUE(fs::exists(autoexec));
    fs::last_write_time(autoexec, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
    auto made = fs::last_write_time(autoexec);
    HeldLock installing(demo + "-install");
    EXPECT_EQ(sh("ORVALE_DEMO=" + demo + " " + vpc() + " demo --install", &err), 1);
    EXPECT_NE(err.find("is in use by process " + std::to_string(::getpid())), std::string::npos) << err;
    // Had the second start cleared the machine before finding it in use, this file would be gone,
    // and last_write_time would then throw instead of failing a check.
    ASSERT_TRUE(fs::exists(autoexec));
    EXPECT_EQ(fs::last_write_time(autoexec), made);
}

}  // namespace
