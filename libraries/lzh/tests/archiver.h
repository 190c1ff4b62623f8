// Archives made and extracted by tools we did not write: Debian's jlha (which makes
// level-1 -lh5- and -lh0- archives) and lhasa (which extracts them). Tests skip when
// a tool is missing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace archiver {

struct File {
    std::string name;  // an 8.3 name in capitals
    std::string data;
};

bool have_tool(const std::string& command);

// The archive jlha makes of the files with `command`: "c1" (compressed -lh5-, level-1
// headers; jlha stores a member as -lh0- when compressing does not pay) or "cz1" (all
// members -lh0-). nullopt when jlha fails.
std::optional<std::string> jlha(const std::vector<File>& files, const std::string& command = "c1");

// What lhasa makes of an archive: the files it extracts (names in capitals) and, per
// member, whether its CRC check passed.
struct Extracted {
    std::map<std::string, std::string> files;
    std::map<std::string, bool> crc_ok;
};
Extracted lhasa(const std::string& archive);

// A host tool run on an archive (as ../ARCHIVE.LZH, from an empty directory): what it
// wrote (standard output and error together, carriage returns made line feeds), its
// exit status and the files it left in the directory (names in capitals).
struct ToolRun {
    int status = -1;
    std::string output;
    std::map<std::string, std::string> files;
};
ToolRun run_tool(const std::string& archive, const std::string& command);

// The archive `lha a` (Debian's jlha) makes of the files; nullopt when it fails.
std::optional<std::string> lha_add(const std::vector<File>& files);

// Files that exercise the decoder: empty, 8192 and 8193 bytes, long runs, short
// periods (overlapping copies), incompressible data, text.
std::vector<File> sample_files();
// Many small members.
std::vector<File> many_files(int count);

void write_host_file(const std::string& path, const std::string& data);

}  // namespace archiver
