// Putting written files on the disk, so a power cut cannot leave a renamed file
// that was never written out.
#pragma once
#include <cstdio>

// Flushes the stream and has the system write the file's contents to the disk;
// false when either fails. The stream stays open.
bool FlushFile(std::FILE* file);

// Has the system write the entries of the folder that holds `path` (a file just
// renamed into place) to the disk; false when it cannot.
bool FlushFolderOf(const char* path);
