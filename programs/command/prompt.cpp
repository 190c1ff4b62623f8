// The prompt: PROMPT's text with DOS's $ codes, $P$G when PROMPT is not set.
//   $P drive and directory  $N drive  $G >  $L <  $B |  $Q =  $$ $  $_ new line
//   $D date  $T time  $V version  $E Esc  $H backspace
#include <cstdio>

#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {

std::string expand_prompt() {
    std::string text = dos::get_env("PROMPT");
    if (text.empty()) text = "$P$G";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        char code = static_cast<char>(text[++i] & ~0x20);
        char drive = static_cast<char>('A' + dos::get_current_drive());
        char buf[48];
        switch (text[i] == '$' ? '$' : text[i] == '_' ? '_' : code) {
            case 'P': {
                std::string cwd;
                if (dos::get_current_directory(0, cwd) != dos::OK) {
                    out += "Current drive is no longer valid";
                } else {
                    out += drive;
                    out += ":\\";
                    out += cwd;
                }
                break;
            }
            case 'N': out += drive; break;
            case 'G': out += '>'; break;
            case 'L': out += '<'; break;
            case 'B': out += '|'; break;
            case 'Q': out += '='; break;
            case '$': out += '$'; break;
            case '_': out += "\r\n"; break;
            case 'E': out += '\x1b'; break;
            case 'H': out += '\b'; break;
            case 'D': {
                static constexpr const char* kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
                dos::Date d = dos::get_date();
                std::snprintf(buf, sizeof buf, "%s %02d-%02d-%04d", kDays[d.weekday % 7], d.month, d.day,
                              d.year);
                out += buf;
                break;
            }
            case 'T': {
                dos::Time t = dos::get_time();
                std::snprintf(buf, sizeof buf, "%2d:%02d:%02d.%02d", t.hour, t.minute, t.second,
                              t.hundredths);
                out += buf;
                break;
            }
            case 'V': {
                int major = 0, minor = 0;
                dos::get_version(major, minor);
                std::snprintf(buf, sizeof buf, "MS-DOS Version %d.%02d", major, minor);
                out += buf;
                break;
            }
            default: break;  // unknown codes show nothing
        }
    }
    return out;
}

void show_prompt() {
    print("\r\n");
    print(expand_prompt());
}

}  // namespace command
