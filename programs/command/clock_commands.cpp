// DATE and TIME: the machine's date and time, and a new one typed or given.
//
//   DATE [mm-dd-yy]      "Current date is Sun 06-15-1994", then "Enter new date (mm-dd-yy): "
//   TIME [hh:mm[:ss[.xx]]][a|p]
//                        "Current time is 10:30:00.00a", then "Enter new time: "
//
// Enter alone keeps the clock as it is; what cannot be a date or a time is "Invalid
// date" or "Invalid time" and the question comes again. "-", "/" and "." separate the
// parts of a date; a two-digit year is 1980-2079.
#include <cctype>
#include <cstdio>

#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {
namespace {

// The numbers of `text` and the separators between them; false for anything else.
bool numbers_of(std::string_view text, std::string_view separators, std::vector<int>& numbers,
                std::string& seps) {
    numbers.clear();
    seps.clear();
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == start || i - start > 4) return false;
        numbers.push_back(std::stoi(std::string(text.substr(start, i - start))));
        if (i == text.size()) break;
        if (separators.find(text[i]) == std::string_view::npos) return false;
        seps += text[i++];
        if (i == text.size()) return false;
    }
    return !numbers.empty();
}

bool set_date_from(const std::string& text) {
    std::vector<int> n;
    std::string seps;
    if (!numbers_of(text, "-/.", n, seps) || n.size() != 3) return false;
    int year = n[2];
    if (year < 100) year += year >= 80 ? 1900 : 2000;
    return dos::set_date(year, n[0], n[1]);
}

bool set_time_from(const std::string& typed) {
    std::string text = typed;
    char half = 0;
    if (!text.empty() && std::isalpha(static_cast<unsigned char>(text.back()))) {
        half = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
        text.pop_back();
        if (half != 'A' && half != 'P') return false;
    }
    std::vector<int> n;
    std::string seps;
    if (!numbers_of(text, ":.", n, seps) || n.size() > 4) return false;
    // Hours, minutes and seconds go by ":", hundredths by ".".
    for (size_t k = 0; k < seps.size(); ++k)
        if (seps[k] != (k < 2 ? ':' : '.')) return false;
    int hour = n[0];
    if (half && (hour < 1 || hour > 12)) return false;
    if (half == 'P' && hour < 12) hour += 12;
    if (half == 'A' && hour == 12) hour = 0;
    return dos::set_time(hour, n.size() > 1 ? n[1] : 0, n.size() > 2 ? n[2] : 0, n.size() > 3 ? n[3] : 0);
}

// Asks until a valid answer or Enter alone; `given` is tried first.
int ask_and_set(std::string given, const char* question, const char* invalid,
                bool (*apply)(const std::string&)) {
    for (;;) {
        if (!given.empty()) {
            if (apply(given)) return 0;
            println(invalid);
        }
        print(question);
        std::optional<std::string> answer = read_answer(20);
        if (!answer) return 1;
        given = trim(*answer);
        if (given.empty()) return 0;
    }
}

}  // namespace

int cmd_date(std::string_view args) {
    static constexpr const char* kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::string given = trim(args);
    if (given.empty()) {
        dos::Date d = dos::get_date();
        char line[48];
        std::snprintf(line, sizeof line, "Current date is %s %02d-%02d-%04d", kDays[d.weekday % 7], d.month,
                      d.day, d.year);
        println(line);
    }
    return ask_and_set(given, "Enter new date (mm-dd-yy): ", "Invalid date", set_date_from);
}

int cmd_time(std::string_view args) {
    std::string given = trim(args);
    if (given.empty()) {
        dos::Time t = dos::get_time();
        int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
        char line[48];
        std::snprintf(line, sizeof line, "Current time is %2d:%02d:%02d.%02d%c", hour12, t.minute, t.second,
                      t.hundredths, t.hour < 12 ? 'a' : 'p');
        println(line);
    }
    return ask_and_set(given, "Enter new time: ", "Invalid time", set_time_from);
}

}  // namespace command
