// A working folder with game/bitmap.png, the window, graphics and message
// state cleared before each test, and whatever a test left of the game's
// window and platform objects taken down after it.
#pragma once
#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

class HostAppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts the test atlas in as game/bitmap.png, or takes it away so the
  // graphics set-up cannot load it.
  void PutAtlas();
  void RemoveAtlas();

  ScratchFolder folder;
};
