// Questions and devices: free space (DISKFREE.EXE), dates (DATECALC.EXE), time,
// version, memory and current directory (SYSINFO.EXE), formatting a diskette
// (FMTDISK.EXE) and restarting ($REBOOT$.EXE).
#include <algorithm>

#include "libraries/command_lines/diskfree.h"
#include "programs/interpreter/commands.h"
#include "programs/interpreter/words.h"

namespace interpreter {

Outcome space_command(const Request& r) {
    const Meaning& m = r.m;
    const char* example = "how much space is free on drive C";
    std::vector<char> drives = named_drives(m);
    auto add = [&](char d) {
        if (std::find(drives.begin(), drives.end(), d) == drives.end()) drives.push_back(d);
    };
    // A path or a single letter after "on" names its drive: "free space in C:\WORK".
    for (const std::string& p : m.paths) {
        std::string f = full(r.context, p);
        if (is_letter(p))
            add(p[0]);
        else if (f.size() >= 2 && f[1] == ':')
            add(f[0]);
    }
    for (const std::string& t : m.targets)
        if (is_letter(t)) add(t[0]);
    if (m.here) add(r.context.current_drive);
    const bool compared = !m.compares.empty() || m.has_verb("COMPARE");
    if (m.everywhere || (drives.empty() && compared))
        if (r.context.all_drives)
            for (char d : r.context.all_drives()) add(d);
    if (drives.empty()) drives.push_back(r.context.current_drive);
    const bool most = m.compares.count("MOST") || m.compares.count("MORE");
    const bool least = m.compares.count("LEAST") || m.compares.count("LESS");
    if (most && least)
        return refuse("a comparison of free space", "not whether you ask for the most or the least", example);
    if (m.compares.count("TOTAL") && (most || least))
        return refuse("a question about free space", "not whether you ask for the total or a comparison",
                      example);
    const char* option = m.compares.count("TOTAL")       ? "/T"
                         : m.compares.count("MORE")      ? "/MC"
                         : m.compares.count("LESS")      ? "/LC"
                         : most || m.has_verb("COMPARE") ? "/M"
                         : least                         ? "/L"
                                                         : "";
    return space_of(drives, option);
}

Outcome space_of(const std::vector<char>& drives, std::string_view option) {
    if (drives.size() > command_lines::diskfree::kMaxDrives)
        return refuse("a question about free space", "at most 15 drives can be examined at a time",
                      "how much space is free on drive C");
    std::vector<std::string> arguments{"[" + std::string(drives.begin(), drives.end())};
    if (!option.empty()) arguments.emplace_back(option);
    return command("DISKFREE.EXE", arguments);
}

namespace {

const char* const kDateExample = "what date is it 10 days from now";

// "between March 1 and June 15": the days from one to the other, answered here, since
// DATECALC counts from today only.
Outcome days_between(const Request& r) {
    const DayFound& a = *r.m.day;
    const DayFound& b = *r.m.second_day;
    for (const DayFound* d : {&a, &b})
        if (!d->error.empty())
            return refuse("a question about the days between two dates", d->error, kDateExample);
    const long from = std::min(a.offset, b.offset), to = std::max(a.offset, b.offset);
    // From today to a day: DATECALC names it with its weekday and the count.
    if (from == 0 || to == 0) {
        const long offset = from == 0 ? to : from;
        return command("DATECALC.EXE", {std::to_string(offset),
                                        std::to_string(weekday_of(add_days(r.context.today, offset))), "$"});
    }
    const long days = to - from;
    return answer("From " + date_text(add_days(r.context.today, from)) + " to " +
                  date_text(add_days(r.context.today, to)) + " is " + std::to_string(days) +
                  (days == 1 ? " day." : " days."));
}

}  // namespace

Outcome date_command(const Request& r) {
    const char* example = kDateExample;
    if (r.m.day && r.m.second_day && (r.m.between || r.m.from)) return days_between(r);
    // "the day after Christmas": two days and no span between them.
    if (r.m.day && r.m.second_day)
        return refuse("a question about a date", "two days and not how they go together; ask about one",
                      "what day of the week is Christmas");
    if (r.m.between)
        return refuse("a question about the days between two dates", "only one date; name both",
                      "how many days between March 1, 1994 and June 15, 1994");
    // A day the word list does not know ("Easter", "Mother's Day") is never taken for
    // today.
    if (!r.m.day && !r.m.unknown_words.empty())
        return refuse("a question about a date", "not the day " + r.m.unknown_words[0],
                      "what day of the week is Christmas");
    long offset = 0;
    if (r.m.day) {
        if (!r.m.day->error.empty()) return refuse("a question about a date", r.m.day->error, example);
        offset = r.m.day->offset;
    }
    if (offset < -32768 || offset > 32767)
        return refuse("a question about a date", "it lies more than 32,767 days from today", example);
    const int weekday = weekday_of(add_days(r.context.today, offset));
    return command("DATECALC.EXE", {std::to_string(offset), std::to_string(weekday), "$"});
}

Outcome status_command(std::string_view option) { return command("SYSINFO.EXE", {std::string(option)}); }

Outcome format_command(const Request& r) {
    const Meaning& m = r.m;
    const char* example = "format the diskette in drive A";
    std::vector<char> drives = named_drives(m);
    for (const std::string& p : m.paths)
        if (is_letter(p)) drives.push_back(p[0]);
    // Nothing destructive is guessed: the drive is always named.
    if (drives.empty()) return refuse("\"format a diskette\"", "not in which drive", example);
    if (drives.size() > 1)
        return refuse("\"format a diskette\"", "more than one drive; format one diskette at a time", example);
    if (m.modes.count("HIGH") && m.modes.count("LOW"))
        return refuse("\"format a diskette\"", "not whether you want high or low density", example);
    const std::string density = m.modes.count("HIGH") ? "/H" : m.modes.count("LOW") ? "/L" : "/D";
    return format_of(drives[0], density, m.modes.count("SYSTEM") > 0);
}

Outcome format_of(char drive, std::string_view density, bool system) {
    return command("FMTDISK.EXE", {std::string(1, drive) + ":", std::string(density), system ? "/B" : "/N"});
}

Outcome reboot_command(const Request& r) {
    const Meaning& m = r.m;
    if (m.modes.count("WARM") && m.modes.count("COLD"))
        return refuse("\"restart the computer\"", "not whether warm or cold", "reboot warm");
    // A plain request asks twice before a warm restart; warm or cold restarts at once.
    // "reboot without asking" is the warm restart that asks nothing.
    const char* argument = m.modes.count("WARM") || m.modes.count("QUIET") ? "*W"
                           : m.modes.count("COLD")                         ? "*C"
                                                                           : "?";
    return command("$REBOOT$.EXE", {argument});
}

}  // namespace interpreter
