// machine.ini: defaults, every setting, and one clear message for a bad file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/process.h"
#include "virtual_pc/machine/state.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    std::string path;
    TempDir() {
        char tmpl[] = "/tmp/orvale-config-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
    void write(const std::string& text) const { std::ofstream(path + "/machine.ini") << text; }
};

TEST(MachineConfig, DefaultsOfANewMachine) {
    TempDir dir;
    dir.write(machine::default_ini_text({{'C', "drive_c"}, {'A', "drive_a", machine::DriveKind::diskette}}));
    std::string error;
    auto c = machine::load_config(dir.path, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->lastdrive, 5);
    EXPECT_EQ(c->boot_drive, 2);
    EXPECT_EQ(c->dos_major, 5);
    EXPECT_EQ(c->dos_minor, 0);
    EXPECT_EQ(c->memory_kb, 640);
    EXPECT_EQ(c->load_segment, 0x1A2B);
    EXPECT_FALSE(c->mono);
    EXPECT_EQ(c->adapter, "vga");
    EXPECT_EQ(c->cmos_floppy, 0x40);
    EXPECT_EQ(c->printer, machine::PrinterKind::file);
    EXPECT_EQ(c->printer_target, "lpt1.out");
    EXPECT_EQ(c->clock, machine::ClockKind::host);
    EXPECT_FALSE(c->virtual_delays);
    EXPECT_TRUE(c->drives[2].configured);
    EXPECT_EQ(c->drives[2].kind, machine::DriveKind::hard);
    EXPECT_EQ(c->drives[2].host_path, dir.path + "/drive_c");
    EXPECT_EQ(c->drives[2].label, "ORVALE");
    EXPECT_TRUE(c->drives[0].configured);
    EXPECT_EQ(c->drives[0].kind, machine::DriveKind::diskette);
    EXPECT_FALSE(c->drives[1].configured);
    ASSERT_EQ(c->env.size(), 2u);
    EXPECT_EQ(c->env[0].first, "COMSPEC");
    EXPECT_EQ(c->env[0].second, "C:\\COMMAND.COM");
}

TEST(MachineConfig, EverySettingIsRead) {
    TempDir dir;
    dir.write(
        "[machine]\nlastdrive = G ; comment\nboot = A\ndos_version = 3.30\nmemory_kb = 512\n"
        "load_segment = 0ABC\nvideo = mono\nadapter = cga\ncmos_floppy = 24\nprinter = offline\n"
        "clock = fixed:1994-06-15 10:30:00\ndelays = virtual\n"
        "[env]\npath = C:\\DOS;C:\\ORVALDOS\n"
        "[drive A]\npath = /somewhere/a\nkind = diskette\nmedia = absent\nwrite_protect = yes\nlabel =\n"
        "total_clusters = 2847\nfree_clusters = 0\nsectors_per_cluster = 1\n"
        "[faults]\ndelete C:\\WORK\\LOCKED.TXT = access_denied\nany A:\\* = critical:2 x3 after:1\nany "
        "C:\\AUTOEXEC.* = kill after:4\n");
    std::string error;
    auto c = machine::load_config(dir.path, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->lastdrive, 7);
    EXPECT_EQ(c->boot_drive, 0);
    EXPECT_EQ(c->dos_major, 3);
    EXPECT_EQ(c->dos_minor, 30);
    EXPECT_EQ(c->memory_kb, 512);
    EXPECT_EQ(c->load_segment, 0x0ABC);
    EXPECT_TRUE(c->mono);
    EXPECT_EQ(c->adapter, "cga");
    EXPECT_EQ(c->cmos_floppy, 0x24);
    EXPECT_EQ(c->printer, machine::PrinterKind::offline);
    EXPECT_EQ(c->clock, machine::ClockKind::fixed);
    EXPECT_TRUE(c->virtual_delays);
    EXPECT_EQ(c->env[0].first, "PATH");
    const auto& a = c->drives[0];
    EXPECT_EQ(a.host_path, "/somewhere/a");
    EXPECT_EQ(a.media, machine::Media::absent);
    EXPECT_TRUE(a.write_protect);
    EXPECT_EQ(a.total_clusters.value_or(99), 2847u);
    EXPECT_EQ(a.free_clusters.value_or(99), 0u);
    ASSERT_EQ(c->faults.size(), 3u);
    EXPECT_EQ(c->faults[0].operation, "delete");
    EXPECT_EQ(c->faults[0].pattern, "C:\\WORK\\LOCKED.TXT");
    EXPECT_FALSE(c->faults[0].critical);
    EXPECT_EQ(c->faults[0].code, 5);
    EXPECT_EQ(c->faults[0].count, -1);
    EXPECT_TRUE(c->faults[1].critical);
    EXPECT_EQ(c->faults[1].code, 2);
    EXPECT_EQ(c->faults[1].count, 3);
    EXPECT_EQ(c->faults[1].skip, 1);
    EXPECT_FALSE(c->faults[1].kill);
    EXPECT_TRUE(c->faults[2].kill);
    EXPECT_EQ(c->faults[2].skip, 4);
}

TEST(MachineConfig, ABadFileNamesTheLineAndTheFault) {
    const std::string long_line =
        "[drive C]\npath = c\n[env]\nPATH = C:\\DOS\nLONG = " + std::string(192, 'x') + "\n";
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"[machine]\nvideo = purple\n", "machine.ini line 2: video must be colour or mono, not 'purple'"},
        {"[machine]\nlastdrive = E\n\ncolour = 3\n", "machine.ini line 4: unknown key 'colour' in [machine]"},
        {"[drive C]\npath = c\nkind = floppy\n",
         "machine.ini line 3: kind must be hard or diskette, not 'floppy'"},
        {"[drive C]\npath = c\n[nonsense]\nx = 1\n", "machine.ini line 4: unknown section [nonsense]"},
        {"[drive C]\npath = c\n[faults]\nerase C:\\X = access_denied\n",
         "machine.ini line 4: unknown fault operation 'erase'"},
        {"[drive C]\npath = c\n[faults]\ndelete C:\\X = critical:16\n",
         "machine.ini line 4: critical: needs an error code from 0 to 15, not 'critical:16'"},
        {"[drive C]\npath = c\nthis is not a setting\n",
         "machine.ini line 3: not a 'key = value' line or [section]"},
        // The library would cut a long line in two and read its tail as a setting.
        {long_line.c_str(), "machine.ini line 5: longer than 198 characters"},
        // Clocks outside DOS's years, and dates that do not exist.
        {"[drive C]\npath = c\n[machine]\nclock = fixed:1994-02-31 10:00:00\n",
         "machine.ini line 4: clock fixed: needs a date and time YYYY-MM-DD HH:MM:SS that exists, from 1980 "
         "to 2107, "
         "not '1994-02-31 10:00:00'"},
        {"[drive C]\npath = c\n[machine]\nclock = fixed:1979-12-31 23:59:59\n",
         "machine.ini line 4: clock fixed: needs a date and time YYYY-MM-DD HH:MM:SS that exists, from 1980 "
         "to 2107, "
         "not '1979-12-31 23:59:59'"},
        {"[drive C]\npath = c\n[machine]\nclock = fixed:2108-01-01 00:00:00\n",
         "machine.ini line 4: clock fixed: needs a date and time YYYY-MM-DD HH:MM:SS that exists, from 1980 "
         "to 2107, "
         "not '2108-01-01 00:00:00'"},
        {"[drive C]\npath = c\n[machine]\nclock = fixed:2001-02-29 00:00:00\n",
         "machine.ini line 4: clock fixed: needs a date and time YYYY-MM-DD HH:MM:SS that exists, from 1980 "
         "to 2107, "
         "not '2001-02-29 00:00:00'"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write(c.text);
        std::string error;
        EXPECT_FALSE(machine::load_config(dir.path, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(MachineConfig, ClocksWithinDosYearsAreTaken) {
    for (const char* clock : {"fixed:2000-02-29 12:00:00", "fixed:1980-01-01 00:00:00",
                              "fixed:2107-12-31 23:59:59", "host+86400", "host-86400"}) {
        TempDir dir;
        dir.write(std::string("[drive C]\npath = c\n[machine]\nclock = ") + clock + "\n");
        std::string error;
        EXPECT_TRUE(machine::load_config(dir.path, error)) << clock << ": " << error;
    }
    // An offset that takes the host's clock out of DOS's years.
    for (const char* clock : {"host+6307200000", "host-3153600000"}) {
        TempDir dir;
        dir.write(std::string("[drive C]\npath = c\n[machine]\nclock = ") + clock + "\n");
        std::string error;
        EXPECT_FALSE(machine::load_config(dir.path, error)) << clock;
        EXPECT_NE(error.find("outside DOS's years 1980-2107"), std::string::npos) << clock << ": " << error;
    }
}

// The INI library stops at a NUL byte; the file is refused whole, with its line, rather
// than read up to it (losing the [drive A] section after it).
TEST(MachineConfig, ANulByteRefusesTheWholeFile) {
    TempDir dir;
    dir.write(std::string("[drive C]\npath = c\n[machine]\nvideo = mono") + std::string(1, '\0') +
              "\n[drive A]\npath = a\nkind = diskette\n");
    std::string error;
    EXPECT_FALSE(machine::load_config(dir.path, error));
    EXPECT_EQ(error, "machine.ini line 4: a NUL byte (machine.ini is text)");
}

// A value is written only when machine.ini reads it back exactly as given.
TEST(MachineConfig, AValueThatWouldNotReadBackIsRefused) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        const char* why;  // nullptr: taken
    } cases[] = {
        {"env", "PATH", "C:\\DOS ;C:\\X", "a ';' after a blank begins a comment in machine.ini"},
        {"env", "PATH", "C:\\DOS;C:\\X", nullptr},
        {"env", "X", ";x", "a ';' after a blank begins a comment in machine.ini"},
        {"env", "A:B", "1", "a name in machine.ini cannot hold '=' or ':'"},
        {"env", "[X]", "1", "a name in machine.ini cannot begin with '[', ';' or '#'"},
        {"env", ";X", "1", "a name in machine.ini cannot begin with '[', ';' or '#'"},
        {"env", " X", "1", "machine.ini does not keep blanks around a name"},
        {"env", "X", "  lead", "machine.ini does not keep blanks at the start or end of a value"},
        {"env", "X", "trail ", "machine.ini does not keep blanks at the start or end of a value"},
        {"env", "X", "a=b:c", nullptr},
        {"drive D", "path", "/host/dir ;x", "a ';' after a blank begins a comment in machine.ini"},
        {"drive D", "path", "/host/dir;x", nullptr},
        {"faults", "delete C:\\A.TXT", "access_denied", nullptr},
        {"faults", "delete C:\\A=B.TXT", "access_denied", "a fault's pattern cannot hold '='"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "." + c.key + "=" + c.value);
        std::string text = machine::default_ini_text({{'C', "drive_c"}});
        const std::string before = text;
        std::string error;
        const bool taken = machine::set_ini_value(text, c.section, c.key, c.value, error);
        EXPECT_EQ(taken, c.why == nullptr) << error;
        if (!taken) {
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
            EXPECT_EQ(text, before);
            continue;
        }
        // What was written reads back as given.
        TempDir dir;
        dir.write(text);
        auto config = machine::load_config(dir.path, error);
        ASSERT_TRUE(config) << error;
        if (std::string(c.section) == "env") {
            bool found = false;
            for (const auto& [name, value] : config->env)
                found = found || (name == c.key && value == c.value);
            EXPECT_TRUE(found);
        } else if (std::string(c.section) == "drive D") {
            EXPECT_EQ(config->drives[3].host_path, c.value);
        }
    }
}

TEST(MachineConfig, NumbersAreReadInTheBaseTheirKeyHas) {
    struct Case {
        const char* key;
        const char* value;
        int number;  // -1: refused
    } cases[] = {
        {"load_segment", "1a2b", 0x1A2B}, {"load_segment", "FFFF", 0xFFFF}, {"load_segment", "10000", -1},
        {"load_segment", "12G4", -1},     {"load_segment", "0x12", -1},     {"cmos_floppy", "fF", 0xFF},
        {"cmos_floppy", "100", -1},       {"memory_kb", "0640", 640},       {"memory_kb", "6a", -1},
        {"memory_kb", "-64", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        TempDir dir;
        dir.write(std::string("[machine]\n") + c.key + " = " + c.value + "\n[drive C]\npath = c\n");
        std::string error;
        auto config = machine::load_config(dir.path, error);
        ASSERT_EQ(static_cast<bool>(config), c.number >= 0) << error;
        if (!config) continue;
        const std::string key = c.key;
        EXPECT_EQ(key == "load_segment"  ? config->load_segment
                  : key == "cmos_floppy" ? config->cmos_floppy
                                         : config->memory_kb,
                  c.number);
    }
}

TEST(MachineConfig, IndentedLinesAreSettingsOfTheirOwn) {
    TempDir dir;
    dir.write(
        "[machine]\n  video = mono\n\tadapter = mda\n[drive C]\n    path = c\n[env]\nPATH = C:\\DOS\n"
        "    TEMP = C:\\TMP\n");
    std::string error;
    auto c = machine::load_config(dir.path, error);
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->mono);
    EXPECT_EQ(c->adapter, "mda");
    EXPECT_EQ(c->env,
              (std::vector<std::pair<std::string, std::string>>{{"PATH", "C:\\DOS"}, {"TEMP", "C:\\TMP"}}));
}

TEST(MachineConfig, SetChangesOneValueAndRefusesUnknownKeys) {
    std::string text = machine::default_ini_text({{'C', "drive_c"}});
    std::string error;
    ASSERT_TRUE(machine::set_ini_value(text, "drive C", "free_clusters", "0", error)) << error;
    ASSERT_TRUE(machine::set_ini_value(text, "machine", "video", "mono", error)) << error;
    ASSERT_TRUE(machine::set_ini_value(text, "faults", "delete C:\\A.TXT", "access_denied", error)) << error;
    EXPECT_FALSE(machine::set_ini_value(text, "machine", "colours", "3", error));
    EXPECT_FALSE(machine::set_ini_value(text, "machine", "video", "purple", error));
    EXPECT_FALSE(machine::set_ini_value(text, "env", "LONG", std::string(192, 'x'), error));
    EXPECT_TRUE(machine::set_ini_value(text, "env", "LONG", std::string(191, 'x'), error)) << error;
    TempDir dir;
    dir.write(text);
    auto c = machine::load_config(dir.path, error);
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->mono);
    EXPECT_EQ(c->drives[2].free_clusters.value_or(99), 0u);
    ASSERT_EQ(c->faults.size(), 1u);
}

TEST(MachineState, ADamagedStateIsRebuiltNotRead) {
    TempDir dir;
    dir.write(machine::default_ini_text({{'C', "drive_c"}}));
    std::string error;
    auto c = machine::load_config(dir.path, error);
    ASSERT_TRUE(c);
    { std::ofstream(dir.path + "/state") << std::string(sizeof(machine::State), 'x'); }
    bool rebuilt = false;
    machine::State* s = machine::map_state(*c, error, &rebuilt);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(s->bda[0x49], 3);
    EXPECT_EQ(s->current_drive, 2);
    EXPECT_EQ(s->video[0], ' ');
    EXPECT_EQ(s->video[1], 0x07);
    EXPECT_STREQ(s->cwd[2], "\\");
}

TEST(MachineState, AStateWithAValidHeaderButImpossibleFieldsIsRebuilt) {
    TempDir dir;
    dir.write(machine::default_ini_text({{'C', "drive_c"}}));
    std::string error;
    auto c = machine::load_config(dir.path, error);
    ASSERT_TRUE(c);
    using Damage = void (*)(machine::State&);
    const Damage damages[] = {
        [](machine::State& s) { std::memset(s.cwd[2], 'A', sizeof s.cwd[2]); },  // never ended
        [](machine::State& s) { std::strcpy(s.cwd[0], "WORK"); },  // not from the root
        [](machine::State& s) { s.cwd[3][0] = '\0'; },
        [](machine::State& s) { s.bda[0x51] = 100; },  // cursor below the screen
        [](machine::State& s) { s.bda[0x49] = 0x13; },
        [](machine::State& s) { s.script_len = machine::kScriptMax + 1; },
        [](machine::State& s) { s.timed_count = 1000; },
        [](machine::State& s) { s.outcome = static_cast<machine::Outcome>(99); },
    };
    for (size_t i = 0; i < std::size(damages); ++i) {
        fs::remove(dir.path + "/state");
        machine::State* s = machine::map_state(*c, error);
        ASSERT_TRUE(s) << error;
        std::strcpy(s->cwd[2], "\\WORK");
        bool rebuilt = true;
        ASSERT_TRUE(machine::map_state(*c, error, &rebuilt));
        EXPECT_FALSE(rebuilt) << "an intact state is kept";
        damages[i](*s);
        s = machine::map_state(*c, error, &rebuilt);
        ASSERT_TRUE(s) << error;
        EXPECT_TRUE(rebuilt) << "damage " << i;
        EXPECT_STREQ(s->cwd[2], "\\") << "damage " << i;
        EXPECT_EQ(s->bda[0x51], 0);
    }
}

TEST(MachineState, AStateFileThatIsALinkIsNeverFollowed) {
    TempDir dir;
    dir.write(machine::default_ini_text({{'C', "drive_c"}}));
    std::string error;
    auto c = machine::load_config(dir.path, error);
    ASSERT_TRUE(c);
    const std::string victim = dir.path + "/victim.txt";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, dir.path + "/state");
    EXPECT_EQ(machine::map_state(*c, error), nullptr);
    EXPECT_NE(error.find(dir.path + "/state: is a symbolic link"), std::string::npos) << error;
    EXPECT_EQ(fs::file_size(victim), 8u);
    // A dangling link is not followed to create its target either.
    fs::remove(dir.path + "/state");
    fs::create_symlink(dir.path + "/created", dir.path + "/state");
    EXPECT_EQ(machine::map_state(*c, error), nullptr);
    EXPECT_FALSE(fs::exists(dir.path + "/created"));
}

TEST(MachineProcess, TheBootEnvironmentGetsCOMSPECOfTheBootDriveUnlessTheFileSaysOtherwise) {
    struct Case {
        const char* env_lines;
        std::vector<std::string> env;
    } cases[] = {
        {"PATH = A:\\DOS\n", {"PATH=A:\\DOS", "COMSPEC=A:\\COMMAND.COM"}},
        {"COMSPEC = C:\\SHELL.COM\n", {"COMSPEC=C:\\SHELL.COM"}},
        {"COMSPEC =\nPATH =\nTEMP = A:\\\n", {"TEMP=A:\\"}},  // empty values: no entry
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write(std::string("[machine]\nboot = A\n[drive A]\npath = a\nkind = diskette\n[env]\n") +
                  c.env_lines);
        std::string error;
        ASSERT_TRUE(machine::attach_tool(dir.path, error)) << error;
        EXPECT_EQ(machine::process().env, c.env) << c.env_lines;
    }
}

}  // namespace
