// A temporary working folder with an empty game/ inside, for tests whose
// code reads or writes the settings and save files.
#pragma once
#include <string>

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
