// AUTOEXEC.BAT on the disk: where it lies, reading it at start-up and its rewrite.
//
// The rewrite keeps the previous file as AUTOEXEC.OLD (normal attributes) and gives
// the new one the old file's attributes; when the new file starts the introduction it
// also writes AUTOEXEC.$OV, the new file without that line. Every file is written
// whole under a name of its own before any name changes, so that a crash at any moment
// leaves a complete AUTOEXEC.BAT, old or new, or the new one complete as AUTOEXEC.BA$
// while AUTOEXEC.BAT is missing, which the next start (and COMMAND.COM's boot) puts in
// place. See autoexec_file.cpp for the steps.
#pragma once

namespace path_editor {

// Forms the path from COMSPEC's drive ("%s\AUTOEXEC.BAT"); false when COMSPEC is not set.
bool locate_autoexec();
// Finishes a rewrite that was cut off after the new file was complete, then reads the
// file and its PATH statements into the list. A file that cannot be opened or read
// leaves the file state absent and the list empty. When the file is missing or holds
// nothing, while AUTOEXEC.OLD holds something, the backup's text is kept for the offer
// to put it back.
void read_autoexec();
// The drive letter that messages name.
char autoexec_drive_letter();
// Puts AUTOEXEC.OLD's contents back as AUTOEXEC.BAT (AUTOEXEC.OLD stays) and reads
// them. False when that could not be done; nothing is lost then either.
bool restore_backup();

enum class WriteResult {
    written,
    failed,  // AUTOEXEC.BAT holds its old contents (or the new ones wait as AUTOEXEC.BA$)
    too_long,  // a PATH statement would be longer than COMMAND.COM reads: nothing written
    unchanged,  // a boot-menu file names the directory in every statement already
};
// Rewrites the file with the list's PATH statement (a boot-menu file in install mode:
// with the install directory added to every statement); with the install extras in
// install mode.
WriteResult write_autoexec();

}  // namespace path_editor
