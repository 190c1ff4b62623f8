// The question that waits for its key, as the screen showed it.
//
//   support::WaitingQuestion waiting;    // after the question is printed, before the key
//   const int key = support::read_key();
//
// A Ctrl-Break while a question waits brings the abort offer over it (prompts.h). When
// the offer is declined, the Ctrl-Break handler shows the question again in full, where
// it stood, with the cursor where and as it was, before the question's key is read: a
// key then never answers a question that is no longer on the screen. Questions nest
// (the abort offer is itself one); the innermost is the one that waits.
#pragma once

#include <array>
#include <cstdint>

#include "libraries/support/console.h"

namespace support {

class WaitingQuestion {
public:
    // Remembers the screen, the cursor (position and shape), the text attribute and the
    // row where the question's text began.
    WaitingQuestion();
    ~WaitingQuestion();
    WaitingQuestion(const WaitingQuestion&) = delete;
    WaitingQuestion& operator=(const WaitingQuestion&) = delete;

    // Puts the screen, the cursor and the attribute back as they were remembered.
    void show_again() const;

    // The question that waits now, or nullptr.
    static const WaitingQuestion* current();

private:
    const WaitingQuestion* outer_;
    std::array<uint8_t, 4000> screen_{};
    int row_ = 1;
    int column_ = 1;
    LineMarks lines_{};
    uint8_t cursor_start_ = 0;
    uint8_t cursor_end_ = 0;
    int attribute_ = 7;
};

}  // namespace support
