// What the fuzz targets share: a check that stops the run as a finding, and a
// sink for the values that prove a reader's output was read whole. Their
// scratch folders are the tests' own (tests/support/scratch_folder.h).
#pragma once
#include <cstdint>

// Reports the broken expectation and aborts, so libFuzzer keeps the input.
void Expect(bool holds, const char* what);

// Takes a value made from every byte a reader handed back, so the compiler must
// make it, and reading past the end shows under the sanitizer.
void KeepValue(int64_t value);
