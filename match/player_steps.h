// The steps of the player's frame, shared by the files that make it up.
#pragma once

// No swing, crouching swing or throw pose is running.
bool PosesIdle();

// The downed player's fall; its end starts the lost sequence.
void RunDeathFall();
// The travel through a gap to the exit after the entered entrance.
void RunGapJourney();
// Invulnerability, lifts, crouch, walk, ice, jump, flight, walk-off, spikes.
void MovePlayer();

// Door, keys, pickups and gap entrances.
void TakeItems();
// The sword button pushing the strong opponent's boulder.
void NudgeBoulder();
// Starts a swing or a throw, or runs the pose timers.
void SwingOrThrow();
// The running swing breaking a block ahead of her.
void BreakBlock();
// The running swing striking a stage object or the opponent.
void StrikeWithSword();

// The companion spirit's flight, every frame.
void UpdateSpirit();
