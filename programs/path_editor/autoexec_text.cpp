// AUTOEXEC.BAT's lines, its PATH statements and the composition of the new file.
#include "programs/path_editor/autoexec_text.h"

#include <algorithm>

#include "interface/crt/crt.h"

namespace path_editor {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
// What COMMAND.COM skips before a command and takes as the end of its name.
bool is_separator(char c) { return is_blank(c) || c == ',' || c == ';' || c == '='; }
bool ends_command_name(char c) {
    return is_separator(c) || c == '/' || c == '\\' || c == '.' || c == '+' || c == '"' || c == '[';
}
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20; }

std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view trim_blanks(std::string_view text) {
    text = skip_blanks(text);
    while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// A line as COMMAND.COM sees the command in it: leading blanks and tabs, an "@" and
// separators skipped.
struct Command {
    bool quiet = false;  // it began with "@"
    std::string text;  // upper-cased, from the command's name on
};

Command command_of(std::string_view line) {
    Command out;
    std::string_view text = skip_blanks(line_content(line));
    if (!text.empty() && text.front() == '@') {
        out.quiet = true;
        text.remove_prefix(1);
    }
    while (!text.empty() && is_separator(text.front())) text.remove_prefix(1);
    out.text = crt::upper_case(text);
    return out;
}

// The command is the word `name` on its own.
bool is_word(std::string_view text, std::string_view name) {
    return starts_with(text, name) && (text.size() == name.size() || ends_command_name(text[name.size()]));
}

bool is_path_command(std::string_view text) {
    if (!is_word(text, "PATH")) return false;
    std::string_view value = trim_blanks(text.substr(4));
    while (!value.empty() && (value.front() == '=' || is_blank(value.front()))) value.remove_prefix(1);
    return !value.empty();
}

bool is_set_path_command(std::string_view text) {
    if (!is_word(text, "SET")) return false;
    const std::string_view rest = text.substr(3);
    const std::size_t equals = rest.find('=');
    return equals != std::string_view::npos && trim_blanks(rest.substr(0, equals)) == "PATH";
}

bool is_label(std::string_view line) {
    const std::string_view text = skip_blanks(line_content(line));
    return starts_with(text, ":") && !starts_with(text, "::");
}

bool ends_with_line_end(std::string_view text) { return !text.empty() && text.back() == '\n'; }

// The line end a line has ("" for a last line without one).
std::string_view line_end_of(std::string_view line) { return line.substr(line_content(line).size()); }

// A line that an earlier installation added: the introduction's line (from any product
// directory: an installation on C: and then on D: before the first boot) or the REM
// line. An installation writes its own lines in their place, so none is doubled and no
// introduction is started from a directory that the first boot no longer knows.
bool is_install_line(std::string_view line) {
    return is_intro_line(line) ||
           crt::upper_case(trim_blanks(line_content(line))) == crt::upper_case(kRemLine);
}

}  // namespace

TextLines split_lines(std::string_view text) {
    TextLines out;
    const std::size_t end = text.find(kCtrlZ);
    std::string_view body = text.substr(0, end);
    if (end != std::string_view::npos) out.tail = text.substr(end);
    while (!body.empty()) {
        const std::size_t lf = body.find('\n');
        const std::size_t length = lf == std::string_view::npos ? body.size() : lf + 1;
        out.lines.push_back(body.substr(0, length));
        body.remove_prefix(length);
    }
    return out;
}

std::string_view line_content(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool is_path_statement(std::string_view line) {
    const Command command = command_of(line);
    return is_path_command(command.text) || is_set_path_command(command.text);
}

std::vector<std::string> statement_pieces(std::string_view line) {
    const std::string text = command_of(line).text;
    std::string_view value;
    if (const std::size_t equals = text.find('='); equals != std::string::npos)
        value = std::string_view(text).substr(equals + 1);
    else if (is_word(text, "PATH"))
        value = skip_blanks(std::string_view(text).substr(4));
    if (!value.empty() && value.back() == ';') value.remove_suffix(1);
    std::vector<std::string> pieces;
    while (!value.empty()) {
        const std::size_t semicolon = value.find(';');
        std::string_view piece = value.substr(0, semicolon);
        value.remove_prefix(semicolon == std::string_view::npos ? value.size() : semicolon + 1);
        piece = piece.substr(0, static_cast<std::size_t>(
                                    std::find_if(piece.begin(), piece.end(), is_control) - piece.begin()));
        if (!piece.empty() && piece != "%PATH%") pieces.emplace_back(piece);
    }
    return pieces;
}

bool read_path_statements(std::string_view text, PathList& list) {
    bool found = false;
    for (std::string_view line : split_lines(text).lines) {
        if (!is_path_statement(line)) continue;
        found = true;
        for (std::string& piece : statement_pieces(line)) list.entries.push_back(std::move(piece));
    }
    return found;
}

bool has_branches(std::string_view text) {
    int section = 0, first_with_statement = -1;
    for (std::string_view line : split_lines(text).lines) {
        if (is_label(line)) {
            ++section;
        } else if (is_path_statement(line)) {
            if (first_with_statement < 0)
                first_with_statement = section;
            else if (section != first_with_statement)
                return true;
        }
    }
    return false;
}

std::string intro_line(std::string directory) {
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    return directory + "$intro$.exe";
}

bool is_intro_line(std::string_view line) {
    const std::string text = crt::upper_case(trim_blanks(line_content(line)));
    constexpr std::string_view kIntro = "$INTRO$.EXE";
    return text == kIntro || text.ends_with("\\" + std::string(kIntro));
}

namespace {

// The new file as it is put together: both texts and what they hold.
class Writer {
public:
    explicit Writer(const InstallExtras& extras) : extras_(extras) {}

    // A line the editor writes, with its line end.
    void add_line(std::string_view content) {
        const bool intro = is_intro_line(content);
        out_.autoexec.append(content).append(kLineEnd);
        if (!intro) out_.second_copy.append(content).append(kLineEnd);
        out_.starts_intro = out_.starts_intro || intro;
    }
    // A PATH statement the editor writes.
    void add_statement(std::string_view content) {
        add_line(content);
        out_.longest_statement = std::max(out_.longest_statement, content.size());
    }
    // Bytes of the old file as they stand: a line or a line end. A line that starts the
    // introduction stays out of the copy (and out of both without `keep_intro_lines`).
    void copy(std::string_view bytes) {
        if (is_intro_line(bytes)) {
            if (!extras_.keep_intro_lines) return;
            out_.starts_intro = true;
            out_.autoexec.append(bytes);
            return;
        }
        copy_tail(bytes);
    }
    // What follows the first Ctrl-Z, in both files as it stands.
    void copy_tail(std::string_view bytes) {
        out_.autoexec.append(bytes);
        out_.second_copy.append(bytes);
    }
    // Install mode's lines after the new statement; `with_rem`: the REM line as well.
    void add_extras(bool with_rem) {
        if (!extras_.wanted) return;
        add_line(extras_.intro_line);
        if (with_rem) add_line(kRemLine);
    }
    NewContents& contents() { return out_; }

private:
    const InstallExtras& extras_;
    NewContents out_;
};

}  // namespace

NewContents compose(const std::string* old_text, std::string_view statement, const InstallExtras& extras) {
    Writer out(extras);
    TextLines text;
    if (old_text) text = split_lines(*old_text);
    bool replaced = false;
    for (std::string_view line : text.lines) {
        if (extras.wanted && is_install_line(line)) continue;
        if (!is_path_statement(line)) {
            out.copy(line);
            continue;
        }
        if (replaced) continue;
        replaced = true;
        out.add_statement((command_of(line).quiet ? "@" : "") + std::string(statement));
        out.add_extras(true);
    }
    if (!replaced) {
        if (!text.lines.empty() && !ends_with_line_end(text.lines.back())) out.copy(kLineEnd);
        out.add_statement(statement);
        out.add_extras(false);
    }
    out.copy_tail(text.tail);
    return std::move(out.contents());
}

NewContents compose_branches(const std::string& old_text, std::string_view directory,
                             const InstallExtras& extras) {
    Writer out(extras);
    const TextLines text = split_lines(old_text);
    const std::string wanted = crt::upper_case(directory);
    for (std::string_view line : text.lines) {
        if (extras.wanted && is_install_line(line)) continue;
        if (!is_path_statement(line)) {
            out.copy(line);
            continue;
        }
        const std::vector<std::string> pieces = statement_pieces(line);
        if (std::find(pieces.begin(), pieces.end(), wanted) != pieces.end()) {
            out.copy(line);
            continue;
        }
        // The directory goes where the statement's text begins: after the first "=",
        // or after PATH and its blanks; a statement that clears the PATH gets it alone.
        const std::string_view content = line_content(line);
        const std::string upper = crt::upper_case(content);
        std::size_t at = upper.find('=');
        if (at != std::string::npos) {
            ++at;
        } else {
            at = upper.find("PATH") + 4;
            while (at < content.size() && is_blank(content[at])) ++at;
        }
        std::string value(content.substr(at));
        const bool empty = trim_blanks(value).empty() || trim_blanks(value) == ";";
        std::string changed = std::string(content.substr(0, at));
        if (changed.back() != '=' && !is_blank(changed.back())) changed += ' ';
        changed += empty ? wanted : wanted + ";" + value;
        out.contents().changed = true;
        out.contents().longest_statement = std::max(out.contents().longest_statement, changed.size());
        out.copy(changed);
        out.copy(line_end_of(line));
    }
    if (!text.lines.empty() && !ends_with_line_end(text.lines.back())) out.copy(kLineEnd);
    out.add_extras(true);
    out.copy_tail(text.tail);
    return std::move(out.contents());
}

}  // namespace path_editor
