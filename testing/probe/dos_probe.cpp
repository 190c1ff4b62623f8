// PROBE.EXE: a test-only DOS program that shows what the DOS services give a program.
// It is never installed with the system.
//
//   PROBE WALK [PATH [MASK]]   walk a tree with find first / find next (mask in hex,
//                              default 16: directories and hidden files), printing
//                              every entry and entering every directory
//   PROBE HOSTILE              try paths that would leave a drive, printing each answer
//   PROBE CD PATH              change directory
//   PROBE TYPE PATH            print a file
//   PROBE MAKE PATH TEXT       create a file holding TEXT
//   PROBE EXEC PATH [ARG...]   run a program as a child and print its exit code
//   PROBE PWD                  print the current drive and directory
//   PROBE EXIT N               end with exit code N
//   PROBE CRASH                die of a signal, as a crashing program does
//
// Output goes to standard output, one line per item, each ending in CR LF.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"

namespace {

void out(const std::string& s) { dos::write_string(s + "\r\n"); }

std::string hex2(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02X", v & 0xFF);
    return b;
}

std::string entry_line(const std::string& dir, const dos::DirEntry& e) {
    char b[160];
    std::snprintf(b, sizeof b, "%s%s%s %s %lu %04d-%02d-%02d %02d:%02d:%02d", dir.c_str(),
                  dir.empty() || dir.back() == '\\' ? "" : "\\", e.name.c_str(), hex2(e.attr).c_str(),
                  static_cast<unsigned long>(e.size), 1980 + (e.date >> 9), (e.date >> 5) & 15, e.date & 31,
                  e.time >> 11, (e.time >> 5) & 63, (e.time & 31) * 2);
    return b;
}

void walk(const std::string& dir, uint8_t mask) {
    std::string pattern = dir + (dir.back() == '\\' ? "" : "\\") + "*.*";
    dos::Search s;
    dos::DirEntry e;
    int rc = dos::find_first(pattern, mask, s, e);
    if (rc != 0 && rc != dos::E_NO_MORE_FILES) {
        out("ERROR " + std::to_string(rc) + " " + pattern);
        return;
    }
    std::vector<std::string> subdirs;
    for (; rc == 0; rc = dos::find_next(s, e)) {
        out(entry_line(dir, e));
        if ((e.attr & dos::A_DIRECTORY) && e.name != "." && e.name != "..")
            subdirs.push_back(dir + (dir.back() == '\\' ? "" : "\\") + e.name);
    }
    for (const std::string& d : subdirs) walk(d, mask);
}

void hostile() {
    std::string deep = "C:\\";
    for (int i = 0; i < 40; ++i) deep += "..\\";
    std::string up = "";
    for (int i = 0; i < 200; ++i) up += "..\\";
    const std::vector<std::string> paths = {"..\\..\\..\\etc\\passwd",
                                            "C:\\..\\..\\etc\\passwd",
                                            deep + "etc",
                                            up,
                                            "\\..\\ETC",
                                            "C:/../../etc/passwd",
                                            "C:\\ESCAPE\\passwd",
                                            "C:\\ESCAPE",
                                            "C:\\ABSLINK",
                                            "C:\\A|B",
                                            "C:\\A<B>.TXT",
                                            "C:\\A\"B",
                                            "C:\\..\\",
                                            "C:..",
                                            "C:\\.\\..\\.."};
    for (const std::string& p : paths) {
        std::string t;
        int rc = dos::truename(p, t);
        out("TRUENAME " + p + " -> " + std::to_string(rc) + (rc ? "" : " " + t));
        int h = -1;
        rc = dos::open(p, dos::O_READ, h);
        out("OPEN " + p + " -> " + std::to_string(rc));
        if (rc == 0) dos::close(h);
        dos::Search s;
        dos::DirEntry e;
        rc = dos::find_first(p + "\\*.*", 0x16, s, e);
        out("FIND " + p + " -> " + std::to_string(rc));
        rc = dos::change_directory(p);
        out("CD " + p + " -> " + std::to_string(rc));
        dos::change_directory("C:\\");
    }
}

}  // namespace

int dos_main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (auto& a : args) a = crt::upper_case(a);
    if (args.empty()) {
        out("PROBE WALK|HOSTILE|CD|TYPE|MAKE|EXEC|PWD|EXIT|CRASH");
        return 1;
    }
    const std::string& cmd = args[0];
    if (cmd == "WALK") {
        std::string dir = args.size() > 1 ? args[1] : "C:\\";
        uint8_t mask =
            args.size() > 2 ? static_cast<uint8_t>(std::strtoul(args[2].c_str(), nullptr, 16)) : 0x16;
        std::string full;
        int rc = dos::truename(dir, full);
        if (rc) {
            out("ERROR " + std::to_string(rc) + " " + dir);
            return 1;
        }
        walk(full, mask);
        return 0;
    }
    if (cmd == "HOSTILE") {
        hostile();
        return 0;
    }
    if (cmd == "CD" && args.size() > 1) {
        int rc = dos::change_directory(args[1]);
        out("CD " + std::to_string(rc));
        return rc ? 1 : 0;
    }
    if (cmd == "PWD") {
        std::string d;
        int drive = dos::get_current_drive();
        dos::get_current_directory(0, d);
        out(std::string(1, static_cast<char>('A' + drive)) + ":\\" + d);
        return 0;
    }
    if (cmd == "TYPE" && args.size() > 1) {
        int h;
        int rc = dos::open(args[1], dos::O_READ, h);
        if (rc) {
            out("OPEN " + std::to_string(rc));
            return 1;
        }
        char buf[512];
        uint32_t n;
        while (dos::read(h, buf, sizeof buf, n) == 0 && n > 0) dos::write_string(std::string_view(buf, n));
        dos::close(h);
        return 0;
    }
    if (cmd == "MAKE" && args.size() > 2) {
        int h;
        int rc = dos::create(args[1], 0, h);
        if (rc) {
            out("CREATE " + std::to_string(rc));
            return 1;
        }
        uint32_t n;
        dos::write(h, args[2].data(), static_cast<uint32_t>(args[2].size()), n);
        dos::close(h);
        return 0;
    }
    if (cmd == "EXEC" && args.size() > 1) {
        std::string tail;
        for (size_t i = 2; i < args.size(); ++i) tail += " " + args[i];
        int code = -1;
        int rc = dos::exec(args[1], tail, code);
        out("EXEC " + std::to_string(rc) + " " + std::to_string(code));
        return 0;
    }
    if (cmd == "EXIT" && args.size() > 1) return std::atoi(args[1].c_str());
    if (cmd == "CRASH") std::abort();
    out("UNKNOWN " + cmd);
    return 1;
}
