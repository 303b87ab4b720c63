#include "platform/window.h"

constexpr int kQueueLength = 64;
static MSG queue[kQueueLength];
static int queueCount = 0;

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (queueCount == kQueueLength) return 0;
  queue[queueCount++] = MSG{window, message, wParam, lParam};
  return 1;
}

BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT remove) {
  if (queueCount == 0) return 0;
  if (msg != nullptr) *msg = queue[0];
  if (remove == PM_REMOVE) {
    for (int i = 1; i < queueCount; ++i) queue[i - 1] = queue[i];
    queueCount -= 1;
  }
  return 1;
}
