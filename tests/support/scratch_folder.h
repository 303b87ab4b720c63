// Scratch folders for tests: each a fresh folder under TMPDIR (or /tmp where
// it is not set), removed when its test is done with it and, at the latest,
// when the test program exits, after a failed test too.
#pragma once
#include <string>

// A fresh, empty folder for files a test writes; removed at exit. A test
// cannot go on without one: where none can be made, the program ends.
std::string TemporaryFolder();

// A temporary working folder with an empty game/ inside, for tests whose
// code reads or writes the settings and save files.
class ScratchFolder {
 public:
  // Makes the folder and changes into it; false when either fails.
  bool Enter();
  // Changes back and removes the folder with everything in it.
  void Leave();
  const std::string& path() const { return scratch_; }

 private:
  std::string home_;
  std::string scratch_;
};
