/*
 * Holds the shared fault switches, all false from static storage at start.
 */
#include "platform/faults.h"

PlatformFaults platformFaults;

void ClearPlatformFaults() { platformFaults = PlatformFaults{}; }
