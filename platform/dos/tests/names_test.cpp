// 8.3 names, mangling, the DOS wildcard rule and fault patterns.
#include <gtest/gtest.h>

#include <set>

#include "platform/dos/internal.h"

using namespace dos::detail;

TEST(Names, CutTo83) {
    struct Case {
        const char* in;
        bool wild;
        bool ok;
        const char* out;
    };
    const Case cases[] = {
        {"readme.txt", false, true, "README.TXT"},
        {"longfilename.text", false, true, "LONGFILE.TEX"},
        {"FILE.", false, true, "FILE"},
        {"a$b~1.x", false, true, "A$B~1.X"},
        {"a.b.c", false, false, ""},
        {".txt", false, false, ""},
        {"a b", false, false, ""},
        {"a|b", false, false, ""},
        {"a\x01", false, false, ""},
        {"caf\xc3\xa9", false, false, ""},
        {"*.*", false, false, ""},
        {"*.*", true, true, "*.*"},
        {"lo?g*.t*", true, true, "LO?G*.T*"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(cut_83(c.in, c.wild, out), c.ok) << c.in;
        if (c.ok) {
            EXPECT_EQ(out, c.out) << c.in;
        }
    }
}

TEST(Names, WildcardRuleOfDos) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.*", "README.TXT", true},   {"*.*", "README", true},     {"*", "README", true},
        {"*", "README.TXT", false},    {"R?ADME.*", "README.TXT", true},
        {"README.??", "README.TX", true}, {"README.??", "README.TXT", false},
        {"*.T?", "A.T", true},         {"?????", "ABC", true},      {"????", "ABCDE", false},
        {"A*.BAK", "ABC.BAK", true},   {"A*.BAK", "BAC.BAK", false}, {"*.*", ".", true},
        {"*.*", "..", true},           {"A*", ".", false},          {"README.TXT", "README.TXT", true},
        {"readme.txt", "README.TXT", true}, {"AB*CD", "ABXYZ", true},  // "*" ends the field
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST(Names, HostNamesBecomeStableDosNames) {
    // Sorted host listing: valid 8.3 names keep their upper-case form, the first of a
    // case-blind pair wins, device names and everything else are mangled in order.
    std::vector<std::string> hosts = {".hidden",  "README.TXT",    "a b.c",           "con.txt",
                                      "index.html", "longfile2.txt", "longfilename.txt", "readme.txt",
                                      "x.y.z"};
    std::vector<std::string> want = {"HIDDEN~1",     "README.TXT",   "AB~1.C",       "CON~1.TXT",
                                     "INDEX~1.HTM",  "LONGFI~1.TXT", "LONGFI~2.TXT", "README~1.TXT",
                                     "XY~1.Z"};
    EXPECT_EQ(assign_dos_names(hosts), want);
    EXPECT_EQ(assign_dos_names(hosts), assign_dos_names(hosts));
}

TEST(Names, MangledNameNeverTakesAnExistingOne) {
    // A host file already called LONGFI~1.TXT keeps it; the long name gets the next.
    std::vector<std::string> hosts = {"LONGFI~1.TXT", "longfilename.txt"};
    std::vector<std::string> want = {"LONGFI~1.TXT", "LONGFI~2.TXT"};
    EXPECT_EQ(assign_dos_names(hosts), want);
}

TEST(Names, ManySimilarLongNamesStayUniqueAndValid) {
    std::vector<std::string> hosts;
    for (int i = 0; i < 20000; ++i) {
        char b[40];
        std::snprintf(b, sizeof b, "longfilename_%05d.txt", i);
        hosts.push_back(b);
    }
    std::vector<std::string> names = assign_dos_names(hosts);
    std::set<std::string> seen(names.begin(), names.end());
    EXPECT_EQ(seen.size(), hosts.size());
    for (const std::string& n : names) {
        EXPECT_TRUE(host_name_is_83(n)) << n;
        if (!host_name_is_83(n)) break;
    }
    EXPECT_EQ(names[0], "LONGFI~1.TXT");
    EXPECT_EQ(names[9], "LONGF~10.TXT");
    EXPECT_EQ(names[19999], "LO~20000.TXT");
}

TEST(Names, Devices) {
    EXPECT_EQ(device_of("CON"), Device::con);
    EXPECT_EQ(device_of("nul.txt"), Device::nul);
    EXPECT_EQ(device_of("LPT2"), Device::prn);
    EXPECT_EQ(device_of("PRN.DAT"), Device::prn);
    EXPECT_EQ(device_of("AUX"), Device::aux);
    EXPECT_EQ(device_of("CONFIG.SYS"), Device::none);
    EXPECT_EQ(device_of("LPT4"), Device::none);
}

TEST(Names, FaultPatterns) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    const Case cases[] = {
        {"A:\\*", "A:\\", true},
        {"A:\\*", "A:\\DIR\\FILE.TXT", true},      // "*" crosses backslashes
        {"C:\\WORK\\LOCKED.TXT", "c:\\work\\locked.txt", true},
        {"C:\\WORK\\LOCKED.TXT", "C:\\WORK\\LOCKED.TX", false},
        {"C:\\?ORK\\*.BAK", "C:\\WORK\\OLD.BAK", true},
        {"C:\\?ORK\\*.BAK", "C:\\WORK\\OLD.BAT", false},
        {"*\\X", "C:\\A\\B\\X", true},
        {"*", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fault_pattern_match(c.pattern, c.text), c.match) << c.pattern << " ~ " << c.text;
}
