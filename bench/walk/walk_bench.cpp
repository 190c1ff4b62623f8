// walk_bench: times a find-first/find-next walk of a generated tree through the DOS
// services against find(1) printing size, time and path of the same tree, in alternated
// pairs (bench/timer), and ends with "walk: ratio R (goal 0.9)", R the median of the
// per-pair ratios DOS walk / find (lower is better).
//
//   walk_bench [--files N] [--keep]          RUNS and WARMUP as for bench_time
//   walk_bench --drive DIR --name NAME       the tree DIR/BIG, made by bench/lib.sh
//
// The process attaches itself to a throw-away machine whose C: holds the tree, as a DOS
// program would (with --drive, DIR is C: and the walk is of C:\BIG). Each DOS walk starts
// with no cached listing, as a new program does. The CPU time of both is reported too,
// "NAME-cpu: ratio R (goal 1.5)".
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "interface/dos/dos.h"
#include "timer.h"
#include "virtual_pc/dos/internal.h"
#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/dos_attributes.h"
#include "virtual_pc/machine/process.h"

namespace fs = std::filesystem;

namespace {

struct Counts {
    long files = 0, dirs = 0;
    std::string out;  // the formatted lines, as a program would print them
};

// 20 directories of 20 subdirectories of files (420 directories): every fifth file has
// a long host name (shown mangled), every seventh is hidden, sizes vary.
void make_tree(const std::string& root, int files, int& dirs_made) {
    int per_dir = files / 400 > 0 ? files / 400 : 1;
    int made = 0;
    dirs_made = 0;
    for (int d = 0; d < 20 && made < files; ++d) {
        char dn[16];
        std::snprintf(dn, sizeof dn, "/D%02d", d);
        std::string top = root + dn;
        fs::create_directory(top);
        ++dirs_made;
        for (int s = 0; s < 20 && made < files; ++s) {
            char sn[16];
            std::snprintf(sn, sizeof sn, "/S%02d", s);
            std::string sub = top + sn;
            fs::create_directory(sub);
            ++dirs_made;
            int n = (d == 19 && s == 19) ? files - made : per_dir;
            for (int i = 0; i < n && made < files; ++i, ++made) {
                char fn[64];
                if (made % 5 == 0)
                    std::snprintf(fn, sizeof fn, "/a long file name %05d.text", made);
                else
                    std::snprintf(fn, sizeof fn, "/F%05d.TXT", made);
                std::string p = sub + fn;
                FILE* f = std::fopen(p.c_str(), "w");
                if (!f) {
                    std::perror(p.c_str());
                    std::exit(1);
                }
                std::fclose(f);
                if (truncate(p.c_str(), (made * 37) % 5000) != 0) std::perror("truncate");
                if (made % 7 == 0) machine::write_dos_attrib(p, 0x22);
            }
        }
    }
}

void walk(const std::string& dir, Counts& c) {
    dos::Search s;
    dos::DirEntry e;
    std::vector<std::string> subdirs;
    char line[160];
    for (int rc = dos::find_first(dir + "\\*.*", 0x16, s, e); rc == 0; rc = dos::find_next(s, e)) {
        int n = std::snprintf(line, sizeof line, "%lu %04X %04X %02X %s\\%s\n",
                              static_cast<unsigned long>(e.size), e.date, e.time, e.attr, dir.c_str(),
                              e.name.c_str());
        c.out.append(line, static_cast<size_t>(n));
        if (e.attr & dos::A_DIRECTORY) {
            if (e.name == "." || e.name == "..") continue;
            ++c.dirs;
            subdirs.push_back(dir + "\\" + e.name);
        } else {
            ++c.files;
        }
    }
    for (const std::string& d : subdirs) walk(d, c);
}

}  // namespace

int main(int argc, char** argv) {
    int files = 20000;
    bool keep = false;
    std::string given_drive, name = "walk";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--files" && i + 1 < argc)
            files = std::atoi(argv[++i]);
        else if (a == "--keep")
            keep = true;
        else if (a == "--drive" && i + 1 < argc)
            given_drive = argv[++i];
        else if (a == "--name" && i + 1 < argc)
            name = argv[++i];
        else {
            std::fprintf(stderr, "usage: walk_bench [--files N] [--keep] [--drive DIR] [--name NAME]\n");
            return 2;
        }
    }
    if (files < 1) {
        std::fprintf(stderr, "walk_bench: --files must be positive\n");
        return 2;
    }

    std::string base = fs::temp_directory_path().string() + "/walk-bench-XXXXXX";
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    std::string dir = buf.data();
    std::string drive = dir + "/drive_c";
    std::string start = "C:", tree = drive;
    int dirs_made = 0;
    if (given_drive.empty()) {
        fs::create_directory(drive);
        make_tree(drive, files, dirs_made);
    } else {
        // The tree as it is: its files and directories counted on the host.
        drive = given_drive;
        start = "C:\\BIG";
        tree = drive + "/BIG";
        files = 0;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(tree)) {
            if (e.is_directory())
                ++dirs_made;
            else
                ++files;
        }
    }
    std::ofstream(dir + "/machine.ini") << machine::default_ini_text({{'C', drive}});

    setenv("VPC_MACHINE", dir.c_str(), 1);
    setenv("VPC_PROGRAM", "C:\\WALK.EXE", 1);
    setenv("VPC_TAIL", "", 1);
    setenv("VPC_DOSENV", "", 1);
    std::string error;
    if (!machine::attach(error)) {
        std::fprintf(stderr, "walk_bench: %s\n", error.c_str());
        return 1;
    }

    // Each walk must see the whole tree.
    const bench::Work dos_walk{
        "DOS find first/next", [&]() {
            dos::detail::invalidate_all();
            Counts c;
            c.out.reserve(static_cast<size_t>(files) * 48);
            walk(start, c);
            if (c.files == files && c.dirs == dirs_made) return true;
            std::fprintf(stderr,
                         "walk_bench: the DOS walk saw %ld files and %ld directories, not %d and %d\n",
                         c.files, c.dirs, files, dirs_made);
            return false;
        }};

    std::string count_cmd = "find '" + tree + "' -printf '%s %T@ %p\\n' | wc -l";
    FILE* p = popen(count_cmd.c_str(), "r");
    long find_lines = 0;
    if (!p || std::fscanf(p, "%ld", &find_lines) != 1) find_lines = -1;
    if (p) pclose(p);
    if (find_lines != files + dirs_made + 1) {
        std::fprintf(stderr, "walk_bench: find printed %ld lines, not %d\n", find_lines,
                     files + dirs_made + 1);
        return 1;
    }
    const bench::Work find = bench::command("find -printf", {"find", tree, "-printf", "%s %T@ %p\n"});

    std::printf("%s: %d files in %d directories, %s\n", name.c_str(), files, dirs_made,
                given_drive.empty() ? "the root of a drive" : "C:\\BIG");
    bench::Comparison c;
    const bool ok = bench::compare(dos_walk, find, bench::settings_from_environment(), c);
    if (ok) bench::report(name, dos_walk, find, c, "0.9", "1.5");
    if (!keep) {
        // The machine's directory (with --drive the tree is not in it).
        std::error_code ec;
        fs::remove_all(dir, ec);
    } else {
        std::printf("walk: tree kept in %s\n", dir.c_str());
    }
    return ok ? 0 : 1;
}
