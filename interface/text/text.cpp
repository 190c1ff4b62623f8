// ASCII case and grouped digits.
#include "interface/text/text.h"

namespace machine {

// Byte-wise helpers: the case changes work on a copy, and group_digits places commas by counting
// the digits still to come.
std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_upper(c);
    return out;
}

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string group_digits(int64_t n) {
    const std::string digits = std::to_string(n);
    const std::size_t first = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    const std::size_t count = digits.size() - first;
    std::string text = digits.substr(0, first);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[first + i];
        const std::size_t right = count - i - 1;
        // For -1234567, 6 digits remain after the 1 and 3 after the 4, giving -1,234,567; right >
        // 0 keeps a comma off the end.
        if (right > 0 && right % 3 == 0) text += ',';
    }
    return text;
}

}  // namespace machine
