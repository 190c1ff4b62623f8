// Batch files: each line with %0-%9 and %NAME% replaced, echoed with the prompt while
// ECHO is on (unless it begins with "@"), then run. Labels (":NAME") are skipped; GOTO
// goes on after one. A batch file named in a batch file runs in its place, as in DOS;
// CALL runs it and comes back.
#include <cctype>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

constexpr size_t kMaxLine = 127;  // DOS reads batch lines into its 128-byte buffer

std::string expand(std::string_view line, const Batch& batch) {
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
            out += batch.param(static_cast<size_t>(n - '0'));
            ++i;
        } else {
            size_t close = line.find('%', i + 1);
            if (close == std::string_view::npos) continue;  // a lone "%" is dropped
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

// The lines of a batch file; false when it cannot be read.
bool read_lines(Batch& batch) {
    crt::TextFile file;
    if (file.open_read(batch.path) != dos::OK) return false;
    batch.lines.clear();
    std::string raw;
    while (file.read_line(raw)) {
        if (raw.size() > kMaxLine) raw.resize(kMaxLine);
        batch.lines.push_back(raw);
    }
    batch.next = 0;
    return true;
}

// A break during a batch file asks whether to end it; Y ends every batch level.
bool stop_after_break() {
    Shell& sh = shell();
    if (sh.end_batches) return true;
    if (!sh.cancelled) return false;
    if (ask_terminate_batch()) sh.end_batches = true;
    return sh.end_batches;
}

int run_batch(Batch batch, bool called) {
    Shell& sh = shell();
    Batch* caller = sh.batch;
    for (;;) {
        if (!read_lines(batch)) {
            println("Batch file missing");
            if (!called) sh.echo = true;
            sh.batch = caller;
            return 1;
        }
        sh.batch = &batch;
        while (!sh.exit_requested && batch.next < batch.lines.size()) {
            if (stop_after_break()) break;
            std::string line = trim(expand(batch.lines[batch.next++], batch));
            if (line.empty() || line[0] == ':') continue;
            bool quiet = line[0] == '@';
            if (quiet) line = trim(std::string_view(line).substr(1));
            if (sh.echo && !quiet) {
                show_prompt();
                println(line);
            }
            execute_line(line, true);
            if (sh.chain) break;
            if (stop_after_break()) break;
        }
        sh.cancelled = false;
        if (!sh.chain || sh.exit_requested || sh.end_batches) break;
        batch = std::move(*sh.chain);
        sh.chain.reset();
    }
    sh.chain.reset();
    sh.batch = caller;
    if (!caller) {
        sh.end_batches = false;
        // At the prompt the echo is on again, whatever the batch file left.
        sh.echo = true;
    }
    return sh.last_code;
}

}  // namespace command
