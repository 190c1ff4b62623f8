/*
 * Runs archive tools through the shell and builds repeatable sample files to feed them. Each run
 * gets its own temporary directory: the input is written there, the command changes into it, and
 * what the tool leaves is read into memory before the directory is removed. Extracted names are
 * put in capitals so that they can be looked up by the names the files were packed under, however
 * the tool cased them.
 */
#include "libraries/lzh/tests/archiver.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "interface/text/text.h"
#include "virtual_pc/machine/host_file.h"

namespace fs = std::filesystem;

namespace archiver {

namespace {

fs::path make_temp_dir() {
    // mkdtemp writes the chosen name over the X's, so it needs a string it may change. An empty
    // path means failure, and the callers test for it before touching the disk.
    std::string pattern = (fs::temp_directory_path() / "extractor-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The string must hold no single quote, which would end the shell word early.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

std::string words(size_t size, uint32_t seed) {
    static const char* vocabulary[] = {"archive", "member", "window",  "copy",      "the",  "of",
                                       "decoder", "DOS",    "install", "directory", "file", "and",
                                       "a",       "code",   "length",  "table",     "\r\n"};
    // The seed fixes the text, and taking the remainder directly avoids the standard
    // distributions, whose results differ between libraries.
    std::mt19937 rng(seed);
    std::string out;
    while (out.size() < size) {
        out += vocabulary[rng() % (sizeof vocabulary / sizeof *vocabulary)];
        out += ' ';
    }
    // The loop stops at or past the size, so this cut may fall inside a word.
    out.resize(size);
    return out;
}

std::string random_bytes(size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string out(size, '\0');
    for (char& c : out) c = static_cast<char>(rng());
    return out;
}

}  // namespace

bool have_tool(const std::string& command) {
    return std::system(("command -v " + command + " >/dev/null 2>&1").c_str()) == 0;
}

void write_host_file(const std::string& path, const std::string& data) {
    std::ofstream f(path, std::ios::binary);
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::optional<std::string> jlha(const std::vector<File>& files, const std::string& command) {
    fs::path dir = make_temp_dir();
    if (dir.empty()) return std::nullopt;
    std::string names;
    for (const File& f : files) {
        write_host_file((dir / f.name).string(), f.data);
        names += " " + quoted(f.name);
    }
    // Running inside the directory lets the files be named without a path.
    std::string cmd =
        "cd " + quoted(dir.string()) + " && jlha " + command + " ARCHIVE.LZH" + names + " >/dev/null 2>&1";
    std::optional<std::string> result;
    // A zero exit status alone is not enough: the archive must also exist, or the result stays
    // nullopt.
    if (std::system(cmd.c_str()) == 0 && fs::exists(dir / "ARCHIVE.LZH"))
        result = machine::read_host_file((dir / "ARCHIVE.LZH").string());
    fs::remove_all(dir);
    return result;
}

// Runs the tool twice: once to test the members, for the CRC verdicts, and once to extract them.
// The semicolon between the two lets extraction go ahead whatever the test found, and the exit
// status is ignored because damaged members are a result to report. Carriage returns become line
// feeds so that text redrawn on one terminal line splits into lines.
Extracted lhasa(const std::string& archive) {
    Extracted out;
    fs::path dir = make_temp_dir();
    if (dir.empty()) return out;
    write_host_file((dir / "ARCHIVE.LZH").string(), archive);
    fs::create_directory(dir / "out");
    // "lhasa t" reports each member as "NAME<TAB>- Tested" or "NAME<TAB>- CRC error".
    std::string cmd = "cd " + quoted(dir.string()) +
                      " && lhasa t ARCHIVE.LZH 2>&1 | tr '\\r' '\\n' > T.TXT;" +
                      " cd out && lhasa xf ../ARCHIVE.LZH >/dev/null 2>&1";
    (void)std::system(cmd.c_str());
    std::istringstream report(machine::read_host_file((dir / "T.TXT").string()));
    for (std::string line; std::getline(report, line);) {
        size_t tab = line.find('\t');
        // Lines without a tab name no member. A line with a tab but neither verdict adds no entry,
        // so a name absent from crc_ok means no verdict, not a failed check.
        if (tab == std::string::npos) continue;
        std::string name = machine::ascii_upper(line.substr(0, tab));
        if (line.find("- Tested", tab) != std::string::npos) out.crc_ok[name] = true;
        if (line.find("CRC error", tab) != std::string::npos) out.crc_ok[name] = false;
    }
    // Paths are taken relative to the output directory, so a file extracted into a subdirectory
    // keeps that part in its key.
    for (const auto& entry : fs::recursive_directory_iterator(dir / "out"))
        if (entry.is_regular_file())
            out.files[machine::ascii_upper(fs::relative(entry.path(), dir / "out").string())] =
                machine::read_host_file(entry.path().string());
    fs::remove_all(dir);
    return out;
}

ToolRun run_tool(const std::string& archive, const std::string& command) {
    ToolRun out;
    fs::path dir = make_temp_dir();
    if (dir.empty()) return out;
    write_host_file((dir / "ARCHIVE.LZH").string(), archive);
    fs::create_directory(dir / "out");
    // The output goes to the parent directory so that it is not counted among the tool's files.
    // Input from /dev/null gives a tool that asks a question end of file instead of leaving the
    // test waiting.
    const std::string cmd =
        "cd " + quoted((dir / "out").string()) + " && " + command + " > ../OUTPUT.TXT 2>&1 < /dev/null";
    const int status = std::system(cmd.c_str());
    // A shell that did not exit normally gives -1, the same value as when no directory could be
    // made.
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.output = machine::read_host_file((dir / "OUTPUT.TXT").string());
    for (char& c : out.output)
        if (c == '\r') c = '\n';
    for (const auto& entry : fs::recursive_directory_iterator(dir / "out"))
        if (entry.is_regular_file())
            out.files[machine::ascii_upper(fs::relative(entry.path(), dir / "out").string())] =
                machine::read_host_file(entry.path().string());
    fs::remove_all(dir);
    return out;
}

// The directory is new on each call, so adding starts a fresh archive.
std::optional<std::string> lha_add(const std::vector<File>& files) { return jlha(files, "a"); }

std::vector<File> sample_files() {
    std::vector<File> files;
    files.push_back({"EMPTY.DAT", ""});
    files.push_back({"P8192.TXT", words(8192, 1)});
    files.push_back({"P8193.TXT", words(8193, 2)});
    files.push_back({"ONEBYTE.DAT", "A"});
    // One byte repeated: copies of distance 1 that overlap every byte they write and
    // run over the ends of pieces.
    files.push_back({"RUN.DAT", std::string(100000, 'x') + "y" + std::string(30000, '\0')});
    // Short periods: overlapping copies.
    {
        std::string s;
        // The run of 0 to 6 dashes changes the distance between repeats, from 9 to 15 characters
        // per round.
        for (int i = 0; i < 3000; i++) s += "abcabcabd" + std::string(static_cast<size_t>(i % 7), '-');
        files.push_back({"PERIODS.TXT", s});
    }
    // Incompressible (jlha stores it) and mostly incompressible (compressed, literal-heavy).
    files.push_back({"RANDOM.DAT", random_bytes(40000, 3)});
    files.push_back({"MIXED.DAT", random_bytes(30000, 4) + words(20000, 5) + random_bytes(30000, 6)});
    // Text longer than the window, with repeats reaching back across it.
    {
        // The second base starts 120000 bytes after the first, far beyond an 8192-byte window.
        std::string base = words(20000, 7);
        files.push_back({"TEXT.TXT", base + words(100000, 8) + base});
    }
    return files;
}

std::vector<File> many_files(int count) {
    std::vector<File> files;
    for (int i = 0; i < count; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "F%03d.TXT", i);
        // Sizes grow by 37 and wrap below 2000: file 0 is empty, file 54 has 1998 bytes and file
        // 55 has 35. Each file has its own seed, so equal sizes would still not mean equal text.
        files.push_back({name, words(static_cast<size_t>(i * 37 % 2000), static_cast<uint32_t>(100 + i))});
    }
    return files;
}

}  // namespace archiver
