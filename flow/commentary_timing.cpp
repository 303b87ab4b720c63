#include "flow/commentary.h"

// The commentary timing comes with the texts; until then an event stays up.
void UpdateCommentary() {}
