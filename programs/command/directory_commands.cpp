// MD / MKDIR and RD / RMDIR with DOS's messages, through the DOS directory services
// (which refuse a directory that is not empty, the current directory and a root).
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

// The one directory argument of MD and RD; empty after a message.
std::string directory_argument(std::string_view args) {
    std::vector<std::string> words = split_params(args);
    if (words.empty()) {
        println("Required parameter missing");
        return "";
    }
    if (words.size() > 1) {
        println("Too many parameters - " + crt::upper_case(words[1]));
        return "";
    }
    return crt::upper_case(words[0]);
}

}  // namespace

int cmd_md(std::string_view args) {
    std::string dir = directory_argument(args);
    if (dir.empty()) return 1;
    int rc = dos::make_directory(dir);
    if (rc == dos::OK) return 0;
    if (rc != dos::E_FAIL_ON_INT24) println("Unable to create directory");
    return 1;
}

int cmd_rd(std::string_view args) {
    std::string dir = directory_argument(args);
    if (dir.empty()) return 1;
    int rc = dos::remove_directory(dir);
    if (rc == dos::OK) return 0;
    if (rc != dos::E_FAIL_ON_INT24) println("Invalid path, not directory,\r\nor directory not empty");
    return 1;
}

}  // namespace command
