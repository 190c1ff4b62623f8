// Keeping HISTORY.DTA: read the old lines, write the new file, then swap it in.
#include "programs/interpreter/history.h"

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"

namespace interpreter {

std::vector<std::string> with_request(std::vector<std::string> lines, std::string_view request) {
    lines.emplace_back(request);
    if (lines.size() > kHistoryLines) lines.erase(lines.begin(), lines.end() - kHistoryLines);
    return lines;
}

bool record_request(const std::string& directory, std::string_view request) {
    const std::string file = directory + "HISTORY.DTA";
    const std::string fresh = directory + "HISTORY.$$$";
    const std::string old = directory + "HISTORY.OLD";

    std::vector<std::string> lines;
    {
        crt::TextFile in;
        if (in.open_read(file) == dos::OK) {
            std::string line;
            while (in.read_line(line)) {
                // The editor drops blanks at the end of a line; so does the history.
                while (!line.empty() && line.back() == ' ') line.pop_back();
                lines.push_back(line);
            }
        }
    }
    lines = with_request(std::move(lines), request);

    crt::TextFile out;
    if (out.open_write(fresh) != dos::OK) return false;
    bool written = true;
    for (const std::string& line : lines) written = out.write(line + "\n") && written;
    if (out.close() != dos::OK || !written) {
        dos::remove_file(fresh);
        return false;
    }
    // DOS renames only onto a free name: the old file steps aside, the new one takes
    // its name, and only then is the old one deleted. Should the second step fail, the
    // old file gets its name back.
    dos::remove_file(old);
    const bool had_old = dos::rename(file, old) == dos::OK;
    if (dos::rename(fresh, file) != dos::OK) {
        if (had_old) dos::rename(old, file);
        dos::remove_file(fresh);
        return false;
    }
    if (had_old) dos::remove_file(old);
    return true;
}

}  // namespace interpreter
