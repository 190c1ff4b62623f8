// The journal of the files a run has written and not yet closed (run/touched), so that
// every file a run touched takes the machine's clock however the run ended: a program
// killed while it writes never gets to stamp its files at close, so its keeper stamps
// them once the run is over.
//
// The DOS services note a file when a handle first creates or writes it, and again when
// the handle is closed (the file then has its time) or the program sets the file's time.
// Each note is one append of a few bytes (the file's device and inode number, and its
// host path on the first), so a file is named by what it is, not by a path alone: a file
// that is another one by the time the run ends is left alone.
#pragma once

#include <cstdint>
#include <string>

namespace machine {

// The file open on host descriptor `fd` is written through a handle (its time is set
// when the handle closes).
void note_written(int fd);
// The file open on `fd` has its time now: closed after writing, or its time set.
void note_settled(int fd);

// Stamps every file of the journal of machine directory `dir` that was written and not
// settled, and is still the same file, with `when_ms` (milliseconds since 1970), then
// empties the journal.
void stamp_unclosed_files(const std::string& dir, int64_t when_ms);

}  // namespace machine
