// The journal of written files (touched.h). Each note is a record ended by a NUL byte,
// since a host name may hold a line end: "W DEV INO PATH" or "S DEV INO".
#include "virtual_pc/machine/touched.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <sstream>
#include <utility>

#include "virtual_pc/machine/host_file.h"
#include "virtual_pc/machine/process.h"
#include "virtual_pc/machine/run_files.h"

namespace machine {
namespace {

int g_journal = -1;  // this process's descriptor of the journal
std::string g_journal_path;  // the journal it is open on

void append(int fd, char kind, bool with_path) {
    if (!attached()) return;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
    std::string record =
        std::string(1, kind) + " " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino);
    if (with_path) {
        char link[64], path[PATH_MAX];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        ssize_t n = ::readlink(link, path, sizeof path);
        if (n <= 0 || n == static_cast<ssize_t>(sizeof path) || path[0] != '/') return;
        record += " ";
        record.append(path, static_cast<size_t>(n));
    }
    record += '\0';
    const std::string journal = run_file(run_files::kTouched);
    if (g_journal >= 0 && g_journal_path != journal) {
        ::close(g_journal);
        g_journal = -1;
    }
    if (g_journal < 0) {
        g_journal = ::open(journal.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        g_journal_path = journal;
        if (g_journal < 0) return;
    }
    ssize_t w = ::write(g_journal, record.data(), record.size());
    (void)w;
}

}  // namespace

void note_written(int fd) { append(fd, 'W', true); }
void note_settled(int fd) { append(fd, 'S', false); }

void stamp_unclosed_files(const std::string& dir, int64_t when_ms) {
    const std::string journal = run_files::path(dir, run_files::kTouched);
    std::string text;
    if (!read_host_file(journal, text) || text.empty()) return;
    // The last note of each file decides: a path while it is written, none once settled.
    std::map<std::pair<uint64_t, uint64_t>, std::string> open_files;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\0', pos);
        if (end == std::string::npos) break;  // a note cut short by a kill
        std::istringstream fields(text.substr(pos, end - pos));
        pos = end + 1;
        char kind = 0;
        uint64_t dev = 0, ino = 0;
        if (!(fields >> kind >> dev >> ino)) continue;
        if (kind == 'S') {
            open_files.erase({dev, ino});
        } else if (kind == 'W') {
            fields.get();
            std::string path((std::istreambuf_iterator<char>(fields)), std::istreambuf_iterator<char>());
            if (!path.empty()) open_files[{dev, ino}] = path;
        }
    }
    struct timespec ts[2];
    ts[0].tv_sec = 0;
    ts[0].tv_nsec = UTIME_OMIT;
    ts[1].tv_sec = static_cast<time_t>(when_ms / 1000);
    ts[1].tv_nsec = static_cast<long>(when_ms % 1000) * 1000000L;
    for (const auto& [id, path] : open_files) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != id.first ||
            st.st_ino != id.second)
            continue;
        ::utimensat(AT_FDCWD, path.c_str(), ts, AT_SYMLINK_NOFOLLOW);
    }
    int fd = ::open(journal.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
}

}  // namespace machine
