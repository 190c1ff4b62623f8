// What a DOS C runtime gave a program: the start-up that splits the command tail into
// argv (argv[0] the program's full DOS path), text-mode files over DOS handles (CR LF
// and LF line ends, Ctrl-Z as end of file) and getch with a pushed-back key.
//
// A DOS program defines
//     int dos_main(int argc, char* argv[]);
// and links platform_crt, whose host main() attaches the process to its machine,
// builds argv and ends the program through dos::exit with dos_main's result. Started
// by hand from a host shell, the program says in one line how to run it through vpc
// and exits 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

int dos_main(int argc, char* argv[]);

namespace crt {

// Splits a command tail the way the C runtime did: blanks and tabs separate arguments;
// double quotes group and are removed.
std::vector<std::string> split_tail(std::string_view tail);

// strupr: the text with its letters a-z in upper case (DOS names and arguments are
// ASCII; other bytes stay as they are).
std::string upper_case(std::string_view text);

// getch: one key without echo (DOS 07h), the pushed-back key first; an extended key
// comes as 0 and then its scan code. kbhit: a key is waiting (or pushed back).
int getch();
bool kbhit();
void ungetch(int ch);

// A DOS file read or written in text mode.
class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&& other) noexcept;

    int open_read(std::string_view path);  // DOS error code
    int open_write(std::string_view path);  // create or truncate
    int open_append(std::string_view path);
    bool is_open() const { return handle_ >= 0; }
    // Reads one line without its end (CR LF or LF); false at end of file or Ctrl-Z.
    bool read_line(std::string& line);
    // Reads one character (CR LF folded to LF), or -1 at end of file or Ctrl-Z.
    int get();
    // Writes text; each LF becomes CR LF.
    bool write(std::string_view text);
    int close();  // DOS error code of the last write/close
    int read_error() const { return writing_ ? 0 : error_; }  // DOS error of a failed read, or 0
    int handle() const { return handle_; }

private:
    bool fill();
    int handle_ = -1;
    bool writing_ = false;
    bool eof_ = false;
    int error_ = 0;
    std::string buffer_;
    size_t pos_ = 0;
};

}  // namespace crt
