// Program execution (exec.cpp): exit codes, crashes, refusals, host descriptors, programs
// written through DOS, batch files.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

class Exec : public Dos {
protected:
    void SetUp() override {
        m.install_program("PROBE.EXE", "C:\\BIN\\PROBE.EXE");
        m.make_dir("C:\\WORK");
        m.write_file("C:\\BIN\\TEXT.EXE", "not a program");
        ::chmod(host("C:\\BIN\\TEXT.EXE").c_str(), 0755);
        attach();
    }
};

TEST_F(Exec, ChildExitCodeAndCurrentDirectory) {
    int code = -1;
    ASSERT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " EXIT 7", code), 0);
    EXPECT_EQ(code, 7);
    ASSERT_EQ(dos::exec("c:\\bin\\probe.exe", " CD C:\\WORK", code), 0);
    EXPECT_EQ(code, 0);
    std::string d;
    ASSERT_EQ(dos::get_current_directory(3, d), 0);
    EXPECT_EQ(d, "WORK");  // the child's change stays
    ASSERT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " MAKE C:\\WORK\\OUT.TXT hello", code), 0);
    EXPECT_EQ(*m.read_file("C:\\WORK\\OUT.TXT"), "HELLO");
    EXPECT_EQ(list("C:\\WORK\\*.TXT", 0), std::vector<std::string>{"OUT.TXT 20"});  // seen at once
    dos::change_directory("C:\\");
}

TEST_F(Exec, CrashedChildMarksTheRun) {
    int code = -1;
    EXPECT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " CRASH", code), dos::E_GENERAL_FAILURE);
    EXPECT_EQ(machine::process().state->outcome, machine::Outcome::crashed);
    machine::process().state->outcome = machine::Outcome::none;
}

TEST_F(Exec, Refusals) {
    int code = -1;
    EXPECT_EQ(dos::exec("C:\\BIN\\TEXT.EXE", "", code), dos::E_BAD_FORMAT);
    EXPECT_EQ(dos::exec("C:\\BIN\\NONE.EXE", "", code), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::exec("C:\\NODIR\\NONE.EXE", "", code), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::exec("C:\\BIN", "", code), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " " + std::string(126, 'X'), code), dos::E_INVALID_FUNCTION);
    ASSERT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " EXIT " + std::string(116, '0') + "3", code), 0);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(dos::exec_replace("C:\\BIN\\TEXT.EXE", ""), dos::E_BAD_FORMAT);
}

TEST_F(Exec, NoHostDescriptorOutlivesItsService) {
    // Refusals after a host object was opened, opens and a create that find the handle
    // table full, a child's start: the process holds as many host descriptors after
    // them as before.
    auto open_fds = [] {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
        return n;
    };
    int h = -1, code = -1;
    ASSERT_EQ(dos::create("C:\\WORK\\RO.TXT", dos::A_READONLY, h), 0);
    ASSERT_EQ(dos::close(h), 0);
    const size_t before = open_fds();
    EXPECT_EQ(dos::open("C:\\WORK\\RO.TXT", dos::O_WRITE, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::create("C:\\WORK\\RO.TXT", 0, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::remove_file("C:\\WORK\\RO.TXT"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::exec("C:\\BIN\\TEXT.EXE", "", code), dos::E_BAD_FORMAT);
    std::vector<int> held;
    while (dos::open("C:\\BIN\\TEXT.EXE", dos::O_READ, h) == 0) held.push_back(h);
    EXPECT_EQ(dos::open("C:\\WORK\\RO.TXT", dos::O_READ, h), dos::E_TOO_MANY_FILES);
    EXPECT_EQ(dos::create("C:\\WORK\\NEW.TXT", 0, h), dos::E_TOO_MANY_FILES);
    for (int x : held) EXPECT_EQ(dos::close(x), 0);
    ASSERT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " EXIT 0", code), 0);
    EXPECT_EQ(open_fds(), before);
}

TEST_F(Exec, AProgramWrittenThroughDosCanBeRun) {
    // What an installer or an extractor writes: a new .EXE (or .COM) file is runnable,
    // other new files are not host executables.
    const std::string program = *m.read_file("C:\\BIN\\PROBE.EXE");
    for (const char* name : {"C:\\WORK\\COPY.EXE", "C:\\WORK\\COPY.COM", "C:\\WORK\\COPY.DAT"}) {
        SCOPED_TRACE(name);
        int handle = -1;
        ASSERT_EQ(dos::create(name, 0, handle), 0) << name;
        uint32_t done = 0;
        ASSERT_EQ(dos::write(handle, program.data(), static_cast<uint32_t>(program.size()), done), 0);
        dos::close(handle);
    }
    int code = -1;
    ASSERT_EQ(dos::exec("C:\\WORK\\COPY.EXE", " EXIT 5", code), 0);
    EXPECT_EQ(code, 5);
    ASSERT_EQ(dos::exec("C:\\WORK\\COPY.COM", " EXIT 6", code), 0);
    EXPECT_EQ(code, 6);
    struct stat st {};
    ASSERT_EQ(::stat(host("C:\\WORK\\COPY.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0u);
}

TEST_F(Exec, BatchFilesRunThroughComspec) {
    // COMSPEC is PROBE.EXE here: it is started with "/C path tail" and says so.
    m.install_program("PROBE.EXE", "C:\\COMMAND.COM");
    m.write_file("C:\\RUN.BAT", "@echo off\r\n");
    attach();
    int code = -1;
    ASSERT_EQ(dos::exec("C:\\RUN.BAT", " ONE", code), 0);
    EXPECT_EQ(code, 1);  // PROBE does not know "/C"
    EXPECT_EQ(screen_row(0), "UNKNOWN /C");
    dos::set_env("COMSPEC", "");
    EXPECT_EQ(dos::exec("C:\\RUN.BAT", "", code), dos::E_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace dos_test
