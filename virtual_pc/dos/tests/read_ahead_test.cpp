// Reading ahead of a walk: the subdirectories of a directory that a search lists are
// read by helper threads before the program searches them. A walk still sees every
// entry once, with its own name and details, and every change made after the read
// ahead, by this program through DOS or by another on the host, shows in its searches;
// a host link put where a directory was is not followed.
#include <set>

#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

// Every entry of a depth-first walk below `dir` ("C:\T"): "PATH SIZE ATTR" for files,
// "PATH\" for directories, in walk order.
void walk(const std::string& dir, std::vector<std::string>& out) {
    dos::Search s;
    dos::DirEntry e;
    std::vector<std::string> below;
    for (int rc = dos::find_first(dir + "\\*.*", dos::A_DIRECTORY | dos::A_HIDDEN | dos::A_SYSTEM, s, e);
         rc == 0; rc = dos::find_next(s, e)) {
        if (e.name == "." || e.name == "..") continue;
        if (e.attr & dos::A_DIRECTORY) {
            out.push_back(dir + "\\" + e.name + "\\");
            below.push_back(dir + "\\" + e.name);
        } else {
            char b[24];
            std::snprintf(b, sizeof b, " %u %02X", e.size, e.attr);
            out.push_back(dir + "\\" + e.name + b);
        }
    }
    for (const std::string& d : below) walk(d, out);
}

// The subdirectories S00.. of C:\T, each with `files` files F0.TXT.. ("fN" in each).
void make_tree(harness::Machine& m, int dirs, int files) {
    for (int d = 0; d < dirs; ++d)
        for (int f = 0; f < files; ++f) {
            char path[40];
            std::snprintf(path, sizeof path, "C:\\T\\S%02d\\F%d.TXT", d, f);
            m.write_file(path, "f" + std::to_string(f));
        }
}

// The names of a search, without "." and "..".
std::vector<std::string> names(const std::string& pattern) {
    std::vector<std::string> out;
    dos::Search s;
    dos::DirEntry e;
    for (int rc = dos::find_first(pattern, dos::A_DIRECTORY, s, e); rc == 0; rc = dos::find_next(s, e))
        if (e.name != "." && e.name != "..") out.push_back(e.name);
    return out;
}

// A tree larger than what the helpers hold at once, long host names among its files:
// the walk lists every file once, with its size, and each DOS name opens its own file.
TEST_F(Dos, AWalkReadAheadSeesEveryEntryOnce) {
    int made = 0;
    for (int d = 0; d < 150; ++d)
        for (int f = 0; f < 6; ++f, ++made) {
            const std::string dir =
                m.drive_dir('C') + "/T/D" + std::to_string(d / 10) + "/Sub dir " + std::to_string(d);
            fs::create_directories(dir);
            const std::string name =
                f % 2 ? "F" + std::to_string(f) + ".TXT" : "a long name " + std::to_string(made);
            std::ofstream(dir + "/" + name) << name;
        }
    attach();
    std::vector<std::string> seen;
    walk("C:\\T", seen);
    std::set<std::string> files;
    int dirs = 0;
    for (const std::string& line : seen) {
        if (line.back() == '\\') {
            ++dirs;
            continue;
        }
        EXPECT_TRUE(files.insert(line).second) << line << " listed twice";
        // Each DOS name opens the file it stands for: its content is its host name.
        const std::string path = line.substr(0, line.find(' '));
        const size_t size = std::stoul(line.substr(line.find(' ') + 1));
        int h = -1;
        ASSERT_EQ(dos::open(path, dos::O_READ, h), 0) << path;
        std::string content(size, '\0');
        uint32_t done = 0;
        ASSERT_EQ(dos::read(h, content.data(), static_cast<uint32_t>(size), done), 0);
        dos::close(h);
        EXPECT_TRUE(content.rfind("F", 0) == 0 || content.rfind("a long name ", 0) == 0)
            << path << ": " << content;
    }
    EXPECT_EQ(files.size(), 900u);
    EXPECT_EQ(dirs, 165);
}

// Each directory is read ahead, then changed, then searched: the search shows the change.
// (A directory is taken in walk order: taking one drops those before it.)
TEST_F(Dos, ChangesAfterTheReadAheadAreSeen) {
    make_tree(m, 8, 3);
    attach();
    const std::string t = m.drive_dir('C') + "/T";
    EXPECT_EQ(names("C:\\T\\*.*").size(), 8u);  // asks for S00..S07 to be read ahead
    dos::detail::settle_read_ahead();

    // By another program, on the host: a file made, deleted, renamed; a file put in the
    // place of one of the same name.
    std::ofstream(t + "/S04/NEW.TXT") << "new";
    fs::remove(t + "/S05/F1.TXT");
    fs::rename(t + "/S06/F1.TXT", t + "/S06/MOVED.TXT");
    fs::remove(t + "/S07/F0.TXT");
    std::ofstream(t + "/S07/F0.TXT") << "longer now";
    // By this program, through DOS: made, deleted, renamed, written to.
    int h = -1;
    ASSERT_EQ(dos::create("C:\\T\\S00\\MADE.TXT", 0, h), 0);
    dos::close(h);
    ASSERT_EQ(dos::remove_file("C:\\T\\S01\\F2.TXT"), 0);
    ASSERT_EQ(dos::rename("C:\\T\\S02\\F0.TXT", "C:\\T\\S02\\ZED.TXT"), 0);
    ASSERT_EQ(dos::open("C:\\T\\S03\\F1.TXT", dos::O_READWRITE, h), 0);
    uint32_t done = 0, pos = 0;
    ASSERT_EQ(dos::seek(h, 0, dos::SEEK_FROM_END, pos), 0);
    ASSERT_EQ(dos::write(h, "+more", 5, done), 0);
    dos::close(h);

    EXPECT_EQ(names("C:\\T\\S00\\*.*"), (std::vector<std::string>{"F0.TXT", "F1.TXT", "F2.TXT", "MADE.TXT"}));
    EXPECT_EQ(names("C:\\T\\S01\\*.*"), (std::vector<std::string>{"F0.TXT", "F1.TXT"}));
    EXPECT_EQ(names("C:\\T\\S02\\*.*"), (std::vector<std::string>{"F1.TXT", "F2.TXT", "ZED.TXT"}));
    std::vector<std::string> seen;
    walk("C:\\T\\S03", seen);
    EXPECT_EQ(seen.at(1), "C:\\T\\S03\\F1.TXT 7 20");
    EXPECT_EQ(names("C:\\T\\S04\\*.*"), (std::vector<std::string>{"F0.TXT", "F1.TXT", "F2.TXT", "NEW.TXT"}));
    EXPECT_EQ(names("C:\\T\\S05\\*.*"), (std::vector<std::string>{"F0.TXT", "F2.TXT"}));
    EXPECT_EQ(names("C:\\T\\S06\\*.*"), (std::vector<std::string>{"F0.TXT", "F2.TXT", "MOVED.TXT"}));
    seen.clear();
    walk("C:\\T\\S07", seen);
    EXPECT_EQ(seen.at(0), "C:\\T\\S07\\F0.TXT 10 00");
}

// A directory read ahead, then replaced on the host by a link to another directory: the
// link is not listed and cannot be searched, and nothing read through it shows.
TEST_F(Dos, ALinkPutWhereADirectoryWasIsNotFollowed) {
    make_tree(m, 2, 2);
    m.write_file("C:\\ELSEWHRE\\SECRET.TXT", "no");
    attach();
    const std::string t = m.drive_dir('C') + "/T";
    EXPECT_EQ(names("C:\\T\\*.*"), (std::vector<std::string>{"S00", "S01"}));
    dos::detail::settle_read_ahead();
    fs::rename(t + "/S01", t + "/OLD");
    fs::create_directory_symlink(m.drive_dir('C') + "/ELSEWHRE", t + "/S01");
    EXPECT_EQ(names("C:\\T\\S01\\*.*"), std::vector<std::string>{});
    int error = 0;
    list("C:\\T\\S01\\*.*", dos::A_DIRECTORY, &error);
    EXPECT_EQ(error, dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(names("C:\\T\\*.*"), (std::vector<std::string>{"OLD", "S00"}));
    EXPECT_EQ(names("C:\\T\\OLD\\*.*"), (std::vector<std::string>{"F0.TXT", "F1.TXT"}));
}

// After a child program ran, what was read ahead before is not used: the child may have
// given a file a name, kept with it, without changing its directory.
TEST_F(Dos, NothingReadAheadOutlivesAChildProgram) {
    make_tree(m, 2, 1);
    const std::string file = m.drive_dir('C') + "/T/S01/a long host name.text";
    std::ofstream(file) << "long";
    attach();
    EXPECT_EQ(names("C:\\T\\*.*"), (std::vector<std::string>{"S00", "S01"}));
    dos::detail::settle_read_ahead();
    // What exec does when the child has ended; the child kept a name with the file.
    dos::detail::invalidate_all();
    dos::detail::forget_names();
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    const std::string kept = "ZZ0000~9.TEX " + std::to_string(st.st_ino);
    ASSERT_EQ(setxattr(file.c_str(), "user.DOSNAME", kept.data(), kept.size(), 0), 0);
    EXPECT_EQ(names("C:\\T\\S01\\*.*"), (std::vector<std::string>{"F0.TXT", "ZZ0000~9.TEX"}));
}

}  // namespace
}  // namespace dos_test
