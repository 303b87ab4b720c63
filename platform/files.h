// Reading the game's files without waiting on what is not a file, and writing
// a file whole so that a power cut cannot leave one half written.
#pragma once
#include <cstddef>
#include <cstdio>

// Opens `path` for reading in binary when it is a regular file, or a link to
// one; null when it is missing, unreadable, or something else (a pipe, a
// device, a folder), which is never waited on.
std::FILE* OpenRegularFile(const char* path);

// Whether OpenRegularFile would open `path`.
bool ReadableFileAt(const char* path);

// Puts `size` bytes in the place of the file at `path`, as a player who keeps
// the file would have it: where `path` is a link, the file it leads to is
// replaced; an existing file that may not be written, or that is not a regular
// file, is left as it is. The new file is written beside the old one, put on the
// disk, renamed over it with the old file's mode and owner, and the rename put on
// the disk too. False when nothing was replaced; a failed write leaves no
// temporary file behind.
bool ReplaceFileWhole(const char* path, const unsigned char* bytes, size_t size);

// Flushes the stream and has the system write the file's contents to the disk;
// false when either fails. The stream stays open.
bool FlushFile(std::FILE* file);

// Has the system write the entries of the folder that holds `path` (a file just
// renamed into place) to the disk; false when it cannot.
bool FlushFolderOf(const char* path);
