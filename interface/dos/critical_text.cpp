// DOS's texts of the critical errors, the same on every PC: the names of the codes and
// the first line of DOS's question, for a program's handler that asks its own.
#include <string>
#include <string_view>

#include "interface/dos/dos.h"

namespace dos {

std::string_view critical_error_text(int code) {
    static constexpr std::string_view kTexts[16] = {
        "Write protect error", "Invalid unit",
        "Not ready",           "Invalid device request",
        "Data error",          "Invalid device request parameters",
        "Seek error",          "Invalid media type",
        "Sector not found",    "Printer out of paper error",
        "Write fault error",   "Read fault error",
        "General failure",     "Sharing violation",
        "Lock violation",      "Invalid disk change"};
    return code >= 0 && code < 16 ? kTexts[code] : kTexts[12];
}

std::string critical_error_line(const CriticalError& error, std::string_view device_name) {
    std::string line(critical_error_text(error.code));
    line += error.writing ? " writing " : " reading ";
    if (error.disk && error.drive >= 0) {
        line += "drive ";
        line += static_cast<char>('A' + error.drive);
    } else {
        line += "device";
        if (!device_name.empty()) {
            line += ' ';
            line += device_name;
        }
    }
    return line;
}

}  // namespace dos
