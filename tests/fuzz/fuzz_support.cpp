#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}
