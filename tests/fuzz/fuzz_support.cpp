#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

std::vector<std::string>& Scratch() {
  static std::vector<std::string> folders;
  return folders;
}

// A store to it is never left out, so neither is the work that made the value.
volatile int64_t keptValue = 0;

void RemoveScratch() {
  std::error_code ignored;
  for (const std::string& folder : Scratch()) std::filesystem::remove_all(folder, ignored);
}

}  // namespace

void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

void KeepValue(int64_t value) { keptValue = value; }

std::string ScratchFolder(const char* name) {
  for (const char* root : {"/dev/shm", "/tmp"}) {
    std::string path = std::string(root) + "/" + name + "_XXXXXX";
    if (mkdtemp(&path[0]) == nullptr) continue;
    if (Scratch().empty()) std::atexit(RemoveScratch);
    Scratch().push_back(path);
    return path;
  }
  Expect(false, "no scratch folder can be made");
  return "";
}
