// Video memory for the front end's tests: 80 x 25 cells, blank in attribute 07h, with
// texts put at 1-based rows and columns as the screen counts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace frontend_test {

struct Screen {
    uint8_t video[4000];
    Screen() {
        for (int i = 0; i < 2000; ++i) {
            video[i * 2] = ' ';
            video[i * 2 + 1] = 0x07;
        }
    }
    void put(int row, int col, std::string_view text, uint8_t attr) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int cell = (row - 1) * 80 + col - 1 + static_cast<int>(i);
            video[cell * 2] = static_cast<uint8_t>(text[i]);
            video[cell * 2 + 1] = attr;
        }
    }
};

}  // namespace frontend_test
