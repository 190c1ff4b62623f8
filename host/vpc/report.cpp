// Report pieces: code page 437 decoding and the screen in JSON form.
#include "host/vpc/report.h"

#include <utility>

#include "interface/bios/charset.h"
#include "virtual_pc/machine/started.h"

namespace vpc {

std::string cp437_text(std::string_view bytes) { return bios::cp437_stream_text(bytes); }

nlohmann::json screen_json(const uint8_t* video) {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < 25; ++r) {
        std::string row;
        for (int c = 0; c < 80; ++c) bios::append_utf8(row, bios::cp437_to_unicode(video[(r * 80 + c) * 2]));
        rows.push_back(std::move(row));
    }
    return rows;
}

nlohmann::json attributes_json(const uint8_t* video) {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < 25; ++r) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string row(160, '0');
        for (int c = 0; c < 80; ++c) {
            uint8_t attribute = video[(r * 80 + c) * 2 + 1];
            row[c * 2] = kDigits[attribute >> 4];
            row[c * 2 + 1] = kDigits[attribute & 0x0F];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

nlohmann::json cursor_json(int row0, int col0, bool visible) {
    return {{"row", row0 + 1}, {"column", col0 + 1}, {"visible", visible}};
}

const char* outcome_name(machine::Outcome outcome) {
    switch (outcome) {
        case machine::Outcome::exited: return "exited";
        case machine::Outcome::rebooted_warm: return "rebooted-warm";
        case machine::Outcome::rebooted_cold: return "rebooted-cold";
        case machine::Outcome::waiting_for_key: return "waiting-for-key";
        case machine::Outcome::timeout: return "timeout";
        case machine::Outcome::crashed: return "crashed";
        case machine::Outcome::none: break;
    }
    return "exited";
}

nlohmann::json programs_json(const std::string& record_file) {
    nlohmann::json programs = nlohmann::json::array();
    for (const machine::StartedProgram& p : machine::read_started(record_file)) {
        nlohmann::json entry = {{"path", cp437_text(p.path)}, {"tail", cp437_text(p.tail)}, {"how", p.how}};
        if (p.exit_code) entry["exit_code"] = *p.exit_code;
        programs.push_back(entry);
    }
    return programs;
}

}  // namespace vpc
