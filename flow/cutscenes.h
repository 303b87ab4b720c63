// The prologue, the encounter and the ending.
#pragma once
#include <cstdint>

extern int32_t prologueStep;
extern double prologueTimer;
extern int32_t encounterStep;
extern double encounterTimer;
extern int32_t endingStep;
extern double endingTimer;

void UpdatePrologue();
void UpdateEncounter();
void UpdateEnding();
