// The batch commands, with DOS's messages:
//
//   IF [NOT] ERRORLEVEL n command     the last program's exit code is n or more
//   IF [NOT] string1==string2 command the two strings are the same, case counting
//   IF [NOT] EXIST name command       a file (a pattern: any file) exists; "DIR\NUL"
//                                     stands for the directory
//   FOR %X IN (set) DO command        the command once for each word of the set, a
//                                     pattern standing for the files it names; %%X in
//                                     a batch file
//   GOTO label                        goes on after the line ":label"
//   CALL name [parameters]            a batch file that comes back to its caller
//   SHIFT                             %1 becomes %0, %2 becomes %1, ...
//   PAUSE                             "Press any key to continue . . ." and a key
//
// IF and FOR work at the prompt too; GOTO and SHIFT only mean something in a batch file.
#include <cctype>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

constexpr size_t kLabelLength = 8;  // DOS compares the first eight characters of a label

// The next word of `text` from `i` on, and `i` after it.
std::string next_word(std::string_view text, size_t& i) {
    while (i < text.size() && is_delimiter(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !is_delimiter(text[i])) ++i;
    return std::string(text.substr(start, i - start));
}

bool is_number(const std::string& s) {
    if (s.empty() || s.size() > 5) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool exists(const std::string& name) {
    if (name.empty()) return false;
    dos::Search search;
    dos::DirEntry e;
    if (dos::find_first(name, 0, search, e) == dos::OK) return true;
    // A device in a directory ("C:\WORK\NUL") stands for the directory.
    PathParts parts = split_path(name);
    std::string leaf = parts.name;
    if (leaf.ends_with(":")) leaf.pop_back();
    if (leaf != "NUL" && leaf != "CON" && leaf != "PRN" && leaf != "AUX") return false;
    if (parts.dir.empty()) return true;
    std::string dir = parts.dir;
    if (dir.size() > 1 && dir.back() == '\\' && dir[dir.size() - 2] != ':') dir.pop_back();
    std::string full;
    if (dir.back() == ':' || dir.back() == '\\') return dos::truename(dir, full) == dos::OK;  // a root
    uint8_t attr = 0;
    return dos::get_attributes(dir, attr) == dos::OK && (attr & dos::A_DIRECTORY);
}

// The words of FOR's set, each pattern replaced by the names of its files (with the
// directory as it was written).
std::vector<std::string> for_set(std::string_view set) {
    std::vector<std::string> out;
    for (const std::string& word : split_params(set)) {
        if (!has_wildcards(word)) {
            out.push_back(word);
            continue;
        }
        PathParts parts = split_path(word);
        dos::Search search;
        dos::DirEntry e;
        for (int rc = dos::find_first(word, 0, search, e); rc == dos::OK; rc = dos::find_next(search, e))
            out.push_back(parts.dir + e.name);
    }
    return out;
}

}  // namespace

int cmd_if(std::string_view args) {
    Shell& sh = shell();
    size_t i = 0;
    while (i < args.size() && is_delimiter(args[i])) ++i;
    size_t start = i;  // where the condition begins
    std::string word = next_word(args, i);
    bool negate = crt::upper_case(word) == "NOT";
    if (negate) {
        while (i < args.size() && is_delimiter(args[i])) ++i;
        start = i;
        word = next_word(args, i);
    }
    std::string keyword = crt::upper_case(word);
    bool holds = false;
    if (keyword == "ERRORLEVEL") {
        std::string n = next_word(args, i);
        if (!is_number(n)) {
            println("Syntax error");
            return 1;
        }
        holds = sh.errorlevel >= std::stoi(n);
    } else if (keyword == "EXIST") {
        std::string name = crt::upper_case(next_word(args, i));
        if (name.empty()) {
            println("Syntax error");
            return 1;
        }
        holds = exists(name);
    } else {
        // string1==string2: the first string ends at "==", the second at a delimiter.
        size_t eq = args.find("==", start);
        if (word.empty() || eq == std::string_view::npos) {
            println("Syntax error");
            return 1;
        }
        std::string left(args.substr(start, eq - start));
        while (!left.empty() && is_delimiter(left.back())) left.pop_back();
        i = eq + 2;
        while (i < args.size() && args[i] == '=') ++i;
        std::string right = next_word(args, i);
        if (right.empty() && i >= args.size()) {
            println("Syntax error");
            return 1;
        }
        holds = left == right;
    }
    std::string_view rest = args.substr(i < args.size() ? i : args.size());
    if (trim(rest).empty()) {
        println("Syntax error");
        return 1;
    }
    if (holds != negate) execute_command(rest, sh.batch != nullptr);
    return sh.last_code;
}

int cmd_for(std::string_view args) {
    Shell& sh = shell();
    if (sh.in_for) {
        println("FOR cannot be nested");
        return 1;
    }
    // %X IN (set) DO command
    size_t i = 0;
    std::string var = next_word(args, i);
    std::string in = crt::upper_case(next_word(args, i));
    while (i < args.size() && (args[i] == ' ' || args[i] == '\t')) ++i;
    size_t close = i < args.size() && args[i] == '(' ? args.find(')', i) : std::string_view::npos;
    if (var.size() != 2 || var[0] != '%' || in != "IN" || close == std::string_view::npos) {
        println("Syntax error");
        return 1;
    }
    std::string_view set = args.substr(i + 1, close - i - 1);
    i = close + 1;
    std::string doword = crt::upper_case(next_word(args, i));
    std::string command = trim(args.substr(i));
    if (doword != "DO" || command.empty()) {
        println("Syntax error");
        return 1;
    }
    sh.in_for = true;
    for (const std::string& item : for_set(set)) {
        if (sh.cancelled || sh.exit_requested) break;
        std::string line;
        for (size_t k = 0; k < command.size(); ++k) {
            if (command.compare(k, 2, var) == 0) {
                line += item;
                ++k;
            } else {
                line += command[k];
            }
        }
        execute_command(line, sh.batch != nullptr);
        if (sh.chain) break;
    }
    sh.in_for = false;
    return sh.last_code;
}

int cmd_goto(std::string_view args) {
    Shell& sh = shell();
    if (!sh.batch) return 0;
    size_t i = 0;
    std::string label = next_word(args, i);
    if (!label.empty() && label[0] == ':') label.erase(0, 1);
    label = crt::upper_case(label.substr(0, kLabelLength));
    Batch& b = *sh.batch;
    for (size_t n = 0; n < b.lines.size(); ++n) {
        std::string line = trim(b.lines[n]);
        if (line.empty() || line[0] != ':') continue;
        size_t k = 1;
        std::string name = crt::upper_case(next_word(line, k).substr(0, kLabelLength));
        if (!label.empty() && name == label) {
            b.next = n + 1;
            return 0;
        }
    }
    println("Label not found");
    b.next = b.lines.size();
    return 1;
}

int cmd_call(std::string_view args) {
    std::string line = trim(args);
    while (!line.empty() && is_delimiter(line[0])) line.erase(0, 1);
    if (line.empty()) return 0;
    size_t name_len = 0;
    if (find_internal(line, name_len)) {
        execute_command(line, shell().batch != nullptr);
        return shell().last_code;
    }
    size_t end = program_name_end(line);
    return run_external(std::string_view(line).substr(0, end), std::string_view(line).substr(end),
                        shell().batch != nullptr, true);
}

int cmd_shift(std::string_view) {
    Shell& sh = shell();
    if (sh.batch && sh.batch->shift < sh.batch->params.size()) ++sh.batch->shift;
    return 0;
}

int cmd_pause(std::string_view) {
    wait_for_key();
    return 0;
}

}  // namespace command
