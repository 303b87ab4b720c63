// What the fuzz targets share: a check that stops the run as a finding. Their
// scratch folders are the tests' own (tests/support/scratch_folder.h).
#pragma once

// Reports the broken expectation and aborts, so libFuzzer keeps the input.
void Expect(bool holds, const char* what);
