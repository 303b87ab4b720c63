#include "host/app.h"

// The game takes no command line.
int main() { return WinMain(GetModuleHandleA(nullptr), nullptr, "", SW_SHOWNORMAL); }
