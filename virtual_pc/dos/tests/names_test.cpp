// 8.3 names, mangling, the DOS wildcard rule and fault patterns.
#include <gtest/gtest.h>

#include <set>

#include "virtual_pc/dos/internal.h"

using namespace dos::detail;
using dos::wildcard_match;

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
        {"*.*", "README.TXT", true},
        {"*.*", "README", true},
        {"*", "README", true},
        {"*", "README.TXT", false},
        {"R?ADME.*", "README.TXT", true},
        {"README.??", "README.TX", true},
        {"README.??", "README.TXT", false},
        {"*.T?", "A.T", true},
        {"?????", "ABC", true},
        {"????", "ABCDE", false},
        {"A*.BAK", "ABC.BAK", true},
        {"A*.BAK", "BAC.BAK", false},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"A*", ".", false},
        {"README.TXT", "README.TXT", true},
        {"readme.txt", "README.TXT", true},
        {"AB*CD", "ABXYZ", true},  // "*" ends the field
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST(Names, HostNamesBecomeStableDosNames) {
    // Sorted host listing: valid 8.3 names keep their upper-case form, the first of a
    // case-blind pair wins; device names and everything else get two characters, four
    // hex digits of a hash of the host name and ~1.
    std::vector<std::string> hosts = {".hidden",          "README.TXT", "a b.c",
                                      "con.txt",          "index.html", "longfile2.txt",
                                      "longfilename.txt", "readme.txt", "x.y.z"};
    std::vector<std::string> want = {"HIB6C2~1",     "README.TXT",   "AB5299~1.C",
                                     "CO6A8E~1.TXT", "INBAC1~1.HTM", "LOF1C7~1.TXT",
                                     "LO5716~1.TXT", "RE5D2C~1.TXT", "XYA4C9~1.Z"};
    EXPECT_EQ(assign_dos_names(hosts), want);
    EXPECT_EQ(assign_dos_names(hosts), assign_dos_names(hosts));
}

TEST(Names, AMangledNameNeverChangesWithItsNeighbours) {
    // Whatever is made or deleted beside it, a host name keeps its DOS name: deleting
    // files one by one (as FILESCAN /D and TREEDEL do) never renumbers the rest.
    std::vector<std::string> hosts = {"quarterly report 1.txt", "quarterly report 2.txt",
                                      "quarterly report 3.txt", "quarterly report 4.txt",
                                      "quarterly_summary.txt",  "quarterlyreport.txt"};
    std::vector<std::string> all = assign_dos_names(hosts);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), hosts.size());
    for (size_t mask = 0; mask < (1u << hosts.size()); ++mask) {
        std::vector<std::string> some, want;
        for (size_t i = 0; i < hosts.size(); ++i)
            if (mask & (1u << i)) {
                some.push_back(hosts[i]);
                want.push_back(all[i]);
            }
        EXPECT_EQ(assign_dos_names(some), want) << "subset " << mask;
    }
}

TEST(Names, HostNamesThatHashAlikeAreTiedInHostOrder) {
    // Ten names with the same first two characters, extension and hash: host order
    // decides, and the tenth number takes a hash digit's place.
    std::vector<std::string> hosts = {
        "report114405.txt", "report118582.txt", "report134767.txt", "report27216.txt", "report44270.txt",
        "report50251.txt",  "report51655.txt",  "report85592.txt",  "report87701.txt", "report94508.txt"};
    std::vector<std::string> want = {"REA636~1.TXT", "REA636~2.TXT", "REA636~3.TXT", "REA636~4.TXT",
                                     "REA636~5.TXT", "REA636~6.TXT", "REA636~7.TXT", "REA636~8.TXT",
                                     "REA636~9.TXT", "REA63~10.TXT"};
    EXPECT_EQ(assign_dos_names(hosts), want);
}

TEST(Names, MangledNameNeverTakesAnExistingOne) {
    // A host file already called LO5716~1.TXT keeps it; the long name gets the next.
    std::vector<std::string> hosts = {"LO5716~1.TXT", "longfilename.txt"};
    std::vector<std::string> want = {"LO5716~1.TXT", "LO5716~2.TXT"};
    EXPECT_EQ(assign_dos_names(hosts), want);
}

TEST(Names, NamesKeptWithTheFilesComeFirst) {
    // Upper-case 8.3 names are always their own; then the names kept with the files
    // (those given to the very file before those a copy took along); then other valid
    // 8.3 names upper-cased; then new names. A kept name that is no mangled name counts
    // for nothing.
    struct Slot {
        const char* host;
        const char* kept;
        bool here;
        const char* want;
        bool given;
    };
    const Slot slots[] = {
        {"KE8F8B~1.TXT", "", false, "KE8F8B~1.TXT", false},
        {"a copy.txt", "KE8F8B~2.TXT", false, "AC4EC1~1.TXT", true},
        {"keep file 3397.txt", "KE8F8B~2.TXT", true, "KE8F8B~2.TXT", false},
        {"keep file 4205.txt", "KE8F8B~1.TXT", true, "KE8F8B~3.TXT", true},
        {"keep file 823.txt", "", false, "KE8F8B~4.TXT", true},
        {"my notes.txt", "NOTES.TXT", true, "MY7B82~1.TXT", true},
        {"report.txt", "RE5D2C~1.TXT", true, "RE5D2C~1.TXT", false},
        {"zz.txt", "", false, "ZZ.TXT", false},
    };
    std::vector<NameSlot> in;
    for (const Slot& s : slots) in.push_back(NameSlot{s.host, s.kept, s.here, "", false});
    assign_dos_names(in);
    for (size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(in[i].dos, slots[i].want) << slots[i].host;
        EXPECT_EQ(in[i].given, slots[i].given) << slots[i].host;
    }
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
        SCOPED_TRACE(::testing::Message() << "n " << n);
        EXPECT_TRUE(host_name_is_83(n)) << n;
        if (!host_name_is_83(n)) break;
        EXPECT_EQ(n.substr(0, 2), "LO");
    }
    // Most keep the ~1 they have alone; only names that hash alike are numbered on.
    size_t alone = 0;
    for (size_t i = 0; i < hosts.size(); ++i) alone += names[i] == assign_dos_names({hosts[i]})[0];
    EXPECT_GT(alone, hosts.size() * 3 / 4);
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
        {"A:\\*", "A:\\DIR\\FILE.TXT", true},  // "*" crosses backslashes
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
