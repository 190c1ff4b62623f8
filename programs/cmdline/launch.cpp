// The hand-over to the interpreter: the request's words, the command tail and the
// start of $.EXE in the editor's place.
#include <string>

#include "interface/dos/dos.h"
#include "interface/dos/vocabulary.h"
#include "programs/cmdline/cmdline.h"

namespace cmdline {

// Words are separated by blanks. A carriage return separates them too: DOS ends a
// command tail at its first CR, so one inside a word would cut the request short.
std::vector<std::string> request_words(std::string request) {
    if (request.rfind("$ ", 0) == 0) request.erase(0, 2);
    std::vector<std::string> words;
    std::size_t at = 0;
    for (;;) {
        at = request.find_first_not_of(" \r", at);
        if (at == std::string::npos) break;
        std::size_t end = request.find_first_of(" \r", at);
        words.push_back(request.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end;
    }
    return words;
}

void start_interpreter(const std::vector<std::string>& words) {
    std::string tail;
    for (const std::string& word : words) tail += " " + word;
    tail += " !";
    if (tail.size() <= dos::kMaxTail && !run.program_dir.empty())
        dos::exec_replace(run.program_dir + "$.EXE", tail);
}

}  // namespace cmdline
