// Programs and batch files by name: with a path only there, otherwise in the current
// directory and then in each directory of PATH, trying .COM, .EXE and .BAT in that
// order when the name has no extension.
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "interface/dos/vocabulary.h"
#include "programs/command/shell.h"

namespace command {
namespace {

// A directory or volume label that happens to be called GAME.EXE does not count as a program.
bool is_file(const std::string& path) {
    uint8_t attr = 0;
    return dos::get_attributes(path, attr) == dos::OK && !(attr & (dos::A_DIRECTORY | dos::A_LABEL));
}

// An empty dir leaves the name as it is. After "C:" no backslash is added, since that would change
// the drive's current directory into its root.
std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    char last = dir.back();
    return last == '\\' || last == ':' ? dir + name : dir + "\\" + name;
}

}  // namespace

// The program file for a command name, or "" when there is none.
std::string find_program(const std::string& name) {
    // The name must already be in upper case, as run_external passes it, because the extensions
    // below are compared exactly.
    if (name.empty() || dos::has_wildcards(name)) return "";
    size_t leaf_at = name.find_last_of("\\:");
    std::string leaf = leaf_at == std::string::npos ? name : name.substr(leaf_at + 1);
    if (leaf.empty()) return "";
    std::vector<std::string> extensions;
    size_t dot = leaf.find('.');
    if (dot == std::string::npos) {
        extensions = {".COM", ".EXE", ".BAT"};
    } else {
        // Taken from the first dot of the leaf, so "A.B.COM" has the extension ".B.COM" and is
        // refused.
        std::string ext = leaf.substr(dot);
        if (ext != ".COM" && ext != ".EXE" && ext != ".BAT") return "";
        extensions = {""};
    }
    // The empty entry comes first: it stands for the current directory, or for the path typed as
    // part of the name.
    std::vector<std::string> dirs = {""};
    if (leaf_at == std::string::npos) {
        std::string path = dos::get_env("PATH");
        size_t start = 0;
        while (start <= path.size()) {
            size_t semi = path.find(';', start);
            std::string dir = trim(std::string_view(path).substr(
                start, semi == std::string::npos ? std::string::npos : semi - start));
            // Empty pieces, as in "C:\DOS;;D:\BIN", would only search the current directory again.
            if (!dir.empty()) dirs.push_back(dir);
            if (semi == std::string::npos) break;
            start = semi + 1;
        }
    }
    // Directories are the outer loop, so a .BAT in the current directory wins over a .COM further
    // along PATH.
    for (const std::string& dir : dirs)
        for (const std::string& ext : extensions) {
            std::string candidate = join(dir, name + ext);
            if (is_file(candidate)) {
                std::string full;
                return dos::truename(candidate, full) == dos::OK ? full : candidate;
            }
        }
    return "";
}

int run_external(std::string_view typed_name, std::string_view tail, bool in_batch, bool called) {
    std::string name = crt::upper_case(typed_name);
    std::string program = find_program(name);
    if (program.empty()) {
        println("Bad command or file name");
        return 1;
    }
    if (program.size() >= 4 && program.compare(program.size() - 4, 4, ".BAT") == 0) {
        Batch batch;
        batch.path = program;
        // The name as typed becomes parameter 0, ahead of the words of the tail.
        batch.params.push_back(std::string(typed_name));
        for (std::string& p : split_params(tail)) batch.params.push_back(std::move(p));
        // Without CALL the new batch file is not run inside the old one: it is left in chain for
        // the caller to go on with, and cmd_for stops its loop when it sees it.
        if (in_batch && !called) {
            shell().chain = std::move(batch);
            return 0;
        }
        return run_batch(std::move(batch), called);
    }
    // Applies to .COM and .EXE only, since batch files have already returned above.
    if (tail.size() > dos::kMaxTail) {
        println("Command line too long");
        return 1;
    }
    int code = 0;
    int rc = dos::exec(program, tail, code);
    if (rc == dos::OK) {
        // errorlevel changes only when the program really ran; the failures below return 1 and
        // leave the earlier value for IF ERRORLEVEL.
        shell().errorlevel = code;
        return code;
    }
    if (rc == dos::E_FILE_NOT_FOUND || rc == dos::E_PATH_NOT_FOUND)
        println("Bad command or file name");
    else if (rc == dos::E_NOT_ENOUGH_MEMORY)
        println("Insufficient memory");
    else if (rc != dos::E_FAIL_ON_INT24)
        println("Cannot execute " + program);
    return 1;
}

}  // namespace command
