// Every held flag and latch of the input back to 0, as with no key down.
#pragma once

void ClearInput();
