// AUTOEXEC.BAT on the disk: where it lies, reading it at start-up and its rewrite.
//
// The rewrite keeps the previous file as AUTOEXEC.OLD (normal attributes) and gives
// the new one the old file's attributes; in install mode it also writes AUTOEXEC.$OV,
// the new file without the line that starts the introduction. Whatever fails along
// the way, AUTOEXEC.BAT is never left truncated or empty: it ends up complete and new,
// or with its old contents (see write_autoexec).
#pragma once

namespace path_editor {

// Forms the path from COMSPEC's drive ("%s\AUTOEXEC.BAT"); false when COMSPEC is not set.
bool locate_autoexec();
// Reads the file and its PATH statements into the list. A file that cannot be opened
// or read leaves the file state absent and the list empty.
void read_autoexec();
// The drive letter that messages name.
char autoexec_drive_letter();
// Rewrites the file with the list's PATH statement; with install extras in install
// mode. False when the rewrite failed: AUTOEXEC.BAT then holds its old contents (or,
// when not even that could be done, AUTOEXEC.OLD does).
bool write_autoexec();

}  // namespace path_editor
