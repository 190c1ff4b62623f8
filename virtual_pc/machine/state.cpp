// Mapping and power-on of the shared state file.
#include "virtual_pc/machine/state.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace machine {
namespace {

State* g_state = nullptr;

// A current directory as the DOS services keep it: "\" or "\NAME\NAME", printable,
// ended within its field.
bool valid_directory(const char (&dir)[kMaxDirLen + 1]) {
    size_t n = strnlen(dir, sizeof dir);
    if (n == 0 || n == sizeof dir || dir[0] != '\\') return false;
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(dir[i]) <= 0x20 || static_cast<unsigned char>(dir[i]) >= 0x7F)
            return false;
    return true;
}

// The header says which layout the file has; the fields that index, count or name
// something must hold values this platform could have written, or the file is damaged.
bool valid(const State& s) {
    if (std::memcmp(s.magic, kStateMagic, sizeof kStateMagic) != 0 || s.version != kStateVersion ||
        s.size != sizeof(State) || s.current_drive >= 26)
        return false;
    for (const auto& dir : s.cwd)
        if (!valid_directory(dir)) return false;
    if (s.bda[bda::kVideoMode] != bda::kModeColour && s.bda[bda::kVideoMode] != bda::kModeMono) return false;
    if (s.bda[bda::kCursorColumn] >= 80 || s.bda[bda::kCursorRow] >= 25) return false;
    if (static_cast<uint8_t>(s.outcome) > static_cast<uint8_t>(Outcome::crashed)) return false;
    if (static_cast<uint8_t>(s.mode) > static_cast<uint8_t>(Mode::interactive)) return false;
    if (s.script_len > static_cast<uint32_t>(kScriptMax) || s.script_pos > s.script_len) return false;
    if (s.timed_count > static_cast<uint32_t>(kTimedMax)) return false;
    return true;
}

// Makes the file the size of a state, every byte written (zero), so that its blocks are
// the file's. False with errno set when the file system has no room.
bool write_zeros(int fd) {
    if (::ftruncate(fd, 0) != 0) return false;
    static const char kZeros[4096] = {};
    size_t done = 0;
    while (done < sizeof(State)) {
        const size_t n = std::min(sizeof kZeros, sizeof(State) - done);
        const ssize_t w = ::pwrite(fd, kZeros, n, static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

void power_on(State& s, const Config& config) {
    State* fresh = new (&s) State{};
    std::memcpy(fresh->magic, kStateMagic, sizeof kStateMagic);
    fresh->version = kStateVersion;
    fresh->size = sizeof(State);
    uint8_t* area = fresh->bda;
    // Keyboard buffer: 16 words from 1Eh to 3Dh, head and tail as offsets from 0040:0000.
    area[bda::kKeyHead] = bda::kKeyBuffer;
    area[bda::kKeyTail] = bda::kKeyBuffer;
    area[bda::kKeyBufferStart] = bda::kKeyBuffer;
    area[bda::kKeyBufferEnd] = bda::kKeyBufferLimit;
    area[bda::kScreenColumns] = 80;
    area[bda::kScreenRowsLess1] = 24;
    bda::set_display(area, config.mono);
    bda::set_word(area, bda::kMemoryKb, static_cast<uint16_t>(config.memory_kb));
    for (int i = 0; i < 2000; ++i) {
        fresh->video[i * 2] = ' ';
        fresh->video[i * 2 + 1] = 0x07;
    }
    fresh->current_drive = static_cast<uint8_t>(config.boot_drive);
    for (auto& dir : fresh->cwd) std::strcpy(dir, "\\");
    fresh->break_flag = 1;
}

State* map_state(const Config& config, std::string& error, bool* rebuilt) {
    std::string path = config.dir + "/state";
    // Never through a symbolic link: sizing and writing the state would change
    // whatever file the link names.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + (errno == ELOOP ? std::string(": is a symbolic link, which is not followed")
                                       : ": cannot be opened: " + std::string(std::strerror(errno)));
        return nullptr;
    }
    struct stat st {};
    bool rebuild = false;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + ": is not a regular file";
        ::close(fd);
        return nullptr;
    }
    // Every block of the file is taken before it is mapped: a page the file system
    // cannot give (a full disk) would end the process with SIGBUS at its first write.
    if (st.st_size != static_cast<off_t>(sizeof(State))) {
        rebuild = true;
        if (!write_zeros(fd)) {
            error = path + ": cannot be made (" + std::strerror(errno) + ")";
            ::close(fd);
            return nullptr;
        }
    } else if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, sizeof(State)) != 0 && errno != EOPNOTSUPP &&
               errno != ENOSYS) {
        error = path + ": cannot be used (" + std::strerror(errno) + ")";
        ::close(fd);
        return nullptr;
    }
    void* p = mmap(nullptr, sizeof(State), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) {
        error = path + ": cannot be mapped: " + std::strerror(errno);
        return nullptr;
    }
    State* s = static_cast<State*>(p);
    if (rebuild || !valid(*s)) {
        // Missing, from another version of the platform, or damaged: never read blindly,
        // start the machine as if it had just been switched on.
        power_on(*s, config);
        rebuild = true;
    }
    if (rebuilt) *rebuilt = rebuild;
    g_state = s;
    return s;
}

State* current_state() { return g_state; }

}  // namespace machine
