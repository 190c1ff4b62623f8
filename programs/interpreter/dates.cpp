// Finding a day in the tokens of a request.
#include "programs/interpreter/dates.h"

#include <algorithm>
#include <array>

#include "programs/interpreter/words.h"

namespace interpreter {
namespace {

using namespace std::chrono;

// More days than DATECALC takes; what lies beyond is refused as a whole.
constexpr long kFarAway = 1000000;

const std::vector<std::string> kMonthNames = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};

// The tokens that are not filler, as positions into the list.
std::vector<std::size_t> meaningful(const std::vector<Token>& tokens) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!tokens[i].filler() && !tokens[i].used) at.push_back(i);
    return at;
}

// A number at position k: digits, or number words added up ("twenty one"), with
// "hundred" and "thousand" multiplying what stands before them. Sets `end`.
std::optional<long> read_number(const std::vector<Token>& tokens, const std::vector<std::size_t>& at,
                                std::size_t k, std::size_t& end) {
    const Token& t = tokens[at[k]];
    if (!t.sense) {
        end = k + 1;
        return number_of(t.text);
    }
    if (!t.is("number")) return std::nullopt;
    long value = 0;
    std::size_t j = k;
    while (j < at.size() && tokens[at[j]].is("number")) {
        long n = std::stol(tokens[at[j]].sense->meaning);
        if (n >= 100)
            value = (value == 0 ? 1 : value) * n;
        else
            value += n;
        // Far beyond any day DATECALC can name; kept there so that nothing overflows.
        value = std::min(value, kFarAway);
        ++j;
    }
    end = j;
    return value;
}

// "D7" is seven days, "M1" one calendar month.
struct Unit {
    bool months;
    long count;
};
std::optional<Unit> unit_at(const std::vector<Token>& tokens, const std::vector<std::size_t>& at,
                            std::size_t k) {
    if (k >= at.size() || !tokens[at[k]].is("unit")) return std::nullopt;
    const std::string& m = tokens[at[k]].sense->meaning;
    return Unit{m[0] == 'M', std::stol(m.substr(1))};
}

long months_later(year_month_day today, long months) {
    if (months > 1200 || months < -1200) return months > 0 ? kFarAway : -kFarAway;
    year_month_day target =
        year_month_day(today.year(), today.month(), today.day()) + std::chrono::months(months);
    if (!target.ok())
        target = year_month_day(year_month_day_last(target.year(), month_day_last(target.month())));
    return (sys_days(target) - sys_days(today)).count();
}

long span(year_month_day today, long sign, long n, const Unit& unit) {
    n = std::min(n, kFarAway);
    return unit.months ? months_later(today, sign * n * unit.count) : sign * n * unit.count;
}

void mark(std::vector<Token>& tokens, const std::vector<std::size_t>& at, std::size_t from, std::size_t to) {
    for (std::size_t j = from; j < to && j < at.size(); ++j) tokens[at[j]].used = true;
}

int year_from(long y) {
    if (y < 100) return static_cast<int>(y < 80 ? 2000 + y : 1900 + y);
    return static_cast<int>(y);
}

DayFound day_of_date(year_month_day today, int y, long m, long d) {
    const bool in_range = m >= 1 && m <= 12 && d >= 1 && d <= 31 && y >= 1 && y <= 9999;
    const year_month_day date =
        in_range ? year_month_day{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))}
                 : year_month_day{};
    if (!in_range || !date.ok()) {
        std::string name = m >= 1 && m <= 12 ? kMonthNames[m - 1] + " " + std::to_string(d)
                                             : std::to_string(m) + "/" + std::to_string(d);
        return {0, "there is no day " + name + ", " + std::to_string(y)};
    }
    return {static_cast<long>((sys_days(date) - sys_days(today)).count()), ""};
}

// "6/20/94", "6-20-1994", "6/20": month, day and an optional year.
std::optional<DayFound> numeric_date(std::string_view word, year_month_day today) {
    long parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (i <= word.size() && count < 3) {
        std::size_t j = i;
        while (j < word.size() && word[j] >= '0' && word[j] <= '9') ++j;
        if (j == i || j - i > 4) return std::nullopt;
        parts[count++] = std::stol(std::string(word.substr(i, j - i)));
        if (j == word.size()) break;
        if (word[j] != '/' && word[j] != '-') return std::nullopt;
        i = j + 1;
    }
    if (count < 2 || i > word.size()) return std::nullopt;
    int y = count == 3 ? year_from(parts[2]) : static_cast<int>(today.year());
    return day_of_date(today, y, parts[0], parts[1]);
}

// The position of the scan and what the recognisers share: the tokens, the meaningful
// positions among them and today.
struct Scan {
    std::vector<Token>& tokens;
    const std::vector<std::size_t>& at;
    year_month_day today;

    const Token& token(std::size_t k) const { return tokens[at[k]]; }
    bool has(std::size_t k) const { return k < at.size(); }
};

// Each recogniser looks at the expression that may begin at position k; it marks the
// tokens it takes and returns the day, or nullopt.
using Recogniser = std::optional<DayFound> (*)(Scan& s, std::size_t k);

// today, yesterday, tomorrow, the day after tomorrow
std::optional<DayFound> day_word(Scan& s, std::size_t k) {
    if (!s.token(k).is("day")) return std::nullopt;
    mark(s.tokens, s.at, k, k + 1);
    return DayFound{std::stol(s.token(k).sense->meaning), ""};
}

// in 10 days, in a week, within two months
std::optional<DayFound> in_some_time(Scan& s, std::size_t k) {
    const Token& t = s.token(k);
    if (!t.is("prep", "IN") || (t.text != "IN" && t.text != "WITHIN")) return std::nullopt;
    std::size_t end = k + 1;
    std::optional<long> n = s.has(k + 1) ? read_number(s.tokens, s.at, k + 1, end) : std::nullopt;
    if (!n) end = k + 1;
    auto unit = unit_at(s.tokens, s.at, end);
    if (!unit) return std::nullopt;
    mark(s.tokens, s.at, k, end + 1);
    return DayFound{span(s.today, 1, n.value_or(1), *unit), ""};
}

// 10 days from now, a week ago, three weeks later
std::optional<DayFound> some_time_away(Scan& s, std::size_t k) {
    std::size_t end = k;
    std::optional<long> n = read_number(s.tokens, s.at, k, end);
    if (!n) end = k;
    auto unit = unit_at(s.tokens, s.at, end);
    if (!unit) return std::nullopt;
    long sign = 1;
    std::size_t last = end + 1;
    if (s.has(last) && s.token(last).is("direction")) {
        sign = std::stol(s.token(last).sense->meaning);
        ++last;
    }
    // A bare unit without number or direction ("what day") is no expression, nor is
    // one in the plural without a number ("how many days from today until ...").
    if (!n && (last == end + 1 || s.token(end).text.ends_with("S"))) return std::nullopt;
    mark(s.tokens, s.at, k, last);
    return DayFound{span(s.today, sign, n.value_or(1), *unit), ""};
}

// next Friday, last Monday, this coming Sunday, Friday; next week, last month
std::optional<DayFound> named_weekday(Scan& s, std::size_t k) {
    const Token& t = s.token(k);
    if (!t.is("relative") && !t.is("weekday")) return std::nullopt;
    const std::string relation = t.is("relative") ? t.sense->meaning : "THIS";
    const std::size_t w = t.is("relative") ? k + 1 : k;
    if (s.has(w) && s.token(w).is("weekday")) {
        const int today_weekday = weekday_of(s.today);
        const int target = std::stoi(s.token(w).sense->meaning);
        const int ahead = (target - today_weekday + 7) % 7;
        const int behind = (today_weekday - target + 7) % 7;
        const long offset = relation == "NEXT"   ? (ahead == 0 ? 7 : ahead)
                            : relation == "LAST" ? -(behind == 0 ? 7 : behind)
                                                 : ahead;
        mark(s.tokens, s.at, k, w + 1);
        return DayFound{offset, ""};
    }
    if (t.is("relative") && t.sense->meaning != "THIS")
        if (auto unit = unit_at(s.tokens, s.at, k + 1)) {
            mark(s.tokens, s.at, k, k + 2);
            return DayFound{span(s.today, t.sense->meaning == "NEXT" ? 1 : -1, 1, *unit), ""};
        }
    return std::nullopt;
}

// A year after a date: "1994", "94"; a number below 32 is a day, not a year.
int year_after(Scan& s, std::size_t& next) {
    std::size_t after = next;
    std::optional<long> y = s.has(next) ? read_number(s.tokens, s.at, next, after) : std::nullopt;
    if (y && *y >= 32) {
        next = after;
        return year_from(*y);
    }
    return static_cast<int>(s.today.year());
}

// June 20, June 20 1994, 20 June 1994, the 4th of July
std::optional<DayFound> month_and_day(Scan& s, std::size_t k) {
    const Token& t = s.token(k);
    std::size_t end = k;
    std::optional<long> n = t.is("month") ? std::nullopt : read_number(s.tokens, s.at, k, end);
    std::size_t m_at = k;
    if (!t.is("month")) {
        if (!n) return std::nullopt;
        m_at = end;
        // "the 4th of July": "of" between the day and the month.
        if (s.has(m_at) && s.token(m_at).is("prep", "IN") && s.token(m_at).text == "OF") ++m_at;
        if (!s.has(m_at) || !s.token(m_at).is("month")) return std::nullopt;
    }
    const long m = std::stol(s.token(m_at).sense->meaning);
    std::size_t next = m_at + 1;
    std::optional<long> d = n;
    if (t.is("month")) {
        d = s.has(next) ? read_number(s.tokens, s.at, next, next) : std::nullopt;
        if (!d) return std::nullopt;  // a month alone names no day
    }
    const int year_value = year_after(s, next);
    mark(s.tokens, s.at, k, next);
    return day_of_date(s.today, year_value, m, *d);
}

// 6/20/94, 6-20-1994, 6/20
std::optional<DayFound> written_date(Scan& s, std::size_t k) {
    const Token& t = s.token(k);
    if (t.sense || t.text.find_first_of("/-") == std::string::npos) return std::nullopt;
    auto found = numeric_date(t.text, s.today);
    if (found) mark(s.tokens, s.at, k, k + 1);
    return found;
}

// Christmas, New Year's Day, Halloween 1995, next Christmas, Christmas this year: the
// holidays that fall on one date every year. Without a year, the next one from today
// (today's own counts); "next" the one after today, "last" the one before.
std::optional<DayFound> holiday(Scan& s, std::size_t k) {
    std::size_t h = k;
    std::string relation;
    if (s.token(k).is("relative") && s.has(k + 1) && s.token(k + 1).is("holiday")) {
        relation = s.token(k).sense->meaning;
        h = k + 1;
    }
    if (!s.token(h).is("holiday")) return std::nullopt;
    const std::string& when = s.token(h).sense->meaning;  // "12-25"
    const long month_number = std::stol(when.substr(0, 2)), day_number = std::stol(when.substr(3));
    std::size_t next = h + 1;
    int y = year_after(s, next);
    bool year_fixed = next != h + 1;
    // "this year", "next year", "last year" after the holiday ("this" is a filler word)
    if (!year_fixed && s.has(next)) {
        const Token& u = s.token(next);
        if (u.is("relative") && s.has(next + 1) && s.token(next + 1).is("unit", "M12")) {
            y += u.sense->meaning == "NEXT" ? 1 : u.sense->meaning == "LAST" ? -1 : 0;
            next += 2;
            year_fixed = true;
        } else if (u.is("unit", "M12")) {
            ++next;
            year_fixed = true;
        }
    }
    if (!year_fixed) {
        const long this_year = day_of_date(s.today, y, month_number, day_number).offset;
        if (relation == "NEXT")
            y += this_year <= 0 ? 1 : 0;
        else if (relation == "LAST")
            y -= this_year >= 0 ? 1 : 0;
        else
            y += this_year < 0 ? 1 : 0;
    }
    mark(s.tokens, s.at, k, next);
    return day_of_date(s.today, y, month_number, day_number);
}

// In the order they are tried at each position: the longer expressions first.
constexpr std::array<Recogniser, 7> kRecognisers = {
    day_word, holiday, in_some_time, some_time_away, named_weekday, month_and_day, written_date};

}  // namespace

std::optional<DayFound> find_day(std::vector<Token>& tokens, year_month_day today) {
    const std::vector<std::size_t> at = meaningful(tokens);
    Scan s{tokens, at, today};
    for (std::size_t k = 0; k < at.size(); ++k)
        for (Recogniser recognise : kRecognisers)
            if (!tokens[at[k]].used)
                if (auto found = recognise(s, k)) return found;
    return std::nullopt;
}

std::string date_text(year_month_day date) {
    return kMonthNames[static_cast<unsigned>(date.month()) - 1] + " " +
           std::to_string(static_cast<unsigned>(date.day())) + ", " +
           std::to_string(static_cast<int>(date.year()));
}

int weekday_of(year_month_day date) { return static_cast<int>(weekday(sys_days(date)).c_encoding()); }

year_month_day add_days(year_month_day date, long days) {
    return year_month_day(sys_days(date) + std::chrono::days(days));
}

}  // namespace interpreter
