// What the fuzz targets share: a check that stops the run as a finding, a sink
// for the values that prove a reader's output was read whole, and a scratch
// folder in memory where one exists.
#pragma once
#include <cstdint>
#include <string>

// Reports the broken expectation and aborts, so libFuzzer keeps the input.
void Expect(bool holds, const char* what);

// Takes a value made from every byte a reader handed back, so the compiler must
// make it, and reading past the end shows under the sanitizer.
void KeepValue(int64_t value);

// A fresh folder for files a target writes and reads back; in /dev/shm where
// it can be made, so the saves' flushes cost nothing. Removed when the run ends.
std::string ScratchFolder(const char* name);
