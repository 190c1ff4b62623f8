// The waiting question's screen, kept for the Ctrl-Break handler.
#include "libraries/support/waiting_question.h"

#include <cstring>

#include "interface/bios/bios.h"
#include "libraries/support/console.h"

namespace support {

namespace {
const WaitingQuestion* innermost = nullptr;
}  // namespace

WaitingQuestion::WaitingQuestion() : outer_(innermost) {
    static_assert(sizeof(screen_) == bios::kRows * bios::kCols * 2);
    std::memcpy(screen_.data(), bios::video_memory(), screen_.size());
    row_ = cursor_row();
    column_ = cursor_column();
    lines_ = line_marks();
    bios::get_cursor_shape(cursor_start_, cursor_end_);
    attribute_ = current_attribute();
    innermost = this;
}

WaitingQuestion::~WaitingQuestion() { innermost = outer_; }

void WaitingQuestion::show_again() const {
    std::memcpy(bios::video_memory(), screen_.data(), screen_.size());
    bios::video_changed();
    set_cursor_position(column_, row_);
    set_line_marks(lines_);
    bios::set_cursor_shape(cursor_start_, cursor_end_);
    set_attribute(attribute_);
}

const WaitingQuestion* WaitingQuestion::current() { return innermost; }

}  // namespace support
