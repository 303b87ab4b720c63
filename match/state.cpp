/*
 * Holds the storage for the match globals. Those without an initialiser start zeroed, and much of
 * this is overwritten by ResetRound at each attempt.
 */
#include "match/state.h"

Actor player;
// The values are positional: eighteen zeros, then facing. A field added to Actor ahead of facing
// would take FacingLeft instead.
Actor opponent = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FacingLeft};
Actor mistress = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FacingLeft};
Actor reporter = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FacingLeft};
Actor spirit;
Actor boulder;
Actor objects[kObjectCount];
Actor& roamingHazard = objects[kObjectCount - 1];
Actor debris[kDebrisCount];

Lift lifts[kLiftCount];
Door door;
KeyItem doorKeys[kDoorKeyCount];
Pickup pickups[kPickupCount];
Gap gaps[kGapCount];
Raindrop raindrops[kRaindropCount];

int32_t tileMap[kMapColumns][kMapRows];

int32_t matchIndex = 0;
// All zeros, meaning the same opponent six times, until ShuffleOpponentOrder fills it.
int32_t matchOrder[kOpponentCount];
int32_t opponentId = 0;
int32_t playMode = ModeNormal;
// Counts from 1; the round bonus subtracts matchAttempt - 1.
int32_t matchAttempt = 1;
double score = 0;
double displayScore = 0;
double clearTarget = 0;
double timeLeft = 0;
double roundBonus = 0;
double hazardCountdown = 0;
double roundIntroTime = 0;
double roundClearTime = 0;
double roundLostTime = 0;
double bannerX = 0, bannerY = 0;
double bannerAlpha = 255.0;
int32_t hidingSpot = 0;
int32_t blockBreakRequest = 0;
uint8_t swingCanBreak = 0;
uint8_t swingCanHit = 0;
uint8_t onLift = 0;
int32_t liftIndex = 0;
int32_t lastGap = 0;

uint8_t commentUnseen[kCommentEventCount];
