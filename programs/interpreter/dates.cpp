// Finding a day in the tokens of a request.
#include "programs/interpreter/dates.h"

#include <algorithm>

#include "programs/interpreter/words.h"

namespace interpreter {
namespace {

using namespace std::chrono;

// More days than DATECALC takes; what lies beyond is refused as a whole.
constexpr long kFarAway = 1000000;

const std::vector<std::string> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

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
        if (n >= 100) value = (value == 0 ? 1 : value) * n;
        else value += n;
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
std::optional<Unit> unit_at(const std::vector<Token>& tokens, const std::vector<std::size_t>& at, std::size_t k) {
    if (k >= at.size() || !tokens[at[k]].is("unit")) return std::nullopt;
    const std::string& m = tokens[at[k]].sense->meaning;
    return Unit{m[0] == 'M', std::stol(m.substr(1))};
}

long months_later(year_month_day today, long months) {
    if (months > 1200 || months < -1200) return months > 0 ? kFarAway : -kFarAway;
    year_month_day target = year_month_day(today.year(), today.month(), today.day()) + std::chrono::months(months);
    if (!target.ok()) target = year_month_day(year_month_day_last(target.year(), month_day_last(target.month())));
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
    const year_month_day date = in_range ? year_month_day{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))}
                                         : year_month_day{};
    if (!in_range || !date.ok()) {
        std::string name = m >= 1 && m <= 12 ? kMonthNames[m - 1] + " " + std::to_string(d) : std::to_string(m) + "/" + std::to_string(d);
        return {0, "there is no day " + name + ", " + std::to_string(y)};
    }
    return {(sys_days(date) - sys_days(today)).count(), ""};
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

}  // namespace

int weekday_of(year_month_day date) { return static_cast<int>(weekday(sys_days(date)).c_encoding()); }

year_month_day add_days(year_month_day date, long days) { return year_month_day(sys_days(date) + std::chrono::days(days)); }

std::optional<DayFound> find_day(std::vector<Token>& tokens, year_month_day today) {
    const std::vector<std::size_t> at = meaningful(tokens);
    const int today_weekday = weekday_of(today);
    for (std::size_t k = 0; k < at.size(); ++k) {
        const Token& t = tokens[at[k]];
        // today, yesterday, tomorrow, the day after tomorrow
        if (t.is("day")) {
            mark(tokens, at, k, k + 1);
            return DayFound{std::stol(t.sense->meaning), ""};
        }
        // in 10 days, in a week, within two months
        if (t.is("prep", "IN") && (t.text == "IN" || t.text == "WITHIN")) {
            std::size_t end = k + 1;
            std::optional<long> n = k + 1 < at.size() ? read_number(tokens, at, k + 1, end) : std::nullopt;
            if (!n) end = k + 1;
            if (auto unit = unit_at(tokens, at, end)) {
                mark(tokens, at, k, end + 1);
                return DayFound{span(today, 1, n.value_or(1), *unit), ""};
            }
        }
        // 10 days from now, a week ago, three weeks later
        std::size_t end = k;
        std::optional<long> n = read_number(tokens, at, k, end);
        if (!n) end = k;
        if (auto unit = unit_at(tokens, at, end)) {
            long sign = 1;
            std::size_t last = end + 1;
            if (last < at.size() && tokens[at[last]].is("direction")) {
                sign = std::stol(tokens[at[last]].sense->meaning);
                ++last;
            }
            // A bare unit without number or direction ("what day") is no expression.
            if (n || last > end + 1) {
                mark(tokens, at, k, last);
                return DayFound{span(today, sign, n.value_or(1), *unit), ""};
            }
        }
        // next Friday, last Monday, this coming Sunday, Friday; next week, last month
        if (t.is("relative") || t.is("weekday")) {
            std::string relation = t.is("relative") ? t.sense->meaning : "THIS";
            std::size_t w = t.is("relative") ? k + 1 : k;
            if (w < at.size() && tokens[at[w]].is("weekday")) {
                int target = std::stoi(tokens[at[w]].sense->meaning);
                int ahead = (target - today_weekday + 7) % 7;
                long offset = relation == "NEXT" ? (ahead == 0 ? 7 : ahead)
                              : relation == "LAST" ? -((today_weekday - target + 7) % 7 == 0 ? 7 : (today_weekday - target + 7) % 7)
                                                   : ahead;
                mark(tokens, at, k, w + 1);
                return DayFound{offset, ""};
            }
            if (t.is("relative") && t.sense->meaning != "THIS") {
                if (auto unit = unit_at(tokens, at, k + 1)) {
                    mark(tokens, at, k, k + 2);
                    return DayFound{span(today, t.sense->meaning == "NEXT" ? 1 : -1, 1, *unit), ""};
                }
            }
        }
        // June 20, June 20 1994, 20 June 1994
        if (t.is("month") || (n && k + 1 < at.size() && tokens[at[k + 1]].is("month"))) {
            std::size_t m_at = t.is("month") ? k : k + 1;
            long m = std::stol(tokens[at[m_at]].sense->meaning);
            std::size_t next = m_at + 1;
            std::optional<long> d = n;
            if (t.is("month")) {
                d = next < at.size() ? read_number(tokens, at, next, next) : std::nullopt;
                if (!d) continue;   // a month alone names no day
            }
            std::size_t after = next;
            std::optional<long> y = next < at.size() ? read_number(tokens, at, next, after) : std::nullopt;
            int year_value = static_cast<int>(today.year());
            if (y && *y >= 32) {
                year_value = year_from(*y);
                next = after;
            }
            mark(tokens, at, k, next);
            return day_of_date(today, year_value, m, *d);
        }
        if (!t.sense && t.text.find_first_of("/-") != std::string::npos)
            if (auto found = numeric_date(t.text, today)) {
                mark(tokens, at, k, k + 1);
                return found;
            }
    }
    return std::nullopt;
}

}  // namespace interpreter
