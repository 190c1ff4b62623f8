// Batch files: each line with %0-%9 and %NAME% replaced, echoed with the prompt while
// ECHO is on (unless it begins with "@"), then run. Labels (":NAME") are skipped. A
// batch file named in a batch file runs in its place, as in DOS.
#include <cctype>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

constexpr size_t kMaxLine = 127;   // DOS reads batch lines into its 128-byte buffer

std::string expand(std::string_view line, const std::vector<std::string>& params) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 >= line.size()) break;
        char n = line[i + 1];
        if (n == '%') {
            out += '%';
            ++i;
        } else if (n >= '0' && n <= '9') {
            size_t k = static_cast<size_t>(n - '0');
            if (k < params.size()) out += params[k];
            ++i;
        } else {
            size_t close = line.find('%', i + 1);
            if (close == std::string_view::npos) continue;   // a lone "%" is dropped
            out += dos::get_env(crt::upper_case(line.substr(i + 1, close - i - 1)));
            i = close;
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> split_params(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_delimiter(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !is_delimiter(text[i])) ++i;
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

int run_batch(Batch batch) {
    Shell& sh = shell();
    for (;;) {
        crt::TextFile file;
        if (file.open_read(batch.path) != dos::OK) {
            println("Batch file missing");
            sh.echo = true;
            return 1;
        }
        std::string raw;
        while (!sh.exit_requested && file.read_line(raw)) {
            if (sh.cancelled && ask_terminate_batch()) break;
            if (raw.size() > kMaxLine) raw.resize(kMaxLine);
            std::string line = trim(expand(raw, batch.params));
            if (line.empty() || line[0] == ':') continue;
            bool quiet = line[0] == '@';
            if (quiet) line = trim(std::string_view(line).substr(1));
            if (sh.echo && !quiet) {
                show_prompt();
                println(line);
            }
            execute_line(line, true);
            if (sh.chain) break;
            if (sh.cancelled && ask_terminate_batch()) break;
        }
        sh.cancelled = false;
        if (!sh.chain || sh.exit_requested) break;
        batch = std::move(*sh.chain);
        sh.chain.reset();
    }
    sh.chain.reset();
    // At the prompt the echo is on again, whatever the batch file left.
    sh.echo = true;
    return sh.last_code;
}

}  // namespace command
