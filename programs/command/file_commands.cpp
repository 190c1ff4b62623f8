// The file commands, with DOS's messages, all through the DOS services:
//
//   DEL / ERASE [d:][path]name     deletes the files a name or pattern gives; a directory
//                                  stands for its *.*; all files of a directory only after
//                                  "Are you sure (Y/N)?"
//   COPY source [target]           copies a file or the files of a pattern into the
//                                  current directory, a directory or a name (patterns in
//                                  the target take the source's characters); several
//                                  sources onto one file are joined one after the other
//   REN / RENAME [d:][path]old new  renames files, within their directory
//   COPY CON name                  the lines typed, up to a Ctrl-Z (or F6) and Enter, into a
//                                  file; Ctrl-C or Ctrl-Break gives the copy up
//
// Hidden and system files are left out of patterns, as DOS does. A copy keeps the
// source's date and time; a copy that cannot be finished (a full disk) is removed again.
#include <cstdio>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

constexpr uint32_t kCopyChunk = 16384;

struct Words {
    std::vector<std::string> names;
    std::vector<std::string> switches;
};

Words words_of(std::string_view args) {
    Words w;
    for (std::string& p : split_params(args)) {
        // A switch may follow a name directly: "A.TXT/V".
        size_t slash = p.find('/');
        std::string name = crt::upper_case(p.substr(0, slash));
        if (!name.empty()) w.names.push_back(name);
        while (slash != std::string::npos) {
            size_t next = p.find('/', slash + 1);
            w.switches.push_back(
                crt::upper_case(p.substr(slash, next == std::string::npos ? next : next - slash)));
            slash = next;
        }
    }
    return w;
}

// The names of a command's line are between `least` and `most`; otherwise DOS's message.
bool names_fit(const Words& w, size_t least, size_t most) {
    if (w.names.size() < least) {
        println("Required parameter missing");
        return false;
    }
    if (w.names.size() > most) {
        println("Too many parameters - " + w.names[most]);
        return false;
    }
    return true;
}

// A command that takes no switches refuses the first one given.
bool no_switches(const Words& w) {
    if (w.switches.empty()) return true;
    println("Invalid switch - " + w.switches[0]);
    return false;
}

// The files that `pattern` names, and the DOS error of the search when there are none.
std::vector<dos::DirEntry> matching_files(const std::string& pattern, int& rc) {
    std::vector<dos::DirEntry> found;
    dos::Search search;
    dos::DirEntry e;
    for (rc = dos::find_first(pattern, 0, search, e); rc == dos::OK; rc = dos::find_next(search, e))
        if (!(e.attr & (dos::A_DIRECTORY | dos::A_LABEL))) found.push_back(e);
    return found;
}

// A search's failure as DOS words it; nothing after a critical error already answered.
void report_search_error(int rc) {
    if (rc == dos::E_FAIL_ON_INT24) return;
    if (rc == dos::E_INVALID_DRIVE)
        println("Invalid drive specification");
    else if (rc == dos::E_PATH_NOT_FOUND)
        println("Path not found");
    else
        println("File not found");
}

void copied(int count) {
    char line[40];
    std::snprintf(line, sizeof line, "%9d file(s) copied", count);
    println(line);
}

bool same_file(const std::string& a, const std::string& b) {
    std::string fa, fb;
    return dos::truename(a, fa) == dos::OK && dos::truename(b, fb) == dos::OK && fa == fb;
}

enum class CopyResult { ok, source_failed, target_failed, disk_full };

// Appends the source file to the open target and gives the source's date and time.
CopyResult copy_data(const std::string& source, int target, uint16_t& time, uint16_t& date) {
    int in = -1;
    if (dos::open(source, dos::O_READ, in) != dos::OK) return CopyResult::source_failed;
    dos::get_file_time(in, time, date);
    std::string buffer(kCopyChunk, '\0');
    CopyResult result = CopyResult::ok;
    for (;;) {
        uint32_t got = 0, put = 0;
        if (dos::read(in, buffer.data(), kCopyChunk, got) != dos::OK) {
            result = CopyResult::source_failed;
            break;
        }
        if (got == 0) break;
        int rc = dos::write(target, buffer.data(), got, put);
        if (rc != dos::OK || put < got) {
            result =
                rc == dos::OK || rc == dos::E_DISK_FULL ? CopyResult::disk_full : CopyResult::target_failed;
            break;
        }
    }
    dos::close(in);
    return result;
}

// Creates a copy's target; -1 after DOS's message.
int create_target(const std::string& target) {
    int out = -1;
    int rc = dos::create(target, dos::A_ARCHIVE, out);
    if (rc == dos::OK) return out;
    if (rc == dos::E_ACCESS_DENIED)
        println("Access denied");
    else if (rc == dos::E_PATH_NOT_FOUND)
        println("Path not found");
    else if (rc != dos::E_FAIL_ON_INT24)
        println("File creation error");
    return -1;
}

// Copies the sources into one target file; false after a message. A target left
// unfinished is removed.
bool copy_files(const std::vector<std::string>& sources, const std::string& target) {
    int out = create_target(target);
    if (out < 0) return false;
    uint16_t time = 0, date = 0;
    CopyResult result = CopyResult::ok;
    for (const std::string& source : sources) {
        result = copy_data(source, out, time, date);
        if (result != CopyResult::ok) break;
    }
    // One source keeps its date and time; a joined file is new.
    if (result == CopyResult::ok && sources.size() == 1) dos::set_file_time(out, time, date);
    dos::close(out);
    if (result == CopyResult::ok) return true;
    dos::remove_file(target);
    if (result == CopyResult::disk_full)
        println("Insufficient disk space");
    else if (result == CopyResult::source_failed)
        println("File not found - " + sources.back());
    else
        println("Access denied");
    return false;
}

// The console as a source: "CON", "CON:", or CON in any directory, as DOS's devices are.
bool is_console(std::string name) {
    if (name.ends_with(":")) name.pop_back();
    return split_path(name).name == "CON";
}

// COPY CON: each line through DOS's buffered input, up to the first Ctrl-Z; the file is
// written only when the input has ended, so a break leaves nothing behind.
int copy_from_console(const std::string& target) {
    if (target.empty() || is_console(target)) {
        println("File cannot be copied onto itself");
        copied(0);
        return 1;
    }
    std::string text;
    for (;;) {
        dos::LineBuffer line;
        line.max = 127;
        line.end_at_break = true;
        if (!dos::read_line(line)) {
            shell().cancelled = false;  // the break gave the copy up, not the batch file
            return 1;
        }
        print("\n");  // DOS echoed the Enter as CR alone
        size_t eof = line.text.find('\x1a');
        if (eof != std::string::npos) {
            text += line.text.substr(0, eof + 1);  // an ASCII copy ends with its Ctrl-Z
            break;
        }
        text += line.text + "\r\n";
    }
    std::string to = is_directory(target) ? join_path(target, "CON") : target;
    int out = create_target(to);
    if (out < 0) {
        copied(0);
        return 1;
    }
    uint32_t put = 0;
    int rc = dos::write(out, text.data(), static_cast<uint32_t>(text.size()), put);
    dos::close(out);
    if (rc != dos::OK || put < text.size()) {
        dos::remove_file(to);
        if (rc != dos::E_FAIL_ON_INT24) println("Insufficient disk space");
        copied(0);
        return 1;
    }
    copied(1);
    return 0;
}

}  // namespace

bool is_directory(const std::string& path) {
    if (!path.empty() && (path.back() == '\\' || path.back() == ':')) return true;
    uint8_t attr = 0;
    return dos::get_attributes(path, attr) == dos::OK && (attr & dos::A_DIRECTORY);
}

bool copy_file(const std::string& source, const std::string& target) { return copy_files({source}, target); }

int cmd_del(std::string_view args) {
    Words w = words_of(args);
    if (!no_switches(w) || !names_fit(w, 1, 1)) return 1;
    std::string pattern = w.names[0];
    if (!has_wildcards(pattern) && is_directory(pattern)) pattern = join_path(pattern, "*.*");
    PathParts parts = split_path(pattern);
    if (dos::fcb_form(parts.name) == std::string(11, '?')) {
        print("All files in directory will be deleted!\r\n");
        for (;;) {
            print("Are you sure (Y/N)?");
            std::optional<std::string> answer = read_command_line(10);
            if (!answer) return 1;
            std::string a = crt::upper_case(trim(*answer));
            if (a.empty()) continue;
            if (a[0] == 'N') return 0;
            if (a[0] == 'Y') break;
        }
    }
    int rc = dos::OK;
    std::vector<dos::DirEntry> files = matching_files(pattern, rc);
    if (files.empty()) {
        report_search_error(rc);
        return 1;
    }
    int result = 0;
    for (const dos::DirEntry& e : files) {
        if (shell().cancelled) return 1;
        rc = dos::remove_file(join_path(parts.dir, e.name));
        if (rc == dos::OK) continue;
        result = 1;
        if (rc == dos::E_ACCESS_DENIED)
            println("Access denied");
        else if (rc != dos::E_FAIL_ON_INT24)
            println("File not found");
    }
    return result;
}

int cmd_copy(std::string_view args) {
    Words w = words_of(args);
    for (const std::string& s : w.switches)
        if (s != "/V" && s != "/A" && s != "/B") {  // verify, text and binary: every copy is exact here
            println("Invalid switch - " + s);
            return 1;
        }
    if (!names_fit(w, 1, 2)) return 1;
    if (is_console(w.names[0])) return copy_from_console(w.names.size() > 1 ? w.names[1] : std::string());
    std::string source = w.names[0];
    if (!has_wildcards(source) && is_directory(source)) source = join_path(source, "*.*");
    PathParts from = split_path(source);
    int rc = dos::OK;
    std::vector<dos::DirEntry> files = matching_files(source, rc);
    if (files.empty()) {
        if (rc == dos::E_FILE_NOT_FOUND || rc == dos::E_NO_MORE_FILES)
            println("File not found - " + w.names[0]);
        else
            report_search_error(rc);
        copied(0);
        return 1;
    }
    std::string target = w.names.size() > 1 ? w.names[1] : std::string();
    bool into_directory = target.empty() || (!has_wildcards(target) && is_directory(target));
    bool wild_target = !into_directory && has_wildcards(split_path(target).name);
    bool several = has_wildcards(from.name) || files.size() > 1;

    // Several files onto one name are joined into it.
    if (several && !into_directory && !wild_target) {
        std::vector<std::string> sources;
        for (const dos::DirEntry& e : files) {
            std::string path = join_path(from.dir, e.name);
            if (same_file(path, target)) continue;  // a target among the sources stays out
            println(path);
            sources.push_back(path);
        }
        bool ok = !sources.empty() && copy_files(sources, target);
        copied(ok ? 1 : 0);
        return ok ? 0 : 1;
    }

    int count = 0, result = 0;
    for (const dos::DirEntry& e : files) {
        if (shell().cancelled) break;
        std::string path = join_path(from.dir, e.name);
        std::string to;
        if (into_directory)
            to = join_path(target.empty() ? "." : target, e.name);
        else if (wild_target)
            to = join_path(split_path(target).dir, apply_name_pattern(e.name, split_path(target).name));
        else
            to = target;
        if (several) println(path);
        if (same_file(path, to)) {
            println("File cannot be copied onto itself");
            result = 1;
            continue;
        }
        if (!copy_files({path}, to)) {
            result = 1;
            break;
        }
        ++count;
    }
    copied(count);
    return result;
}

int cmd_rename(std::string_view args) {
    Words w = words_of(args);
    if (!no_switches(w) || !names_fit(w, 2, 2)) return 1;
    const std::string& old_name = w.names[0];
    const std::string& new_name = w.names[1];
    // The new name is a name alone: the file stays in its directory.
    if (new_name.find_first_of("\\:") != std::string::npos) {
        println("Invalid parameter");
        return 1;
    }
    PathParts parts = split_path(old_name);
    int rc = dos::OK;
    std::vector<dos::DirEntry> files = matching_files(old_name, rc);
    if (files.empty()) {
        if (rc == dos::E_PATH_NOT_FOUND || rc == dos::E_INVALID_DRIVE || rc == dos::E_FAIL_ON_INT24)
            report_search_error(rc);
        else
            println("Duplicate file name or file not found");
        return 1;
    }
    int result = 0;
    for (const dos::DirEntry& e : files) {
        std::string to = apply_name_pattern(e.name, new_name);
        rc = dos::rename(join_path(parts.dir, e.name), join_path(parts.dir, to));
        if (rc == dos::OK) continue;
        result = 1;
        if (rc != dos::E_FAIL_ON_INT24) println("Duplicate file name or file not found");
    }
    return result;
}

}  // namespace command
