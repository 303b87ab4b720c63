#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

// A store to it is never left out, so neither is the work that made the value.
static volatile int64_t keptValue = 0;

void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

void KeepValue(int64_t value) { keptValue = value; }
