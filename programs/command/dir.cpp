// DIR [path][pattern] [/W] [/B] [/P] [/A]: the entries of a directory in DOS's listing:
//
//    Volume in drive C is ORVALE
//    Directory of C:\WORK
//
//   .            <DIR>     06-15-94  10:30a
//   LETTER   DOC        64 05-09-94  11:20a
//           2 file(s)         64 bytes
//                       1234567 bytes free
//
// Hidden and system entries are left out unless /A is given. A name without an
// extension stands for NAME.*, a directory for its *.*.
#include <cctype>
#include <cstdio>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

// The switches and the running state of one DIR command. They are shared through g_dir, so the
// output helpers need no extra parameters.
struct Listing {
    bool wide = false, bare = false, all = false;
    Pager pager;  // /P
    int column = 0;  // in the wide form
};

Listing g_dir;

void line_out(std::string_view text) { g_dir.pager.line(text); }

// Fills up with blanks but does not cut: a longer text keeps its length and pushes the following
// columns to the right.
std::string pad(std::string_view s, size_t width) {
    std::string out(s);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

// Splits at the first dot. "." and ".." are kept whole as the base, otherwise their dots would be
// taken for separators and the base would come out empty.
void split_name(const std::string& name, std::string& base, std::string& ext) {
    size_t dot = name.find('.');
    if (name == "." || name == ".." || dot == std::string::npos) {
        base = name;
        ext.clear();
    } else {
        base = name.substr(0, dot);
        ext = name.substr(dot + 1);
    }
}

// A DOS date holds the years since 1980 in the top 7 bits, then 4 bits of month and 5 of day.
// 0x1CCF gives 14, 6 and 15, shown as 06-15-94; the year 2000 shows as 00.
std::string date_text(uint16_t date) {
    char buf[16];
    int year = 1980 + (date >> 9), month = (date >> 5) & 0x0F, day = date & 0x1F;
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", month, day, year % 100);
    return buf;
}

// A DOS time holds the hour in the top 5 bits and the minute in the next 6; the seconds below are
// not shown. 0x53C0 gives 10 and 30, so "10:30a".
std::string time_text(uint16_t time) {
    char buf[16];
    int hour = time >> 11, minute = (time >> 5) & 0x3F;
    char half = hour >= 12 ? 'p' : 'a';
    // Hours 0 and 12 both show as 12, told apart by the letter: 12:00a is midnight and 12:00p
    // noon.
    int h12 = hour % 12 == 0 ? 12 : hour % 12;
    std::snprintf(buf, sizeof buf, "%2d:%02d%c", h12, minute, half);
    return buf;
}

std::string entry_line(const dos::DirEntry& e) {
    std::string base, ext;
    split_name(e.name, base, ext);
    char size[16];
    // Both forms fill 10 characters, which keeps the date column in line for files and
    // directories.
    if (e.attr & dos::A_DIRECTORY)
        std::snprintf(size, sizeof size, " <DIR>    ");
    else
        std::snprintf(size, sizeof size, "%10lu", static_cast<unsigned long>(e.size));
    return pad(base, 8) + " " + pad(ext, 3) + size + " " + date_text(e.date) + "  " + time_text(e.time);
}

// Names are printed directly and only the end of a row goes through line_out, so the pager is
// handed one line per row and not one per name. The column count lives in g_dir between calls.
void wide_entry(const dos::DirEntry& e) {
    std::string text = (e.attr & dos::A_DIRECTORY) ? "[" + e.name + "]" : e.name;
    // The fifth column is not padded: 80 characters would wrap the cursor to the next row.
    print(g_dir.column < 4 ? pad(text, 16) : text);
    if (++g_dir.column == 5) {
        g_dir.column = 0;
        line_out("");
    }
}

// The search pattern for DIR's argument.
std::string pattern_for(std::string spec) {
    if (spec.empty()) return "*.*";
    char last = spec.back();
    // "A:" becomes "A:*.*", the current directory of that drive, not its root.
    if (last == ':' || last == '\\') return spec + "*.*";
    bool wild = has_wildcards(spec);
    uint8_t attr = 0;
    if (!wild && dos::get_attributes(spec, attr) == dos::OK && (attr & dos::A_DIRECTORY))
        return spec + "\\*.*";
    size_t leaf_at = spec.find_last_of("\\:");
    leaf_at = leaf_at == std::string::npos ? 0 : leaf_at + 1;
    std::string leaf = spec.substr(leaf_at);
    // Must come before the two dot tests below: "." and ".." contain a dot, and the last of them
    // would turn ".." into "*..".
    if (leaf == "." || leaf == "..") return spec + "\\*.*";
    if (leaf.find('.') == std::string::npos) return spec + ".*";
    // An extension alone stands for all names with it: "C:\.TXT" becomes "C:\*.TXT".
    if (leaf[0] == '.') return spec.substr(0, leaf_at) + "*" + leaf;
    return spec;
}

// The directory part of a pattern, for "Directory of".
std::string directory_part(const std::string& pattern) {
    size_t slash = pattern.find_last_of('\\');
    if (slash != std::string::npos) {
        std::string dir = pattern.substr(0, slash);
        // A root needs its backslash back: "C:\*.*" is cut to "C:", which alone would mean the
        // drive's current directory.
        if (dir.empty() || (dir.size() == 2 && dir[1] == ':')) dir += '\\';
        return dir;
    }
    if (pattern.size() >= 2 && pattern[1] == ':') return pattern.substr(0, 2) + ".";
    return ".";
}

}  // namespace

// Gives "" both for a disk without a label and for a search that fails, so callers cannot tell the
// two apart.
std::string volume_label(char drive) {
    dos::Search search;
    dos::DirEntry e;
    std::string root = std::string(1, drive) + ":\\*.*";
    for (int rc = dos::find_first(root, dos::A_LABEL, search, e); rc == dos::OK;
         rc = dos::find_next(search, e)) {
        if (!(e.attr & dos::A_LABEL)) continue;
        std::string label = e.name;
        // A label is stored like a file name, with a dot after eight characters: "ACCOUNTI.NG" is
        // put together again as "ACCOUNTING".
        if (label.size() > 8 && label[8] == '.') label.erase(8, 1);
        return label;
    }
    return "";
}

int cmd_dir(std::string_view args) {
    // g_dir outlives the command, so without this reset the switches and the column of the
    // previous DIR would still hold.
    g_dir = Listing{};
    std::string spec;
    std::string text(args);
    // Switches may stand anywhere, also right after a name ("DIR *.TXT/W").
    std::vector<std::string> words;
    {
        std::string current;
        // Runs one step past the end, where a made-up blank pushes out the last word.
        for (size_t i = 0; i <= text.size(); ++i) {
            char c = i < text.size() ? text[i] : ' ';
            if (is_delimiter(c) || c == '/') {
                if (!current.empty()) words.push_back(current);
                current.clear();
                // A slash ends one word and begins the next, so "*.TXT/W/P" gives "*.TXT", "/W"
                // and "/P".
                if (c == '/') current = "/";
                continue;
            }
            current += c;
        }
    }
    for (const std::string& w : words) {
        if (w[0] == '/') {
            // Only the first letter after the slash counts. A slash alone gives 0 and ends up as
            // an invalid switch.
            char sw = w.size() > 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(w[1]))) : 0;
            if (sw == 'W')
                g_dir.wide = true;
            else if (sw == 'B')
                g_dir.bare = true;
            else if (sw == 'P')
                g_dir.pager.pause = true;
            else if (sw == 'A')
                g_dir.all = true;
            else {
                println("Invalid switch - " + crt::upper_case(w));
                return 1;
            }
            continue;
        }
        if (!spec.empty()) {
            println("Too many parameters - " + crt::upper_case(w));
            return 1;
        }
        spec = crt::upper_case(w);
    }

    std::string pattern = pattern_for(spec);
    std::string directory;
    int rc = dos::truename(directory_part(pattern), directory);
    if (rc != dos::OK) {
        if (rc == dos::E_INVALID_DRIVE)
            println("Invalid drive");
        else if (rc != dos::E_FAIL_ON_INT24)
            println("Path not found");
        return 1;
    }
    char drive = directory[0];
    if (!g_dir.bare) {
        println();
        std::string label = volume_label(drive);
        if (label.empty())
            line_out(std::string(" Volume in drive ") + drive + " has no label");
        else
            line_out(std::string(" Volume in drive ") + drive + " is " + label);
        line_out(" Directory of " + directory);
        line_out("");
    }
    uint8_t mask = dos::A_DIRECTORY | (g_dir.all ? dos::A_HIDDEN | dos::A_SYSTEM : 0);
    dos::Search search;
    dos::DirEntry e;
    long files = 0;
    unsigned long long bytes = 0;
    // rc is used again here so that, after the loop, it still tells why the search ended.
    for (rc = dos::find_first(pattern, mask, search, e); rc == dos::OK && !shell().cancelled;
         rc = dos::find_next(search, e)) {
        if (e.attr & dos::A_LABEL) continue;
        if (g_dir.bare) {
            // Skipped before the count, so under /B a subdirectory holding only these two ends in
            // "File not found".
            if (e.name == "." || e.name == "..") continue;
            line_out(e.name);
        } else if (g_dir.wide) {
            wide_entry(e);
        } else {
            line_out(entry_line(e));
        }
        ++files;
        if (!(e.attr & dos::A_DIRECTORY)) bytes += e.size;
    }
    // Ends a row left unfinished; a full row of five has already been ended and has set the column
    // to 0.
    if (g_dir.wide && g_dir.column != 0) line_out("");
    // Comes before the count test, so a listing broken off early is not reported as "File not
    // found".
    if (shell().cancelled) return 1;
    if (files == 0) {
        if (rc != dos::E_FAIL_ON_INT24) println("File not found");
        return 1;
    }
    if (g_dir.bare) return 0;
    char buf[64];
    // The byte count ends in column 28 (9 + 8 + 11), where the "%28llu" of the free space ends
    // too.
    std::snprintf(buf, sizeof buf, "%9ld file(s)%11llu bytes", files, bytes);
    line_out(buf);
    dos::DiskSpace space;
    // Drives are numbered from 1 for A, so C is 3. If the call fails, only this line is left out
    // and DIR still succeeds.
    if (dos::get_free_space(drive - 'A' + 1, space) == dos::OK) {
        unsigned long long free_bytes = static_cast<unsigned long long>(space.free_clusters) *
                                        space.sectors_per_cluster * space.bytes_per_sector;
        std::snprintf(buf, sizeof buf, "%28llu bytes free", free_bytes);
        line_out(buf);
    }
    return 0;
}

}  // namespace command
