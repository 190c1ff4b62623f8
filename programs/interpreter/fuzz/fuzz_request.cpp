// libFuzzer target: an input whose first byte is even is a request, read with the
// shipped word list; an odd one is a word list of its own, read and then used on a
// fixed request. Nothing may crash, every command tail must fit DOS's 126 characters,
// and every refusal must say something.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "interface/text/text.h"
#include "programs/interpreter/interpret.h"
#include "programs/interpreter/lexicon.h"
#include "programs/interpreter/words.h"
#include "virtual_pc/machine/host_file.h"

namespace {

const interpreter::Lexicon& shipped() {
    static const interpreter::Lexicon lexicon = [] {
        interpreter::Lexicon lex;
        std::string error;
        if (!lex.load(machine::read_host_file(LEXICON_PATH), error)) std::abort();
        return lex;
    }();
    return lexicon;
}

// C:\WORK is current; DOS's own rule for full paths does not matter here, only that
// the answers are paths of at most 79 characters or refusals.
interpreter::Context context() {
    interpreter::Context c;
    c.full_path = [](std::string_view p) -> std::string {
        std::string path = machine::ascii_upper(p);
        if (path.size() < 2 || path[1] != ':') path = "C:\\WORK\\" + path;
        return path.size() > 79 ? "" : path;
    };
    c.is_directory = [](std::string_view p) { return p == "C:\\WORK"; };
    c.all_drives = [] { return std::vector<char>{'C', 'D'}; };
    return c;
}

void check(const interpreter::Outcome& o) {
    if (o.ok && (o.tail.size() > interpreter::kMaxTail || o.program.empty())) std::abort();
    if (!o.ok && o.message.empty()) std::abort();
    (void)interpreter::screen_rows(o.message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        check(interpreter::interpret(interpreter::request_words(text), shipped(), context()));
        return 0;
    }
    interpreter::Lexicon lex;
    std::string error;
    if (lex.load(text, error))
        check(interpreter::interpret({"delete", "the", "BAK", "files", "in", "C:\\WORK", "10", "days", "ago"},
                                     lex, context()));
    return 0;
}
