// The match state: every figure, the arena and the run's position.
#pragma once
#include <cstdint>

// ---- Figures ----------------------------------------------------------------

enum Facing : int32_t { FacingRight = 0, FacingLeft = 1, FacingUp = 2, FacingDown = 3 };

enum PlayerState : int32_t {
  PlayerGone = 0, PlayerStand = 1, PlayerCrouch = 2, PlayerAir = 3, PlayerHighAir = 4
};

// Cut-scene figures use `state` as one of these.
enum FigureState : int32_t { FigureHidden = 0, FigureStand = 1, FigureWalk = 2 };

// Hit points: 1 to 7 are hits left.
enum HitPoints : int32_t { HpUnhittable = 8, HpImmune = 9 };

enum ObjectKind : int32_t {
  KindNone = 0,
  KindWalker = 1,
  KindRockDropper = 2,
  KindOrb = 3,
  KindGuardShot = 10,
  KindDarkness = 19,
  KindDecoyWalkers = 20,
  KindDecoyJumpers = 21,
  KindDollWalker = 22,
  KindDollJumper = 23,
  KindHangingDoll = 25,
  KindStrawDoll = 27,
  KindFrost = 29,
  KindInsect = 39,
  KindTurretTopLeft = 40,
  KindTurretTopRight = 41,
  KindTurretBottomLeft = 42,
  KindTurretBottomRight = 43,
  KindTurretShot = 44,
  KindMisfortuneOrb = 45,
  KindMisfortuneGod = 49,
  KindStormShot = 50,
  KindBucketGhost = 59,
  KindFist = 60,
  KindFistSmash = 61,
  KindUmbrellaGhost = 69,
};

// A roaming hazard's kind is 19 + 10 x its opponent's id.
constexpr int32_t HazardKindOf(int32_t opponent) { return 19 + 10 * opponent; }

// The record of every figure; each role gives the generic fields its meaning.
struct Actor {
  int32_t kind;
  int32_t state;    // 0 = absent
  double x, y;      // top-left corner
  double w, h;
  double vx, vy;    // px/s, + right and down
  int32_t hp;
  double blink;     // 1.0 = normal and hittable
  double timer, timer2, timer3;
  double x2, y2;    // a second point
  double param1, param2;
  double angle;     // radians, for drawing only
  int32_t facing;
};

constexpr int kObjectCount = 20;
constexpr int kDebrisCount = 4;

extern Actor player;
extern Actor opponent;
extern Actor mistress;
extern Actor reporter;
extern Actor spirit;
extern Actor boulder;
extern Actor objects[kObjectCount];
extern Actor& roamingHazard;  // objects[19]
extern Actor debris[kDebrisCount];

// ---- Small records ----------------------------------------------------------

enum LiftState : int32_t { LiftOff = 0, LiftHorizontal = 1, LiftVertical = 2 };
struct Lift {
  int32_t state;
  double x, y;
  double speed;     // signed px/s along the lift's axis
  double min, max;  // ends of its travel on that axis
  uint8_t carrying; // 1 while the player rides it
};
constexpr int kLiftCount = 7;
extern Lift lifts[kLiftCount];

enum DoorState : int32_t { DoorAbsent = 0, DoorOpen = 1, DoorOneKey = 2, DoorTwoKeys = 3 };
struct Door {
  int32_t state;
  double x, y;
};
extern Door door;

struct KeyItem {
  int32_t state;  // 1 while the key lies there, 0 once taken
  double x, y;
};
constexpr int kDoorKeyCount = 2;
extern KeyItem doorKeys[kDoorKeyCount];

enum PickupState : int32_t { PickupGone = 0, PickupLive = 1, PickupSpent = 2 };
enum PickupKind : int32_t { PickupSmall = 1, PickupLarge = 2 };
struct Pickup {
  int32_t state;
  int32_t kind;
  double x, y;
};
constexpr int kPickupCount = 10;
extern Pickup pickups[kPickupCount];

enum GapState : int32_t { GapClosed = 0, GapOpen = 1 };
enum GapKind : int32_t { GapEntrance = 1, GapExit = 2 };
struct Gap {
  int32_t state;
  int32_t kind;
  double x, y;
};
constexpr int kGapCount = 24;  // an entrance at i leads to the record at i + 1
extern Gap gaps[kGapCount];

enum RaindropState : int32_t { RaindropOff = 0, RaindropPlain = 1, RaindropRed = 2 };
struct Raindrop {
  int32_t state;
  double x, y;
};
constexpr int kRaindropCount = 100;
extern Raindrop raindrops[kRaindropCount];

// ---- The arena --------------------------------------------------------------

enum TileCode : int32_t {
  TileEmpty = 0,
  TileOpening = 1,
  TileSpikes = 2,
  TileJumpThrough = 3,
  TileWall = 4,
  TileBreakable = 5,
  TileSpring = 6,
  TileIce = 7,
};
constexpr int kMapColumns = 20;
constexpr int kMapRows = 14;
constexpr int kTileSize = 32;
// Indexed by column, then row; the border ring is always wall.
extern int32_t tileMap[kMapColumns][kMapRows];

// ---- The run's position and the round ---------------------------------------

enum OpponentId : int32_t {
  OpponentDoorGuard = 0,
  OpponentDollUser = 1,
  OpponentHistory = 2,
  OpponentHider = 3,
  OpponentStrong = 4,
  OpponentCloudFist = 5,
};
constexpr int kOpponentCount = 6;

enum PlayMode : int32_t { ModeNormal = 0, ModeHidden = 1 };

// Derived from the mode and the match position, never stored.
enum DifficultyTier : int32_t { TierLow = 0, TierMiddle = 1, TierTop = 2 };

extern int32_t matchIndex;
extern int32_t matchOrder[kOpponentCount];
extern int32_t opponentId;
extern int32_t playMode;
extern int32_t matchAttempt;
extern double score;
extern double displayScore;
extern double clearTarget;
extern double timeLeft;
extern double roundBonus;
extern double hazardCountdown;
extern double roundIntroTime;
extern double roundClearTime;
extern double roundLostTime;
extern double bannerX, bannerY;
extern double bannerAlpha;
extern int32_t hidingSpot;
extern int32_t blockBreakRequest;
extern uint8_t swingCanBreak;
extern uint8_t swingCanHit;
extern uint8_t onLift;
extern int32_t liftIndex;
extern int32_t lastGap;

constexpr int kCommentEventCount = 100;
// Per commentary event: 1 while it was not yet raised in this round.
extern uint8_t commentUnseen[kCommentEventCount];
