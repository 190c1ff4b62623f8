// AUTOEXEC.BAT's lines, its PATH statements and the composition of the new file.
#include "programs/path_editor/autoexec_text.h"

#include <algorithm>

#include "interface/crt/crt.h"

namespace path_editor {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The line's content upper-cased, leading blanks removed: the form a statement is
// recognised and cut in.
std::string statement_text(std::string_view line) {
    std::string_view content = line_content(line);
    content.remove_prefix(std::min(content.find_first_not_of(' '), content.size()));
    return crt::upper_case(content);
}

bool ends_with_line_end(std::string_view text) { return !text.empty() && text.back() == '\n'; }

// A line that an earlier installation added: the introduction's line (from any product
// directory: an installation on C: and then on D: before the first boot) or the REM
// line. An installation writes its own lines in their place, so none is doubled and no
// introduction is started from a directory that the first boot no longer knows.
bool is_install_line(std::string_view line) {
    const std::string_view content = line_content(line);
    const std::size_t first = content.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    const std::size_t last = content.find_last_not_of(" \t");
    const std::string text = crt::upper_case(content.substr(first, last - first + 1));
    constexpr std::string_view kIntro = "$INTRO$.EXE";
    if (text == kIntro) return true;
    if (text.size() > kIntro.size() && text.ends_with(kIntro) && text[text.size() - kIntro.size() - 1] == '\\')
        return true;
    return text == crt::upper_case(kRemLine);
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
    const std::string text = statement_text(line);
    for (std::string_view keyword : {"PATH ", "SET PATH ", "PATH=", "SET PATH="})
        if (starts_with(text, keyword)) return true;
    return false;
}

std::vector<std::string> statement_pieces(std::string_view line) {
    std::string text = statement_text(line);
    if (!text.empty() && text.back() == ';') text.pop_back();
    const std::size_t keyword_end = text.find(text.find('=') != std::string::npos ? '=' : ' ');
    std::vector<std::string> pieces;
    if (keyword_end == std::string::npos) return pieces;
    std::string_view rest = std::string_view(text).substr(keyword_end + 1);
    while (!rest.empty()) {
        const std::size_t semicolon = rest.find(';');
        std::string_view piece = rest.substr(0, semicolon);
        rest.remove_prefix(semicolon == std::string_view::npos ? rest.size() : semicolon + 1);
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

std::string intro_line(std::string directory) {
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    return directory + "$intro$.exe";
}

NewContents compose(const std::string* old_text, std::string_view statement, const InstallExtras& extras) {
    NewContents out;
    // Appends a line to both files, or only to AUTOEXEC.BAT.
    auto add_line = [&out](std::string_view content, bool in_second_copy) {
        out.autoexec.append(content).append(kLineEnd);
        if (in_second_copy) out.second_copy.append(content).append(kLineEnd);
    };
    auto add_copied = [&out](std::string_view bytes) {
        out.autoexec.append(bytes);
        out.second_copy.append(bytes);
    };

    TextLines text;
    if (old_text) text = split_lines(*old_text);
    bool replaced = false;
    for (std::string_view line : text.lines) {
        if (extras.wanted && is_install_line(line)) continue;
        if (!is_path_statement(line)) {
            add_copied(line);
            continue;
        }
        if (replaced) continue;
        replaced = true;
        add_line(statement, true);
        if (extras.wanted) {
            add_line(extras.intro_line, false);
            add_line(kRemLine, true);
        }
    }
    if (!replaced) {
        if (!text.lines.empty() && !ends_with_line_end(text.lines.back())) add_copied(kLineEnd);
        add_line(statement, true);
        if (extras.wanted) add_line(extras.intro_line, false);
    }
    add_copied(text.tail);
    return out;
}

}  // namespace path_editor
