// The BIOS data area at 0040:0000, as the machine's state keeps it (State::bda, 256
// bytes at the real offsets): the offsets this PC uses, by name, and its 16-bit words
// (low byte first). virtual_pc/bios owns the services that read and write these bytes;
// the machine only powers them on and checks them, and the launcher and the front end
// read them. Programs reach them through bios.h (bios::bda).
#pragma once

#include <cstdint>

namespace machine::bda {

inline constexpr uint16_t kMemoryKb = 0x13;  // word: memory size in KB (INT 12h)
inline constexpr uint16_t kKeyboardFlags = 0x17;  // word: shift and lock states
inline constexpr uint16_t kKeyHead = 0x1A;  // word: offset of the next key to read
inline constexpr uint16_t kKeyTail = 0x1C;  // word: offset where the next key goes
inline constexpr uint16_t kKeyBuffer = 0x1E;  // the key buffer: 16 words ...
inline constexpr uint16_t kKeyBufferLimit = 0x3E;  // ... up to here (exclusive)
inline constexpr uint16_t kVideoMode = 0x49;  // 3 colour, 7 monochrome
inline constexpr uint16_t kScreenColumns = 0x4A;  // word: columns of the text screen
inline constexpr uint16_t kCursorColumn = 0x50;  // page 0 cursor: column ...
inline constexpr uint16_t kCursorRow = 0x51;  // ... and row
inline constexpr uint16_t kCursorEnd = 0x60;  // cursor shape: end line ...
inline constexpr uint16_t kCursorStart = 0x61;  // ... and start line (bit 5 hides it)
inline constexpr uint16_t kResetFlag = 0x72;  // word: 1234h makes a reset warm
inline constexpr uint16_t kKeyBufferStart = 0x80;  // word: the buffer's start offset
inline constexpr uint16_t kKeyBufferEnd = 0x82;  // word: the buffer's end offset
inline constexpr uint16_t kScreenRowsLess1 = 0x84;  // rows minus one (EGA and later)

inline constexpr uint8_t kModeColour = 3;
inline constexpr uint8_t kModeMono = 7;
inline constexpr uint16_t kFlagInsert = 0x80;  // keyboard flags: Insert state
inline constexpr uint8_t kCursorHidden = 0x20;  // cursor start line: cursor off
inline constexpr uint16_t kWarmReset = 0x1234;

inline uint16_t word(const uint8_t* area, uint16_t offset) {
    return static_cast<uint16_t>(area[offset] | (area[offset + 1] << 8));
}

inline void set_word(uint8_t* area, uint16_t offset, uint16_t value) {
    area[offset] = static_cast<uint8_t>(value & 0xFF);
    area[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Video mode and the normal underline cursor of that mode (lines 6-7 in colour,
// 11-12 in monochrome).
inline void set_display(uint8_t* area, bool mono) {
    area[kVideoMode] = mono ? kModeMono : kModeColour;
    area[kCursorStart] = mono ? 11 : 6;
    area[kCursorEnd] = mono ? 12 : 7;
}

}  // namespace machine::bda
