// Redirection and pipes, as DOS's COMMAND.COM makes them:
//
//   command < file       standard input from the file
//   command > file       standard output into the file, made anew
//   command >> file      standard output added at the end of the file
//   one | two | ...      each part's output is the next part's input
//
// A sign between a pair of double quotes is part of the command (ECHO "a>b" prints
// "a>b", quotes included), and the blanks before a sign stay with the command.
//
// A pipe goes through a temporary file in the TEMP directory (or the root of the current
// drive), removed when the line is done. The standard handles are switched with DOS's
// duplicate services, so that internal commands and the programs they start alike read
// and write the files; they are put back afterwards.
#include <cstdio>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

struct Part {
    std::string command;  // the text without its redirections
    std::string input;  // "<" file, or ""
    std::string output;  // ">" or ">>" file, or ""
    bool append = false;
};

// The name after a redirection sign: blanks first, then up to a blank or another sign.
std::string take_name(std::string_view text, size_t& i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '<' && text[i] != '>' &&
           text[i] != '|')
        ++i;
    return crt::upper_case(text.substr(start, i - start));
}

// False after "Syntax error" (a sign without a name, an empty part of a pipe). Signs
// between double quotes belong to the command.
bool split_parts(std::string_view line, std::vector<Part>& parts) {
    parts.emplace_back();
    for (size_t i = 0; i < line.size();) {
        char c = line[i];
        Part& p = parts.back();
        const size_t closing = c == '"' ? line.find('"', i + 1) : std::string_view::npos;
        if (closing != std::string_view::npos) {
            // Between a pair of double quotes the signs are text, as in DOS; a last quote
            // without a partner is an ordinary character.
            p.command += line.substr(i, closing + 1 - i);
            i = closing + 1;
        } else if (c == '|') {
            parts.emplace_back();
            ++i;
        } else if (c == '<' || c == '>') {
            bool append = c == '>' && i + 1 < line.size() && line[i + 1] == '>';
            i += append ? 2 : 1;
            std::string name = take_name(line, i);
            if (name.empty()) return false;
            if (c == '<') {
                p.input = name;
            } else {
                p.output = name;
                p.append = append;
            }
        } else {
            p.command += c;
            ++i;
        }
    }
    if (parts.size() > 1)
        for (const Part& p : parts)
            if (trim(p.command).empty()) return false;
    return true;
}

// A standard handle switched to a file for the life of this object.
class Redirected {
public:
    explicit Redirected(int standard) : standard_(standard) {}
    Redirected(const Redirected&) = delete;
    Redirected& operator=(const Redirected&) = delete;
    ~Redirected() {
        if (saved_ < 0) return;
        dos::force_duplicate(saved_, standard_);
        dos::close(saved_);
    }
    // Makes the standard handle refer to the open file `handle`, which is closed.
    bool take(int handle) {
        int rc = dos::duplicate_handle(standard_, saved_);
        if (rc == dos::OK) rc = dos::force_duplicate(handle, standard_);
        dos::close(handle);
        return rc == dos::OK;
    }

private:
    int standard_;
    int saved_ = -1;
};

// The open file for "<", or -1 after a message.
int open_input(const std::string& name) {
    int handle = -1;
    int rc = dos::open(name, dos::O_READ, handle);
    if (rc == dos::OK) return handle;
    if (rc != dos::E_FAIL_ON_INT24) println("File not found");
    return -1;
}

// The open file for ">" or ">>", or -1 after a message. ">>" writes over the Ctrl-Z
// that ends a text file, so that the text goes on where it ended.
int open_output(const std::string& name, bool append) {
    int handle = -1;
    int rc = dos::E_FILE_NOT_FOUND;
    if (append && (rc = dos::open(name, dos::O_READWRITE, handle)) == dos::OK && !dos::is_device(handle)) {
        uint32_t end = 0;
        dos::seek(handle, 0, dos::SEEK_FROM_END, end);
        if (end > 0) {
            uint32_t at = 0, got = 0;
            char last = 0;
            dos::seek(handle, -1, dos::SEEK_FROM_END, at);
            if (dos::read(handle, &last, 1, got) == dos::OK && got == 1 && last == '\x1a')
                dos::seek(handle, -1, dos::SEEK_FROM_END, at);
        }
    }
    if (rc != dos::OK) rc = dos::create(name, dos::A_ARCHIVE, handle);
    if (rc == dos::OK) return handle;
    if (rc == dos::E_ACCESS_DENIED)
        println("Access denied");
    else if (rc != dos::E_FAIL_ON_INT24)
        println("File creation error");
    return -1;
}

// A new temporary file for a pipe; its name in `name`, or -1 after a message.
int create_pipe_file(std::string& name) {
    std::string dir = dos::get_env("TEMP");
    uint8_t attr = 0;
    if (dir.empty() || dos::get_attributes(dir, attr) != dos::OK || !(attr & dos::A_DIRECTORY))
        dir = std::string(1, static_cast<char>('A' + dos::get_current_drive())) + ":\\";
    for (int n = 1; n < 100; ++n) {
        char leaf[16];
        std::snprintf(leaf, sizeof leaf, "%%PIPE%d.$$$", n);
        name = join_path(dir, leaf);
        int handle = -1;
        int rc = dos::create_new(name, dos::A_ARCHIVE, handle);
        if (rc == dos::OK) return handle;
        if (rc != dos::E_FILE_EXISTS) break;
    }
    println("Intermediate file error during pipe");
    return -1;
}

// One part with its redirections; `pipe_in` and `pipe_out` are the pipe's files around
// it ("" for none). False when the line cannot go on.
bool run_part(const Part& p, const std::string& pipe_in, const std::string& pipe_out, bool in_batch) {
    Redirected in(dos::STDIN), out(dos::STDOUT);
    const std::string& in_name = p.input.empty() ? pipe_in : p.input;
    if (!in_name.empty()) {
        int h = open_input(in_name);
        if (h < 0 || !in.take(h)) return false;
    }
    if (!p.output.empty() || !pipe_out.empty()) {
        int h = -1;
        if (p.output.empty()) {
            if (dos::open(pipe_out, dos::O_WRITE, h) != dos::OK) h = -1;
            if (h < 0) println("Intermediate file error during pipe");
        } else {
            h = open_output(p.output, p.append);
        }
        if (h < 0 || !out.take(h)) return false;
    }
    execute_command(p.command, in_batch);
    return !shell().cancelled;
}

}  // namespace

void run_with_redirection(std::string_view line, bool in_batch) {
    if (line.find_first_of("<>|") == std::string_view::npos) {
        execute_command(line, in_batch);
        return;
    }
    std::vector<Part> parts;
    if (!split_parts(line, parts)) {
        println("Syntax error");
        shell().last_code = 1;
        return;
    }
    std::vector<std::string> pipes;  // pipes[k] carries part k's output to part k+1
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
        std::string name;
        int h = create_pipe_file(name);
        if (h < 0) break;
        dos::close(h);
        pipes.push_back(name);
    }
    if (pipes.size() + 1 == parts.size()) {
        for (size_t k = 0; k < parts.size(); ++k) {
            const std::string& from = k > 0 ? pipes[k - 1] : std::string();
            const std::string& to = k < pipes.size() ? pipes[k] : std::string();
            if (!run_part(parts[k], from, to, in_batch)) break;
        }
    } else {
        shell().last_code = 1;
    }
    for (const std::string& name : pipes) dos::remove_file(name);
}

}  // namespace command
