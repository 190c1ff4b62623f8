/*
 * Builds an installation diskette in the test machine's file system, with faults chosen by the
 * spec. Each archive starts as packed member records, which become one byte string and then one
 * file. A fault in a member is made in its record before the archive is written; a fault in the
 * archive is made in the finished bytes, so the packer cannot correct it.
 */
#include "programs/setup/tests/diskette.h"

#include <cstdio>
#include <map>
#include <span>

#include "libraries/lzh/packer.h"
#include "virtual_pc/machine/host_file.h"

namespace setup_test {

namespace {

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// A built program packed as the member `member_name`. Packing takes a moment: each is
// packed once per test program.
const extractor::MemberRecord& packed_program(const std::string& dos_name, const std::string& member_name) {
    static std::map<std::string, extractor::MemberRecord> cache;
    // Both names are in the key because COMMAND.COM can also be packed as $DORVAN$.EXE, which must
    // not be mistaken for the real one.
    const std::string key = dos_name + "=" + member_name;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const std::vector<uint8_t> data = bytes(machine::read_host_file(harness::built_program(dos_name)));
    // The reference returned stays good as the cache grows, since a std::map does not move its
    // elements.
    return cache[key] = lzhpack::pack_member(member_name, data, 0x1CCF5000);
}

std::string archive_of(const std::vector<extractor::MemberRecord>& members) {
    std::vector<uint8_t> out;
    lzhpack::write_archive(members, out);
    return text(out);
}

extractor::MemberRecord member(const std::string& name, const std::string& content) {
    return lzhpack::pack_member(name, bytes(content), 0x1CCF5000);
}

}  // namespace

std::string program_text(int n) {
    char line[64];
    std::snprintf(line, sizeof line, "program archive %d\r\n", n);
    return line;
}

void make_diskette(harness::Machine& m, const DisketteSpec& spec) {
    std::string dir = spec.dir;
    if (dir.back() != '\\') dir += '\\';
    m.install_program("SETUP.EXE", dir + "SETUP.EXE");
    if (spec.extractor) m.install_program("$TOBRIN$.EXE", dir + "$TOBRIN$.EXE");
    if (!spec.missing_help)
        m.write_file(dir + "OV-HELP.INS", archive_of({member("$INTRO$.HLP", "help\r\n")}));
    std::vector<extractor::MemberRecord> data = {member("CONFIG.DTA", "configuration\r\n")};
    if (spec.lexicon) data.push_back(member("LEXICON.DAT", "new lexicon\r\n"));
    data.push_back(member("HISTORY.DTA", "list files\r\n"));
    m.write_file(dir + "OV-DATA.INS", archive_of(data));
    // Counting starts at 1, so a fault field left at 0 matches no archive.
    for (int n = 1; n <= spec.program_archives; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "OVPROG%02d.INS", n);
        char file[32];
        std::snprintf(file, sizeof file, "PROG%02d.TXT", n);
        std::vector<extractor::MemberRecord> members = {member(file, program_text(n))};
        // XOR with a nonzero value changes the CRC whatever it was; the packed data stays intact.
        if (n == spec.bad_crc) members[0].crc ^= 0x0101;
        for (int k = 0; n == spec.bad_crc && k < spec.more_bad_crc; k++) {
            members.push_back(member("MORE" + std::to_string(k) + ".TXT", "more\r\n"));
            members.back().crc ^= 0x0101;
        }
        if (n == spec.outside_name) members.push_back(member("..\\OUT.TXT", "outside\r\n"));
        if (n == 2)
            members.push_back(
                packed_program(spec.shell_as_path_editor ? "COMMAND.COM" : "$DORVAN$.EXE", "$DORVAN$.EXE"));
        if (n == 3) members.push_back(packed_program("$REBOOT$.EXE", "$REBOOT$.EXE"));
        std::string archive = archive_of(members);
        if (n == spec.damaged) archive[1] = static_cast<char>(archive[1] + 1);  // header checksum
        if (n == spec.damaged_data) {
            // The first byte counts the header without its first two bytes: 34 puts the data at
            // offset 36 and the changed byte at 39. The unsigned cast keeps a length above 127
            // from turning negative.
            const size_t data = 2 + static_cast<unsigned char>(archive[0]);  // after the first header
            archive[data + 3] = static_cast<char>(archive[data + 3] ^ 0x55);
        }
        if (n == spec.cut_short) archive.resize(archive.size() - 5);
        m.write_file(dir + name, archive);
    }
}

}  // namespace setup_test
