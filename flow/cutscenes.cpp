#include "flow/cutscenes.h"

int32_t prologueStep = 0;
double prologueTimer = 0;
int32_t encounterStep = 0;
double encounterTimer = 0;
int32_t endingStep = 0;
double endingTimer = 0;

void UpdatePrologue() {}
void UpdateEncounter() {}
void UpdateEnding() {}
