/*
 * Clears what an earlier test may have left in the globals, then enters a scratch folder and links
 * the atlas into it. TearDown takes down the window and the app before it leaves the folder.
 */
#include "tests/support/host_app_fixture.h"

#include <unistd.h>

#include "flow/settings.h"
#include "host/app.h"
#include "host/window.h"
#include "platform/faults.h"
#include "platform/graphics_record.h"
#include "platform/window.h"
#include "tests/support/graphics_fixture.h"

void HostAppTest::SetUp() {
  ClearPlatformFaults();
  ClearMessageQueue();
  ClearMessageBoxRecord();
  ClearGraphicsRecord();
  hMainWnd = nullptr;
  windowActive = 0;
  fullscreenSetting = 0;
  fullscreenAtStart = 0;
  SetCursor(LoadCursorA(nullptr, IDC_ARROW()));
  ASSERT_TRUE(folder.Enter());
  PutAtlas();
}

void HostAppTest::TearDown() {
  afterFrameHook = nullptr;
  if (hMainWnd != nullptr) DestroyWindow(hMainWnd);
  ShutdownApp(GetModuleHandleA(nullptr));
  ClearMessageQueue();
  ClearPlatformFaults();
  folder.Leave();
}

// The link's path is relative, so the scratch folder must already be entered. symlink fails if the
// name exists, so call RemoveAtlas before putting the atlas in again.
void HostAppTest::PutAtlas() { ASSERT_EQ(symlink(TestAtlasPath().c_str(), "game/bitmap.png"), 0); }

void HostAppTest::RemoveAtlas() { ASSERT_EQ(unlink("game/bitmap.png"), 0); }
