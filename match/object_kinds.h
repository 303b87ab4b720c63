// The behaviours of the stage objects, one per kind, run by the slot walk
// after the steps that every object shares. Each takes its slot number,
// since some kinds work on the slots beside them.
#pragma once

#include "match/state.h"

// Far enough past the screen's edges for a flier to be gone.
bool BeyondScreen(const Actor& o);

// Walkers, rock droppers and orbs: the arena's own small crawlers.
void UpdateWalker(Actor& o);
void UpdateRockDropper(Actor& o);
void UpdateOrb(Actor& o);

// The doll user's decoys, their thrown dolls, the hanging and straw dolls.
void UpdateDecoy(Actor& o);
void UpdateThrownDoll(Actor& o);
void UpdateHangingDoll(Actor& o);
void UpdateStrawDoll(Actor& o, int slot);
// The first of the doll slots 3 to 6 that is free; -1 when all four fly.
int FreeDollSlot();
// Sends the doll in `d` up and right from the thrower's corner.
void SendDoll(Actor& d, const Actor& thrower, int32_t kind);
// A decoy's fall has ended: the straw dolls swarm from the screen's edges.
void StartStrawSwarm(int decoySlot);

// Shots and the things that fire or throw them.
void UpdateGuardShot(Actor& o);
void UpdateTurret(Actor& o, int slot);
void UpdateTurretShot(Actor& o, int slot);
void UpdateMisfortuneOrb(Actor& o);
void UpdateStormShot(Actor& o);
void UpdateFist(Actor& o);
void UpdateFistSmash(Actor& o, int slot);
