// Reading the game's files without waiting on what is not a file, and writing
// a file whole so that a power cut cannot leave one half written.
#pragma once
#include <cstddef>
#include <cstdio>

// Opens `path` for reading in binary when it is a regular file, or a link to
// one; null when it is missing, unreadable, or something else (a pipe, a
// device, a folder), which is never waited on.
std::FILE* OpenRegularFile(const char* path);

// Flushes the stream and has the system write the file's contents to the disk;
// false when either fails. The stream stays open.
bool FlushFile(std::FILE* file);

// Has the system write the entries of the folder that holds `path` (a file just
// renamed into place) to the disk; false when it cannot.
bool FlushFolderOf(const char* path);
