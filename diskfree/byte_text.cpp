// Number text of 64-bit byte counts.
#include "diskfree/byte_text.h"

namespace diskfree {

std::string byte_text(int64_t bytes) {
    const std::string digits = std::to_string(bytes);
    const std::size_t first = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    const std::size_t count = digits.size() - first;
    std::string text = digits.substr(0, first);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[first + i];
        const std::size_t right = count - i - 1;
        if (right > 0 && right % 3 == 0) text += ',';
    }
    return text;
}

}  // namespace diskfree
