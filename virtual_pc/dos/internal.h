// Internals shared by the DOS service files. Nothing here is part of the interface that
// programs use; interface/dos/dos.h is.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interface/dos/dos.h"
#include "interface/dos/vocabulary.h"
#include "interface/text/text.h"
#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/process.h"
#include "virtual_pc/machine/state.h"

namespace dos::detail {

// --- Limits (the path's and the tail's: vocabulary.h) -------------------------------
inline constexpr size_t kMaxCurrentDir = 64;  // a current directory after "X:\"
inline constexpr int kMaxHandles = 20;  // handles of one process
inline constexpr int kStandardHandles = 5;  // 0 input .. 4 printer

// --- Service entry ------------------------------------------------------------------
// Put at the top of every public service: counts the call, types the keys that are due
// at this call and notices a pending Ctrl-Break (as BREAK ON does). Inside the
// critical-error or Ctrl-Break handler only the counting and the keys happen.
// It also applies a read-only bit cleared by the call before (see set_attributes),
// unless the service is one that may take that clear as its own (`keeps_cleared`).
struct ServiceEntry {
    explicit ServiceEntry(bool check_break = true, bool keeps_cleared = false);
};
// True while the program's critical-error or Ctrl-Break handler runs.
bool in_handler();
struct HandlerGuard {
    HandlerGuard();
    ~HandlerGuard();
    HandlerGuard(const HandlerGuard&) = delete;
    HandlerGuard& operator=(const HandlerGuard&) = delete;
    bool previous;
};

machine::Process& proc();
machine::State& state();
const machine::Config& config();
bool drive_exists(int drive);

// --- Paths (paths.cpp) --------------------------------------------------------------
// A fully qualified DOS path: drive and upper-case 8.3 names from the root down. An
// empty `parts` is the root.
struct DosPath {
    int drive = 0;
    std::vector<std::string> parts;
    std::string text() const;  // "C:\WORK\FILE.TXT", "C:\" for the root
    bool is_root() const { return parts.empty(); }
    DosPath parent() const;  // the root's parent is the root
    const std::string& leaf() const { return parts.back(); }
};

// Cuts one name to DOS's 8.3 form and upper-cases it. Returns false when the name holds
// a character DOS refuses, has no name part, or more than one dot. Wildcards are kept
// only when `wildcards` is true ("*" stays "*", the expansion is done by matching).
bool cut_83(std::string_view name, bool wildcards, std::string& out);
// Makes a DOS path fully qualified against the drive's current directory. Wildcards are
// allowed in the last name only when `wildcards` is true. E_PATH_NOT_FOUND for a drive
// without a [drive X] section (as DOS's path services answer), a bad name, ".." above
// the root or a result longer than 79 characters.
int qualify(std::string_view path, bool wildcards, DosPath& out);
// The current directory of a drive as names ("\WORK\SUB" -> {"WORK","SUB"}).
std::vector<std::string> current_parts(int drive);

// --- Names (names.cpp) --------------------------------------------------------------
bool valid_dos_char(unsigned char c);
// A host name that is a valid 8.3 name as it stands (any case).
bool host_name_is_83(std::string_view host);
// Names compare and are stored upper-cased, ASCII letters only.
inline std::string upper(std::string_view s) { return machine::ascii_upper(s); }
// The 11-character form of names and DOS's wildcard rule: vocabulary.h.
// CON, NUL, PRN, AUX, LPT1-LPT3 with any extension.
enum class Device { none, con, nul, prn, aux };
Device device_of(std::string_view dos_name);
// One host name of a directory on its way to a DOS name (assign_dos_names).
struct NameSlot {
    std::string host;  // the host name
    std::string kept;  // the DOS name kept with the file (user.DOSNAME), or empty
    bool kept_here = false;  // `kept` was given to this very file, not to one it was copied from
    std::string dos;  // out: its DOS name
    bool given = false;  // out: a new name, to be kept with the file from now on
};
// Gives DOS names to a directory's host names, `slots` sorted by host name. Upper-case
// valid 8.3 names are their own DOS names. Then, while still free, a name kept with the
// file (one given to this very file first), then the upper-case form of any other valid
// 8.3 name; the rest get new names such as LO4F2A~1.TXT (two characters, a hash of the
// host name, the first free ~N), in host order.
void assign_dos_names(std::vector<NameSlot>& slots);
// The same for bare host names, none with a kept name: the DOS names, parallel.
std::vector<std::string> assign_dos_names(const std::vector<std::string>& hosts);
// Whether a host name may show as anything but itself, so that the name kept with it is
// read: every name but an upper-case valid 8.3 one that names no device.
bool name_may_be_kept(std::string_view host);
// A name that can have been kept with a file: an upper-case 8.3 name with a "~" in its
// name part, naming no device.
bool kept_name_valid(std::string_view name);
// "*" and "?" pattern against a text, case-blind; "*" crosses backslashes. Used for
// injected faults.
bool fault_pattern_match(std::string_view pattern, std::string_view text);

// --- Host access (hostfs.cpp) -------------------------------------------------------
// Attributes, size and date of a host object as DOS sees them.
struct HostInfo {
    uint8_t attr = 0;
    uint32_t size = 0;
    uint16_t time = 0, date = 0;
    bool dir = false;
};

// One entry of a host directory as DOS sees it.
struct HostEntry {
    std::string host;  // host name
    std::string dos;  // DOS name
    bool dir = false;
    ino_t ino = 0;  // the host file's inode as listed
    // The DOS name meant another host file earlier in this process (the host moved,
    // made or deleted files beside it): a service by this name answers "not found".
    bool stale = false;
    // What searches learnt of it (learn_entries): valid while `learnt` is the count of
    // DOS changes at the time.
    mutable HostInfo info;
    mutable bool info_ok = false;
    mutable uint64_t learnt = 0;
};
// A resolved DOS path: host path relative to the drive's host directory ("" for the
// root, "work/Sub/file.txt") and what it is.
struct Resolved {
    int drive = 0;
    std::string rel;  // the object itself (when it exists)
    std::string parent_rel;  // the directory holding the last name
    time_t parent_mtime = 0;  // its modification time, as its listing was checked
    bool exists = false;
    bool dir = false;
    std::string host_leaf;  // host name of the last part (when it exists)
    // The inode its name was given to, when the DOS name is not the host name itself:
    // open_located checks that the object opened is still that one.
    ino_t named_ino = 0;
};
// A host file descriptor that closes itself (-1 when there is none). Closing keeps
// errno, so the error of a failed call can be read after the owner went.
class HostFd {
public:
    HostFd() = default;
    explicit HostFd(int fd) : fd_(fd) {}
    HostFd(HostFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    HostFd& operator=(HostFd&& other) noexcept {
        if (this != &other) reset(std::exchange(other.fd_, -1));
        return *this;
    }
    HostFd(const HostFd&) = delete;
    HostFd& operator=(const HostFd&) = delete;
    ~HostFd() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            const int saved = errno;
            ::close(fd_);
            errno = saved;
        }
        fd_ = fd;
    }
    // Gives the descriptor to another owner (fdopendir, say).
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// Opens a host path relative to the drive's host directory, never leaving it and never
// following a symbolic link (one on the way or at the end fails with ELOOP). Returns the fd or -1 with errno
// set.
int open_beneath(int drive, const std::string& rel, int flags, mode_t mode = 0);
// The same beneath `root`, the fd of a drive's host directory (drive_root_fd); any
// thread may call it.
int open_beneath_root(int root, const std::string& rel, int flags, mode_t mode = 0);
// The fd of a drive's host directory, opened at the first use; -1 for no drive.
int drive_root_fd(int drive);
// One host directory's regular files and directories as getdents lists them (symbolic
// links, sockets, pipes and devices left out), in the host's order; and, when read
// ahead, what was read of each entry (`infos`, `info_ok`) and the text kept with each for
// its DOS name (`kept`, empty for a name that always shows as itself).
struct RawListing {
    std::vector<std::string> hosts;
    std::vector<bool> dirs;
    std::vector<ino_t> inos;
    std::vector<HostInfo> infos;
    std::vector<char> info_ok;
    std::vector<std::string> kept;
};
// Lists a directory from an fd open for reading; any thread may call it.
bool read_raw_listing(int fd, RawListing& out);
// The count of changes through DOS (files_changed): what was read of an entry at one
// count holds while the count stays the same.
uint64_t change_count();
// Host path of an fd for the path-taking calls (chmod, xattr): "/proc/self/fd/N".
std::string fd_path(int fd);
// The entries of a directory (cached while the host directory is unchanged). Returns
// nullptr when `rel` is not a directory of the drive.
const std::vector<HostEntry>* list_directory(int drive, const std::string& rel);
const HostEntry* find_entry(int drive, const std::string& rel, std::string_view dos_name);
// Walks a DOS path name by name. E_PATH_NOT_FOUND when a directory on the way is
// missing; otherwise OK, with `out.exists` telling whether the last name exists.
int resolve(const DosPath& path, Resolved& out);
// Makes the listed entries `entries` of directory `rel` carry what the host says of
// them (HostEntry::info): their attributes, size and date are read from the host, in
// one go and shared among threads for many entries (entry_reads.cpp), at the first
// search that needs them, and reused by later searches of the same directory while
// its listing stays the same and no DOS service has changed anything since. The reads
// go through `dirfd`, the fd of the directory, opened here when it is not valid.
void learn_entries(int drive, const std::string& rel, HostFd& dirfd,
                   std::span<const HostEntry* const> entries);
// The same listing as list_directory, with the directory's modification time as it was
// checked; when the directory has to be read, `dirfd` takes the fd it was read through,
// for the learn_entries that follows.
const std::vector<HostEntry>* list_directory(int drive, const std::string& rel, HostFd& dirfd, time_t& mtime);
// Reads the attributes, size and date of each of `entries` through `dirfd` into its
// `info` (`info_ok` false when it is no longer a file or directory of the host).
void read_entries(int dirfd, std::span<const HostEntry* const> entries);
// The modification time of a directory, as its listing was last checked.
bool listing_mtime(int drive, const std::string& rel, time_t& mtime);
// Forgets cached listings (after changes, and after a child program ran); both also
// count as a change through DOS.
void invalidate(int drive, const std::string& rel);
void invalidate_all();
// Forgets what this process knows of the DOS name `dos_name` (host name `host`) in
// directory `rel` once DOS itself removed, renamed or made that entry, so that the name
// may mean another file from now on.
void forget_name(int drive, const std::string& rel, const std::string& host, const std::string& dos_name);
// Forgets the DOS names of every directory (a child program may have changed any).
void forget_names();
// Something on a drive changed through DOS (a file written, its date or attributes
// set, ...): what searches learnt of entries is read from the host again.
void files_changed();
std::string join_rel(const std::string& dir, const std::string& name);
int host_error(int err, int fallback);  // errno -> DOS error

bool stat_fd(int fd, HostInfo& info);
// The same for entry `name` of directory fd `dirfd` (not following a link at `name`).
bool stat_at(int dirfd, const std::string& name, HostInfo& info);

// --- Reading ahead of a walk (read_ahead.cpp) ----------------------------------------
// A directory read by a helper thread before the program searched it: the fd it was
// read through, its status as fstat gave it before the listing was read, the listing
// with what was read of every entry, and the count of changes when it was asked for.
struct ReadAhead {
    HostFd fd;
    struct stat st {};
    RawListing listing;
    uint64_t changes = 0;
};
// Asks the helper threads to read the directories `rels` of a drive (in this order,
// before any asked for earlier: a walk goes depth first), unless they are asked for
// already. Nothing happens when no helper can run.
void read_ahead(int drive, const std::vector<std::string>& rels);
// The directory `rel` read ahead, when it was asked for: waits while a helper reads it;
// false (nothing read by anyone) when it was not asked for or not begun. Directories
// asked for with it and before it, not taken, are dropped: the walk went past them.
bool take_read_ahead(int drive, const std::string& rel, ReadAhead& out);
// Drops everything read ahead or asked for, once no helper reads any more (before a
// drive's root fd is closed).
void drop_read_ahead();
// Waits until the helpers have read what was asked of them, or hold as much as they
// may (for tests, which then change the tree under what was read).
void settle_read_ahead();

// --- Times kept as DOS keeps them (hostfs.cpp) -------------------------------------
// The machine's clock as the modification time of an open file (a regular fd), of
// `name` in directory fd `dirfd`, or of the object of an O_PATH fd.
void stamp_file(int fd);
void stamp_entry(int dirfd, const std::string& name);
// A DOS directory keeps the date it was made: a change of its entries through DOS
// leaves the host directory's modification time as it was.
class KeepDirTime {
public:
    explicit KeepDirTime(int dirfd);
    ~KeepDirTime();
    KeepDirTime(const KeepDirTime&) = delete;
    KeepDirTime& operator=(const KeepDirTime&) = delete;

private:
    int fd_;
    bool have_ = false;
    struct timespec mtime_ {};
};

// --- Attributes (attributes.cpp) ----------------------------------------------------
// Hidden, system and archive from user.DOSATTRIB of `name` in directory fd `dirfd` (a
// link at `name` is not followed), or of the fd's own object when `name` is empty (an
// O_PATH fd is fine).
uint8_t read_xattr_bits_at(int dirfd, const std::string& name);
bool write_xattr_bits(const std::string& path, uint8_t bits);
// The DOS name kept with entry `name` of directory fd `dirfd`: the text of its extended
// attribute user.DOSNAME ("QU2B0F~1.TXT 1234567": the name and the inode it was given
// to), empty when it has none. Writing it gives false when the host refuses.
std::string read_kept_name_at(int dirfd, const std::string& name);
bool write_kept_name_at(int dirfd, const std::string& name, const std::string& text);
void forget_kept_name_at(int dirfd, const std::string& name);
bool write_xattr_bits_fd(int fd, uint8_t bits);  // an fd open for reading or writing
uint8_t attr_from(const struct stat& st, uint8_t xattr_bits);
// Clearing a file's read-only bit is held back until the program's next DOS call: when
// that call deletes the file, it goes without ever having been writable on the host,
// so a program ended in between (a kill, the power) leaves it protected. Any other
// call, and the end of the program or an exec, applies the clear first.
void apply_cleared_read_only();
// Whether the file of `st` has its read-only bit cleared and not yet applied.
bool read_only_cleared(const struct stat& st);
// The file went: nothing is left to apply.
void drop_cleared_read_only();
// Sets the archive bit of an open file (host fd).
void mark_archive(int fd);

// --- Room on a drive (space.cpp) -----------------------------------------------------
// The bytes of one cluster of a drive, and the clusters that `bytes` take.
uint64_t cluster_size(int drive);
inline uint64_t clusters_of(uint64_t bytes, uint64_t cluster) { return (bytes + cluster - 1) / cluster; }
// A drive of a fixed size: a number for its total or its free clusters in machine.ini.
// Its free clusters are a running count of this program's (free_clusters_now: counted
// at the first call, from machine.ini's number or by a walk of the drive), which every
// change through DOS that takes or frees clusters keeps up to date (room_taken, with a
// negative count for room freed); after a child program ran it is counted again.
bool fixed_size(int drive);
int64_t free_clusters_now(int drive);
void room_taken(int drive, int64_t clusters);
void forget_free_counts();
// Whether a drive has `clusters` free: always for none, and on a drive of no fixed size.
bool room_for(int drive, int64_t clusters);
// The clusters that one more entry of directory `rel` takes on a drive of a fixed size:
// 1 when its clusters are full of entries, else 0 (and 0 in the root, whose entries
// have a place of their own).
int64_t entry_room(int drive, const std::string& rel);

// --- Date and time (datetime.cpp) ---------------------------------------------------
// machine::pack_dos_time, with the last answer of each thread kept.
void pack_time(time_t t, uint16_t& time, uint16_t& date);
int64_t now_ms();

// --- Critical errors and faults (critical.cpp) --------------------------------------
enum class Op {
    open,
    create,
    read,
    write,
    remove,
    rename,
    attrib,
    set_attrib,
    mkdir,
    rmdir,
    chdir,
    find,
    space,
    query
};
// The checks before a service touches a drive: media, write protection and injected
// faults, with the INT 24h dialogue. Returns OK to go on, kIgnored when the answer was
// Ignore for an operation that may pretend success, or a DOS error.
inline constexpr int kIgnored = -1;
int drive_checks(Op op, int drive, const std::string& dos_path);
// Raises a critical error (device or disk) and returns the answer.
int raise_critical(int code, int drive, bool disk, bool writing, bool ignore_allowed,
                   const std::string& device_name);
// DOS's own prompt when no handler is installed.
int default_critical_prompt(int code, int drive, bool disk, bool writing, bool ignore_allowed,
                            const std::string& device_name);

// --- A DOS path on its drive (locate.cpp) -------------------------------------------
// The first step of every service that takes a path: the path made fully qualified,
// the drive's checks for the operation, the walk of its names on the host, and the
// host objects opened beneath the drive's directory.
struct Located {
    DosPath path;  // fully qualified
    Resolved at;  // what its names lead to on the host (for a pattern: its directory)
    // The host name of the last name: the existing entry's, or the DOS name a new entry
    // is made under. Not for the root, nor for a pattern.
    const std::string& host_name() const { return at.exists ? at.host_leaf : path.leaf(); }
};
// Makes `dos_path` fully qualified (no wildcards), answers `root_error` for the root
// (OK: the root is taken), then goes on as locate_qualified.
int locate(std::string_view dos_path, Op op, int root_error, Located& out);
// The same for a search's pattern: wildcards are taken in the last name, the drive
// checks see the whole pattern, and the walk goes to the directory holding the last
// name, into `out.at`; E_PATH_NOT_FOUND when that is missing or no directory.
int locate_pattern(std::string_view pattern, Op op, int root_error, Located& out);
// The drive checks of `op` for `out.path`, then the walk of its names into `out.at`.
// Returns OK, kIgnored (Ignore was answered and nothing was walked: the service says
// what that means) or a DOS error.
int locate_qualified(Op op, Located& out);
// Opens the existing object beneath its drive; host_error(errno, E_FILE_NOT_FOUND)
// when the host refuses.
int open_located(const Located& found, int flags, HostFd& out);
// Opens the directory holding the last name (O_PATH), for the calls that take a
// directory fd and host_name(); E_PATH_NOT_FOUND when it cannot be opened.
int open_parent(const Located& found, HostFd& out);

// --- Console and handles (console.cpp, files.cpp, devices.cpp) ----------------------
void console_out(const void* data, size_t n);  // to the screen through teletype
// The line that a read of the CON device takes (line_input.cpp): the editor of 0Ah
// without a template, starting again after a break; its echo is not recorded.
std::string line_input(int max);
// DOS's echo of a noticed break, "^C" and a line end; recorded when noticed in 0Ah.
void break_echo();
void record_output(int handle, const void* data, size_t n);
int device_read(Device dev, void* buffer, uint32_t count, uint32_t& done);
int device_write(Device dev, const void* buffer, uint32_t count, uint32_t& done);
void flush_all();  // before exit and exec
void close_files();  // every file handle, as at exit
// Before a program starts (a child, or with `replacing` the program that takes this
// one's place): the standard handles that are files or other devices stay open across
// the start and are named to it, so that it begins with them (files.cpp).
void pass_inherited_handles(bool replacing = false);
std::string device_name(Device dev);

// --- Ctrl-Break (ctrlbreak.cpp) -----------------------------------------------------
void deliver_timed_keys();
[[noreturn]] void terminate_program(int code);
// Forgets a break that cannot be acted on now (it came while a handler asks its
// question, or at a read that does not check): its 0000h words leave the keyboard
// buffer and nothing is pending, so that a key wait waits for a real key.
void drop_break();

}  // namespace dos::detail
