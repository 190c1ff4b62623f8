// MOVE: files to another directory or drive, or a directory to a new name.
//
//   MOVE [/Y | /-Y] source[,source...] destination
//
// Each file moved is shown as "c:\work\a.txt => c:\temp\a.txt [ok]". Within a drive a
// file is renamed into place; to another drive it is copied (date and time kept) and
// then deleted. A file that is there already is replaced only after "Overwrite ...
// (Yes/No/All)?", which a batch file and /Y do not ask (/-Y asks there too). Several
// files go only into a directory. Hidden and system files are left out of patterns.
#include <cctype>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string qualified(const std::string& path) {
    std::string full;
    return dos::truename(path, full) == dos::OK ? full : path;
}

bool exists_file(const std::string& path) {
    uint8_t attr = 0;
    return dos::get_attributes(path, attr) == dos::OK && !(attr & (dos::A_DIRECTORY | dos::A_LABEL));
}

enum class Overwrite { ask, yes, all };

// "Overwrite c:\temp\a.txt (Yes/No/All)?": true to replace the file.
bool may_replace(const std::string& target, Overwrite& mode) {
    if (mode != Overwrite::ask) return true;
    print("Overwrite " + lower(target) + " (Yes/No/All)?");
    for (;;) {
        std::optional<uint8_t> key = read_key();
        if (!key) {
            println();
            return false;
        }
        uint8_t c = static_cast<uint8_t>(std::toupper(*key));
        if (c != 'Y' && c != 'N' && c != 'A') continue;
        println(std::string(1, static_cast<char>(c)));
        if (c == 'A') mode = Overwrite::all;
        return c != 'N';
    }
}

// One file to its place; the line says how it went. False when it did not move.
bool move_one(const std::string& from, const std::string& to, Overwrite& mode) {
    std::string line = lower(from) + " => " + lower(to);
    if (from == to) {
        println(line + " [unable to move onto itself]");
        return false;
    }
    if (exists_file(to)) {
        if (!may_replace(to, mode)) return false;
        if (dos::remove_file(to) != dos::OK) {
            println(line + " [unable to write destination]");
            return false;
        }
    }
    int rc = from[0] == to[0] ? dos::rename(from, to) : dos::E_NOT_SAME_DEVICE;
    if (rc == dos::E_NOT_SAME_DEVICE) {
        if (!copy_file(from, to)) return false;
        rc = dos::remove_file(from);
        if (rc != dos::OK) {
            println(line + " [unable to delete source]");
            return false;
        }
    }
    if (rc == dos::E_FAIL_ON_INT24) return false;
    if (rc != dos::OK) {
        println(line +
                (rc == dos::E_ACCESS_DENIED ? " [Permission denied]" : " [unable to write destination]"));
        return false;
    }
    println(line + " [ok]");
    return true;
}

}  // namespace

int cmd_move(std::string_view args) {
    Overwrite mode = shell().batch ? Overwrite::yes : Overwrite::ask;
    std::vector<std::string> names;
    for (const std::string& word : split_params(args)) {
        std::string w = crt::upper_case(word);
        if (w == "/Y")
            mode = Overwrite::yes;
        else if (w == "/-Y")
            mode = Overwrite::ask;
        else if (w[0] == '/') {
            println("Invalid switch - " + w);
            return 1;
        } else
            names.push_back(w);
    }
    if (names.size() < 2) {
        println("Required parameter missing");
        return 1;
    }
    std::string destination = names.back();
    names.pop_back();
    bool into_directory = is_directory(destination);

    // A directory alone to a new name of the same drive.
    if (names.size() == 1 && !has_wildcards(names[0]) && is_directory(names[0]) && !into_directory) {
        std::string from = qualified(names[0]), to = qualified(destination);
        int rc = dos::rename(from, to);
        if (rc == dos::E_FAIL_ON_INT24) return 1;
        println(lower(from) + " => " + lower(to) +
                (rc == dos::OK ? " [ok]" : " [unable to create destination]"));
        return rc == dos::OK ? 0 : 1;
    }

    std::vector<std::string> files;
    for (const std::string& source : names) {
        std::string pattern =
            !has_wildcards(source) && is_directory(source) ? join_path(source, "*.*") : source;
        PathParts parts = split_path(pattern);
        dos::Search search;
        dos::DirEntry e;
        size_t before = files.size();
        int rc = dos::find_first(pattern, 0, search, e);
        for (; rc == dos::OK; rc = dos::find_next(search, e))
            if (!(e.attr & (dos::A_DIRECTORY | dos::A_LABEL)))
                files.push_back(qualified(join_path(parts.dir, e.name)));
        if (files.size() == before && rc != dos::E_FAIL_ON_INT24) {
            println(rc == dos::E_PATH_NOT_FOUND ? "Path not found" : "File not found - " + source);
            return 1;
        }
    }
    if (files.size() > 1 && !into_directory) {
        println("Cannot move multiple files to a single file");
        return 1;
    }
    int result = 0;
    for (const std::string& from : files) {
        if (shell().cancelled) return 1;
        std::string to =
            qualified(into_directory ? join_path(destination, split_path(from).name) : destination);
        if (!move_one(from, to, mode)) result = 1;
    }
    return result;
}

}  // namespace command
