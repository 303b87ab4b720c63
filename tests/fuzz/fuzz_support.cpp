#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

std::string ScratchFolder(const char* name) {
  for (const char* root : {"/dev/shm", "/tmp"}) {
    std::string path = std::string(root) + "/" + name + "_XXXXXX";
    if (mkdtemp(&path[0]) != nullptr) return path;
  }
  Expect(false, "no scratch folder can be made");
  return "";
}
