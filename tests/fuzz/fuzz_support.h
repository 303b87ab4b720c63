// What the fuzz targets share: a check that stops the run as a finding, and a
// scratch folder in memory where one exists.
#pragma once
#include <string>

// Reports the broken expectation and aborts, so libFuzzer keeps the input.
void Expect(bool holds, const char* what);

// A fresh folder for files a target writes and reads back; in /dev/shm where
// it can be made, so the saves' flushes cost nothing. Removed when the run ends.
std::string ScratchFolder(const char* name);
