// The text cursor of the executors that manage it (Profile::manages_cursor): hidden
// while they print, shown while a prompt waits, given back its start-up shape by finish.
//
//   support::save_cursor_shape();   // at start-up, after set_profile
//   support::hide_cursor();         // before the heading
#pragma once

namespace support {

// Remembers the cursor's start and end scan lines as the BIOS reports them now.
void save_cursor_shape();
// Makes the cursor invisible (start line bit 5).
void hide_cursor();
// Gives the cursor the remembered shape.
void restore_cursor();

}  // namespace support
