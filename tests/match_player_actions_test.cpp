/*
 * Checks what UpdatePlayer does besides moving her: sword hits and their score, block breaking,
 * the door with its keys, pickups, gaps, the boulder and the spirit. The tests write straight into
 * the global match state, set the held and latched button flags, run UpdatePlayer for some frames
 * and read the same globals back. Since that state outlives a case, the table tests call SetUp
 * again for each row, or damage and score would leak into the next. One call is one frame of kDt
 * seconds, in which the spirit moves after the player has acted, and several expected values
 * depend on that order.
 */
#include <gtest/gtest.h>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "host/input.h"
#include "match/player.h"
#include "match/state.h"
#include "tests/support/match_arena.h"

namespace {

// A power of two is exact in binary, so repeated steps add up without rounding and many results
// can be compared with plain equality.
constexpr double kDt = 1.0 / 64;
// Put into commentEvent before a case; finding it still there proves that no comment was raised,
// as none of the expected events has this number.
constexpr int kNoEvent = 99;

// A hittable box of the given size whose middle is (cx, cy).
Actor Target(int32_t kind, int32_t hp, double cx, double cy, double w = 32, double h = 32) {
  // Zeroes whatever is not set below, speeds and timers included, so a later nonzero value must
  // come from the code under test.
  Actor a{};
  a.kind = kind;
  a.state = 1;
  a.hp = hp;
  // 1.0 is the value of an actor that can be hit. A hit that costs hit points drops it to 0.9, and
  // the spirit then passes through.
  a.blink = 1.0;
  a.w = w;
  a.h = h;
  // Positions are top left corners: a 32 px box with its middle at 132 starts at 116.
  a.x = cx - w / 2;
  a.y = cy - h / 2;
  return a;
}

// The player stands facing right at (96, 112) on the floor row 5; her sword
// reaches middles from x 112 to 152.
class PlayerActions : public ::testing::Test {
 protected:
  // Besides running before each test, this is called by hand between cases, so any global a test
  // changes has to be restored here or by the helpers it calls.
  void SetUp() override {
    BuildEmptyArena(5);
    PlacePlayerStanding(96, 112);
    ClearMatchRecords();
    roundClearTime = 0;
    opponentId = OpponentDoorGuard;
    // The score checks need a first attempt, because a retry earns nothing.
    matchAttempt = 1;
    score = 0;
    // Both flags start at 0 and are back at 0 once a swing has struck or broken something, so a
    // new swing has to raise them itself.
    swingCanBreak = swingCanHit = 0;
    commentEvent = kNoEvent;
    commentShown = 0;
    for (uint8_t& u : commentUnseen) u = 1;
    ReleaseAllInput();
    frameDt = kDt;
  }

  // Sets the actor and opponentId together, since both say which opponent is in play. The default
  // middle (132, 136) lies well inside the standing reach, so a test that only wants a hit can
  // leave it out.
  void SetOpponent(int32_t kind, int32_t hp, double cx = 132, double cy = 136) {
    opponent = Target(kind, hp, cx, cy, 32, 48);
    opponentId = kind;
  }

  // The spirit in free flight at (x, y).
  void FreeSpirit(double x, double y, double vx, double vy = 0) {
    // The timer, x2 and y2 are left alone; a nonzero timer would mean a spirit that holds a target
    // or is about to vanish, so call this on a freshly reset one.
    spirit.state = 1;
    spirit.x = x;
    spirit.y = y;
    spirit.vx = vx;
    spirit.vy = vy;
  }

  // Clearing the latch makes the held button count as a new press. A whole frame runs, so the
  // spirit, pickups and the rest are stepped too. The button stays held afterwards, and a pose
  // still running from an earlier swing must be over before another can start.
  void Swing() {
    heldButton2 = 1;
    latchButton2 = 0;
    UpdatePlayer();
  }
};

// ---- The sword ----------------------------------------------------------------

TEST_F(PlayerActions, SwordOnObjectsByHitPoints) {
  // The swing itself pays 1, a kill 50 more and a clang 5 more, hence 51 and 6. Slot 0 is used
  // because it is tested before the opponent, so her hit points show whether the swing carried on
  // past the object.
  struct Case {
    int32_t hp;
    int32_t hpAfter;
    double blinkAfter;
    double score;          // the swing's 1 included
    bool opponentStruck;   // the opponent behind it in the loop
  };
  const Case cases[] = {
      {2, 1, 0.9, 1, false},             // hurt
      {1, 0, 0.9, 51, false},            // killed
      {HpUnhittable, HpUnhittable, 1.0, 1, true},  // passes through
      {HpImmune, HpImmune, 1.0, 6, false},         // clangs and ends the swing
  };
  for (const Case& c : cases) {
    SetUp();
    // Her middle at 140 is still inside the reach, so she is spared only if the object used up the
    // swing.
    SetOpponent(OpponentHider, 3, 140);
    objects[0] = Target(KindWalker, c.hp, 132, 144);
    Swing();
    EXPECT_EQ(objects[0].hp, c.hpAfter) << c.hp;
    EXPECT_EQ(objects[0].blink, c.blinkAfter) << c.hp;
    EXPECT_EQ(score, c.score) << c.hp;
    EXPECT_EQ(opponent.hp == 2, c.opponentStruck) << c.hp;
    EXPECT_EQ(swingCanHit, 0) << c.hp;
    if (c.hpAfter == 0) {
      EXPECT_EQ(objects[0].vy, -400);
    }
  }
}

TEST_F(PlayerActions, SwordOnEachOpponent) {
  // An opponent's hit pays nothing beyond the swing's own 1, even when it is her last. The strong
  // one clangs like an immune one whatever her hit points, and keeps them. The event depends on
  // who was hit and on how many hit points are left.
  struct Case {
    int32_t kind;
    int32_t hp;
    int32_t hpAfter;
    int32_t event;
    double score;
  };
  const Case cases[] = {
      {OpponentDoorGuard, HpImmune, HpImmune, kNoEvent, 6},
      {OpponentStrong, 2, 2, kNoEvent, 6},
      {OpponentStrong, 1, 1, kNoEvent, 6},
      {OpponentDollUser, 2, 1, kNoEvent, 1},
      {OpponentDollUser, 1, 0, 39, 1},
      {OpponentHistory, 3, 2, 40, 1},
      {OpponentHistory, 2, 1, 41, 1},
      {OpponentHistory, 1, 0, 42, 1},
      {OpponentHider, 2, 1, 49, 1},
      {OpponentHider, 1, 0, 50, 1},
      {OpponentCloudFist, 2, 1, 66, 1},
      {OpponentCloudFist, 1, 0, 61, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    SetOpponent(c.kind, c.hp);
    Swing();
    EXPECT_EQ(opponent.hp, c.hpAfter) << c.kind << " hp " << c.hp;
    EXPECT_EQ(commentEvent, c.event) << c.kind << " hp " << c.hp;
    EXPECT_EQ(score, c.score) << c.kind << " hp " << c.hp;
    // Losing a hit point and becoming briefly unhittable go together; a clang changes neither.
    EXPECT_EQ(opponent.blink, c.hpAfter == c.hp ? 1.0 : 0.9);
    if (c.hpAfter == 0) {
      EXPECT_EQ(opponent.vx, 150);  // she is right of the player: flies off right
      EXPECT_EQ(opponent.vy, -150);
    }
  }
}

TEST_F(PlayerActions, HitsTheHistoryOpponentAndTheCloudFistAnswer) {
  SetOpponent(OpponentHistory, 3);
  Swing();
  EXPECT_EQ(opponent.timer2, 0.89);

  SetUp();
  // The player's middle is 112, so an opponent at 100 can only be reached facing left, where the
  // reach covers middles between 72 and 112.
  SetOpponent(OpponentCloudFist, 2, 100);  // left of her middle: reach facing left
  opponent.state = 1;
  opponent.timer = 3.2;
  opponent.timer2 = 1.0;
  player.facing = FacingLeft;
  lifts[3] = Lift{LiftHorizontal, 96, 160, 40, 0, 500, 1};
  lifts[4] = Lift{LiftVertical, 300, 160, 40, 0, 500, 0};
  onLift = 1;
  liftIndex = 3;
  Swing();
  EXPECT_EQ(opponent.hp, 1);
  EXPECT_EQ(opponent.state, 2);
  EXPECT_EQ(opponent.timer, 0);
  EXPECT_EQ(opponent.timer2, 0);
  // One hit on this opponent switches off the whole set of lifts, not just the one being ridden,
  // and clears their carrying flags.
  for (const Lift& l : lifts) {
    EXPECT_EQ(l.state, LiftOff);
    EXPECT_EQ(l.carrying, 0);
  }
  // Her own flag survives, which is what keeps a rider standing on the stopped lift.
  EXPECT_EQ(onLift, 1);
  // She still has a hit point left, so she is not thrown aside; that happens with the last one.
  EXPECT_EQ(opponent.vx, 0);

  SetUp();
  SetOpponent(OpponentHider, 1, 100);
  player.facing = FacingLeft;
  Swing();
  EXPECT_EQ(opponent.vx, -150);  // left of the player: flies off left
}

TEST_F(PlayerActions, SwingStrikesTheFirstInReachInSlotOrder) {
  struct Case {
    int slot;
    bool opponentStruck;
  };
  // Slot 0 comes before the opponent, every other slot after her.
  const Case cases[] = {{0, false}, {1, true}, {5, true}};
  for (const Case& c : cases) {
    SetUp();
    SetOpponent(OpponentHider, 3);
    // Both targets share the middle x 132, so the order of testing alone decides who is struck.
    objects[c.slot] = Target(KindWalker, 2, 132, 144);
    Swing();
    EXPECT_EQ(opponent.hp == 2, c.opponentStruck) << c.slot;
    EXPECT_EQ(objects[c.slot].hp == 1, !c.opponentStruck) << c.slot;
  }

  // An immune object in slot 0 ends the swing before the opponent.
  SetUp();
  SetOpponent(OpponentHider, 3);
  objects[0] = Target(KindGuardShot, HpImmune, 132, 144);
  objects[1] = Target(KindWalker, 1, 132, 144);
  Swing();
  EXPECT_EQ(opponent.hp, 3);
  EXPECT_EQ(objects[1].hp, 1);
}

// The limits are strict: a middle exactly on one is missed and one 1 px inside is struck. Facing
// right that means between 112 and 152, facing left between 72 and 112. The opponent is judged by
// her middle alone, so at y 96 she is missed although her 48 px box reaches down to 120.
TEST_F(PlayerActions, SwordReach) {
  struct Case {
    bool crouch;
    int32_t facing;
    double cx, cy;  // the opponent's middle
    bool struck;
  };
  // Standing at y 112 her reach runs from 96 to 160; crouching at y 128, from 128 to 160.
  const Case cases[] = {
      {false, FacingRight, 113, 136, true}, {false, FacingRight, 112, 136, false},
      {false, FacingRight, 151, 136, true}, {false, FacingRight, 152, 136, false},
      {false, FacingLeft, 73, 136, true},   {false, FacingLeft, 72, 136, false},
      {false, FacingLeft, 111, 136, true},  {false, FacingRight, 132, 96, false},
      {false, FacingRight, 132, 97, true},  {false, FacingRight, 132, 160, false},
      {true, FacingRight, 132, 128, false}, {true, FacingRight, 132, 129, true},
      {true, FacingRight, 132, 159, true},  {true, FacingRight, 132, 160, false},
  };
  for (const Case& c : cases) {
    SetUp();
    SetOpponent(OpponentHider, 3, c.cx, c.cy);
    player.facing = c.facing;
    if (c.crouch) {
      player.state = PlayerCrouch;
      player.h = 32;
      player.y = 128;
      // Down has to stay held, or she would stand up instead of swinging from the crouch.
      heldDown = 1;
    }
    Swing();
    EXPECT_EQ(opponent.hp == 2, c.struck) << c.crouch << " " << c.cx << "," << c.cy;
    // A crouching swing runs on timer2 and a standing one on timer. Either starts at 0.1, whether
    // or not something was struck.
    EXPECT_EQ(c.crouch ? player.timer2 : player.timer, 0.1);
  }

  // A stage object's bottom edge meets the top of the reach.
  SetUp();
  // The box runs from 68 to 100 and so overlaps the reach, which starts at 96. Objects count by
  // their box in height, unlike the opponent.
  objects[2] = Target(KindWalker, 2, 132, 84);  // bottom at 100, middle above the reach
  Swing();
  EXPECT_EQ(objects[2].hp, 1);
}

TEST_F(PlayerActions, RetrySwingsKillsAndClangsScoreNothing) {
  matchAttempt = 2;
  objects[0] = Target(KindWalker, 1, 132, 144);
  Swing();
  EXPECT_EQ(objects[0].hp, 0);
  objects[0] = Target(KindGuardShot, HpImmune, 132, 144);
  // Ends the first pose by hand; otherwise the second press would fall into it and start no swing.
  player.timer = 0;
  Swing();
  EXPECT_EQ(score, 0);
}

// Each decoy dies from the one hit, and its owner pays a hit point unless she is down to 1. Her
// blink stays at 1.0, so this loss does not make her unhittable as a direct hit would. The walker
// row shows that other kinds cost her nothing.
TEST_F(PlayerActions, DecoyHitsCostTheDollUserAHitPointButNeverHerLast) {
  struct Case {
    int32_t kind;
    int32_t hp;
    int32_t hpAfter;
  };
  const Case cases[] = {
      {KindDecoyWalkers, 3, 2}, {KindDecoyJumpers, 2, 1}, {KindDecoyJumpers, 1, 1},
      {KindWalker, 3, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    SetOpponent(OpponentDollUser, c.hp, 400, 300);  // far out of reach
    objects[1] = Target(c.kind, 1, 132, 136, 32, 48);
    Swing();
    EXPECT_EQ(objects[1].hp, 0);
    EXPECT_EQ(opponent.hp, c.hpAfter) << c.kind << " " << c.hp;
    EXPECT_EQ(opponent.blink, 1.0);
  }
}

// The hold is kept twice, in the victim's timer3 and in the spirit's timer, and a hit must shorten
// both. Only the spirit's is counted down within this frame, which leaves 0.5 - 0.015625 =
// 0.484375 against a full 0.5 for the opponent.
TEST_F(PlayerActions, SwordCutsTheSpiritsHoldToHalfASecond) {
  SetOpponent(OpponentHider, 3);
  opponent.timer3 = 4.0;
  spirit.state = 1;
  spirit.timer = 3.0;
  // The spirit is tied to a victim by having her corner in x2 and y2.
  spirit.x2 = opponent.x;
  spirit.y2 = opponent.y;
  spirit.x = opponent.x;
  spirit.y = opponent.y;
  Swing();
  EXPECT_EQ(opponent.hp, 2);
  EXPECT_EQ(opponent.timer3, 0.5);
  EXPECT_DOUBLE_EQ(spirit.timer, 0.5 - kDt);  // the spirit's own step ran after
}

TEST_F(PlayerActions, PoseLastsAFifthOfASecondAndStrikesOnce) {
  objects[3] = Target(KindWalker, 3, 132, 144);
  Swing();
  ASSERT_EQ(objects[3].hp, 2);
  objects[3].blink = 1.0;  // recovered at once: the same swing still does not strike again
  heldButton2 = 0;
  int frames = 0;
  // The limit of 40 frames lets a pose that never ends fail the test instead of hanging it.
  while (player.timer != 0 && frames < 40) {
    UpdatePlayer();
    ++frames;
  }
  // The timer runs upward from 0.1: 12 frames bring it to 0.2875 and the 13th to 0.303, after
  // which it reads 0 again.
  EXPECT_EQ(frames, 13);
  EXPECT_EQ(objects[3].hp, 2);
  Swing();
  EXPECT_EQ(objects[3].hp, 1);
}

// ---- Blocks ----------------------------------------------------------------------

TEST_F(PlayerActions, SwingBreaksOneBlockAheadHighFirst) {
  // Her chest (y + 8 = 120) is in row 3, her waist (y + 24 = 136) in row 4.
  tileMap[4][3] = TileBreakable;
  // The map is indexed column first. Her right side is at 96 + 32 = 128, the left edge of column
  // 4.
  tileMap[4][4] = TileBreakable;
  Swing();
  EXPECT_EQ(tileMap[4][3], TileEmpty);
  EXPECT_EQ(tileMap[4][4], TileBreakable);
  EXPECT_EQ(swingCanBreak, 0);
  // The pieces all start from the broken tile's top left corner, column 4 * 32 and row 3 * 32.
  for (const Actor& d : debris) {
    EXPECT_EQ(d.state, 1);
    EXPECT_EQ(d.timer, 255);
    EXPECT_EQ(d.x, 128);
    EXPECT_EQ(d.y, 96);
  }
  // These 13 frames run the pose to its end. The waist block survives its second half because the
  // one break was already spent.
  heldButton2 = 0;
  for (int i = 0; i < 13; ++i) UpdatePlayer();
  EXPECT_EQ(tileMap[4][4], TileBreakable);

  // A waist-high block alone breaks in the second half of the pose.
  SetUp();
  tileMap[4][4] = TileBreakable;
  Swing();
  heldButton2 = 0;
  int frames = 0;
  while (tileMap[4][4] == TileBreakable && frames < 20) {
    UpdatePlayer();
    ++frames;
  }
  EXPECT_EQ(tileMap[4][4], TileEmpty);
  // The pose starts at 0.1, so a timer above 0.2 shows that the low block was not tried at once.
  EXPECT_GT(player.timer, 0.2);
}

TEST_F(PlayerActions, CrouchingSwingBreaksAtKneeHeight) {
  player.state = PlayerCrouch;
  player.h = 32;
  player.y = 128;
  heldDown = 1;
  tileMap[2][4] = TileBreakable;  // y + 16 = 144, facing left at x - 4 = 92
  player.facing = FacingLeft;
  Swing();
  EXPECT_EQ(player.timer2, 0.1);
  // The break comes in the frame of the press; a crouching swing does not make the block wait for
  // a later part of the pose.
  EXPECT_EQ(tileMap[2][4], TileEmpty);
}

// ---- Door, keys, pickups, gaps ------------------------------------------------------

TEST_F(PlayerActions, TwoKeysOpenTheDoorAndTheDoorWins) {
  door = Door{DoorTwoKeys, 104, 128};  // bottom middle (120, 160) on her foot line
  doorKeys[0] = KeyItem{1, 96, 112};
  doorKeys[1] = KeyItem{1, 400, 112};
  UpdatePlayer();
  EXPECT_EQ(doorKeys[0].state, 0);
  EXPECT_EQ(door.state, DoorOneKey);
  EXPECT_EQ(commentEvent, 27);
  EXPECT_EQ(roundClearTime, 0);

  // She is moved by hand onto the second key, away from the door, so opening and winning can be
  // checked in separate frames.
  player.x = 400;
  UpdatePlayer();
  EXPECT_EQ(door.state, DoorOpen);
  EXPECT_EQ(commentEvent, 28);

  player.x = 96;
  UpdatePlayer();
  // The clear sequence is a timer started at 0.1; a nonzero value means the round is won.
  EXPECT_EQ(roundClearTime, 0.1);
  EXPECT_EQ(bannerX, 168);
  EXPECT_EQ(bannerY, 112);
  EXPECT_EQ(bannerAlpha, 0);
  EXPECT_EQ(commentEvent, 29);
}

TEST_F(PlayerActions, DoorWantsHerFeetOnItsSill) {
  // The sill is the door's y + 32 and its middle the door's x + 16. At x 87 the middle is 103,
  // exactly her x + 7, which fails, while 87.1 passes. At y 129.9 the sill is 161.9, still less
  // than 2 px from 160.
  struct Case {
    double doorX, doorY;
    bool crouch;
    bool wins;
  };
  // Her foot line is 160; the sill must lie strictly within 2 px of it and
  // its middle strictly between x + 7 and x + 25.
  const Case cases[] = {
      {104, 128, false, true},  {104, 126, false, false}, {104, 129.9, false, true},
      {87.1, 128, false, true}, {87, 128, false, false},  {104.9, 128, false, true},
      {105, 128, false, false},
      {104, 128, true, false},
  };
  for (const Case& c : cases) {
    SetUp();
    door = Door{DoorOpen, c.doorX, c.doorY};
    if (c.crouch) {
      // Crouching leaves her feet at 160, so the position still fits and it is the crouch itself
      // that stops the win.
      heldDown = 1;
    }
    UpdatePlayer();
    EXPECT_EQ(roundClearTime != 0, c.wins) << c.doorX << "," << c.doorY;
  }
}

TEST_F(PlayerActions, PickupsPayOnlyWhileLive) {
  pickups[0] = Pickup{PickupLive, PickupSmall, 96, 112};
  pickups[1] = Pickup{PickupLive, PickupLarge, 100, 120};
  // A spent pickup is still removed on touch but adds nothing; the 600 comes from the first two.
  pickups[2] = Pickup{PickupSpent, PickupLarge, 96, 112};
  pickups[3] = Pickup{PickupLive, PickupLarge, 300, 112};
  UpdatePlayer();
  EXPECT_EQ(score, 600);
  EXPECT_EQ(pickups[0].state, PickupGone);
  EXPECT_EQ(pickups[1].state, PickupGone);
  EXPECT_EQ(pickups[2].state, PickupGone);
  EXPECT_EQ(pickups[3].state, PickupLive);
}

// An entrance sits at an even index with its exit right after it. For the doll user, entrance 0
// wakes the decoy in slot 0 and entrance 2 wakes her, each going from state 1 to 2; entrance 4
// wakes nobody. The last row shows that other opponents are unaffected.
TEST_F(PlayerActions, GapsWakeTheDollUsersDecoyAndHerself) {
  struct Case {
    int gap;
    int32_t opponent;
    int32_t decoyState, dollUserState;
  };
  const Case cases[] = {
      {0, OpponentDollUser, 2, 1}, {2, OpponentDollUser, 1, 2}, {4, OpponentDollUser, 1, 1},
      {0, OpponentHistory, 1, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    opponentId = c.opponent;
    opponent.state = 1;
    objects[0].state = 1;
    gaps[c.gap] = Gap{GapOpen, GapEntrance, 104, 128};
    gaps[c.gap + 1] = Gap{GapOpen, GapExit, 400, 300};
    UpdatePlayer();
    // 3.0 marks a journey under way, so an unchanged 1.0 means she did not enter.
    EXPECT_EQ(player.blink, 3.0);
    EXPECT_EQ(lastGap, c.gap);
    EXPECT_EQ(objects[0].state, c.decoyState) << c.gap;
    EXPECT_EQ(opponent.state, c.dollUserState) << c.gap;
  }
  // A closed gap or an exit is not entered.
  SetUp();
  gaps[0] = Gap{GapClosed, GapEntrance, 104, 128};
  gaps[1] = Gap{GapOpen, GapExit, 104, 128};
  UpdatePlayer();
  EXPECT_EQ(player.blink, 1.0);
}

// ---- The boulder ----------------------------------------------------------------

TEST_F(PlayerActions, SwordButtonNudgesTheBoulderOnceAPressOrEveryPoseFrame) {
  // The boulder moves only while the opponent is in state 4. Each nudge adds 5 to x and 0.21 to
  // the angle.
  opponent.state = 4;
  boulder = Actor{};
  boulder.state = 1;
  boulder.x = 120;  // the point 16 px ahead, x 144, lies on it
  boulder.y = 64;
  boulder.w = boulder.h = 96;
  Swing();
  EXPECT_EQ(boulder.x, 125);
  EXPECT_DOUBLE_EQ(boulder.angle, 0.21);
  EXPECT_EQ(latchButton2, 1);
  UpdatePlayer();  // still held: latched, no nudge
  EXPECT_EQ(boulder.x, 125);
  latchButton2 = 0;  // a new press while the pose still runs
  UpdatePlayer();
  // During a pose no new swing starts, so the press is not latched and both frames nudge: 125 + 5
  // + 5 = 135.
  UpdatePlayer();
  EXPECT_EQ(boulder.x, 135);

  SetUp();
  opponent.state = 3;  // not pushing
  boulder.x = 120;
  boulder.y = 64;
  boulder.w = boulder.h = 96;
  Swing();
  EXPECT_EQ(boulder.x, 120);
}

// ---- The spirit -------------------------------------------------------------------

TEST_F(PlayerActions, ThrowLaunchesTheSpiritEvenDuringASwing) {
  // A swing pose is in progress, and the throw still has to go through.
  player.timer = 0.15;
  heldButton3 = 1;
  UpdatePlayer();
  EXPECT_EQ(spirit.state, 1);
  EXPECT_EQ(latchButton3, 1);
  EXPECT_EQ(player.timer3, 0.1);
  EXPECT_EQ(player.timer, 0.15);  // no pose timer ran this frame
  // It leaves from her right side less 16 px, x 112, and already moves in the frame of the throw:
  // 175 / 64 is about 2.73 px.
  EXPECT_DOUBLE_EQ(spirit.x, 112 + 175 * kDt);
  EXPECT_DOUBLE_EQ(spirit.y, 121);
  EXPECT_EQ(spirit.vx, 175);
  EXPECT_DOUBLE_EQ(spirit.vy, 96 * kDt);

  // Makes the held button a new press, so only the spirit's presence can prevent another throw.
  latchButton3 = 0;
  double x = spirit.x;
  UpdatePlayer();  // present: no second throw
  EXPECT_DOUBLE_EQ(spirit.x, x + 175 * kDt);

  SetUp();
  player.facing = FacingLeft;
  heldButton3 = 1;
  UpdatePlayer();
  // Facing left, the start is her own x, 96.
  EXPECT_DOUBLE_EQ(spirit.x, 96 - 175 * kDt);
  EXPECT_EQ(spirit.facing, FacingLeft);
}

TEST_F(PlayerActions, ThrowPoseWaitsForTheSwingPoseToEnd) {
  Swing();
  heldButton3 = 1;
  UpdatePlayer();
  ASSERT_EQ(spirit.state, 1);
  int frames = 0;
  while (player.timer != 0 && frames < 40) {
    UpdatePlayer();
    ++frames;
  }
  // Still the full 13, because the frame of the throw did not advance the swing's timer. The sword
  // button is held throughout, but its latch keeps a new swing from starting.
  EXPECT_EQ(frames, 13);
  EXPECT_EQ(player.timer3, 0.1);  // held back while the swing ran
  frames = 0;
  while (player.timer3 != 0 && frames < 40) {
    UpdatePlayer();
    ++frames;
  }
  EXPECT_EQ(frames, 13);
}

TEST_F(PlayerActions, RiderOfALiftStoppedByTheCloudFistKeepsStanding) {
  // Her box covers x 96 to 128, which is column 3; without its floor, losing the lift would drop
  // her.
  tileMap[3][5] = tileMap[4][5] = TileEmpty;  // only the lift under her
  lifts[3] = Lift{LiftHorizontal, 96, 160, 40, 0, 500, 1};
  onLift = 1;
  liftIndex = 3;
  SetOpponent(OpponentCloudFist, 2);
  Swing();
  ASSERT_EQ(opponent.hp, 1);
  heldButton2 = 0;
  for (int i = 0; i < 10; ++i) UpdatePlayer();
  EXPECT_EQ(player.state, PlayerStand);
  EXPECT_EQ(player.y, 112);
  EXPECT_EQ(onLift, 1);
}

TEST_F(PlayerActions, SpiritMeetsObjectsByKind) {
  // The slot counts as well as the kind: a walker is ignored in slot 0 and caught in slot 1. A
  // catch sets 5 seconds on both sides and copies the object's corner to x2; a bounce turns the
  // spirit round and gives it half a second to live.
  struct Case {
    int slot;
    int32_t kind;
    bool caught;
    bool bounced;
  };
  const Case cases[] = {
      {0, KindWalker, false, false},         {1, KindWalker, true, false},
      {7, KindHangingDoll, true, false},     {19, KindInsect, false, true},
      {4, KindRockDropper, false, true},     {4, KindGuardShot, false, true},
      {4, KindDecoyJumpers, false, true},    {19, KindUmbrellaGhost, false, true},
      {4, KindStrawDoll, true, false},
  };
  for (const Case& c : cases) {
    SetUp();
    spirit.state = 1;
    spirit.x = 300;
    spirit.y = 200;
    spirit.vx = 64;
    spirit.vy = 0;
    objects[c.slot] = Target(c.kind, 2, 310, 210);
    UpdatePlayer();
    EXPECT_EQ(objects[c.slot].timer3 == 5.0, c.caught) << c.kind;
    EXPECT_EQ(spirit.x2 == objects[c.slot].x, c.caught) << c.kind;
    EXPECT_EQ(spirit.vx < 0, c.bounced) << c.kind;
    // Exactly 5.0 and 0.5: the frame of the contact takes nothing off the new timer.
    EXPECT_EQ(spirit.timer, c.caught ? 5.0 : c.bounced ? 0.5 : 0) << c.kind;
  }
}

TEST_F(PlayerActions, SpiritCatchesOnlyTheHider) {
  struct Case {
    int32_t kind;
    double blink;
    bool caught;
    bool bounced;
  };
  const Case cases[] = {
      {OpponentHider, 1.0, true, false},     {OpponentHider, 0.9, false, false},
      {OpponentDoorGuard, 1.0, false, true}, {OpponentStrong, 1.0, false, true},
  };
  for (const Case& c : cases) {
    SetUp();
    SetOpponent(c.kind, c.kind == OpponentDoorGuard ? HpImmune : 2, 310, 220);
    opponent.blink = c.blink;
    spirit.state = 1;
    spirit.x = 300;
    spirit.y = 200;
    spirit.vx = 64;
    UpdatePlayer();
    EXPECT_EQ(opponent.timer3 == 5.0, c.caught) << c.kind;
    EXPECT_EQ(spirit.vx < 0, c.bounced) << c.kind;
  }
}

TEST_F(PlayerActions, SpiritVanishesAfterAWallOrOffScreen) {
  spirit.state = 1;
  spirit.x = 600;  // (608, 208) lies in the right-hand wall column
  spirit.y = 200;
  spirit.vx = 64;
  UpdatePlayer();
  EXPECT_EQ(spirit.vx, -64);
  EXPECT_EQ(spirit.facing, FacingLeft);
  EXPECT_EQ(spirit.timer, 0.3);
  int frames = 0;
  while (spirit.state != 0 && frames < 100) {
    UpdatePlayer();
    ++frames;
  }
  // 0.3 * 64 = 19.2, so the 20th step is the one that uses it up.
  EXPECT_EQ(frames, 20);  // 0.3 s at 1/64, the last step reaching 0 or below

  // Leaving the screen does not skip the wall test of the same frame.
  SetUp();
  FreeSpirit(640, 200, 64);
  UpdatePlayer();
  EXPECT_EQ(spirit.state, 0);
  EXPECT_EQ(spirit.vx, -64);
  EXPECT_EQ(spirit.timer, 0.3);

  SetUp();
  // One frame at 100 px a second brings y to 480.56, past the bottom of the screen.
  FreeSpirit(300, 479, 0, 100);
  UpdatePlayer();
  EXPECT_EQ(spirit.state, 0);
}

TEST_F(PlayerActions, CaughtSpiritSpringsAroundItsTarget) {
  spirit.state = 1;
  spirit.x = 300;
  spirit.y = 200;
  spirit.vx = 5;
  // The anchor lies to the left of the spirit and below it, so a fixed pull of 500 px per second
  // squared changes vx from 5 to -2.8125 and vy from 0 to 7.8125. The facing follows the new sign
  // of vx.
  spirit.x2 = 290;
  spirit.y2 = 210;
  spirit.timer = 4.0;
  objects[1] = Target(KindWalker, 2, 310, 210);  // passed through while it holds
  UpdatePlayer();
  EXPECT_DOUBLE_EQ(spirit.vx, 5 - 500 * kDt);
  EXPECT_DOUBLE_EQ(spirit.vy, 500 * kDt);
  EXPECT_EQ(spirit.facing, FacingLeft);
  EXPECT_EQ(objects[1].timer3, 0);
}

TEST_F(PlayerActions, SpiritFliesOnWhileThePlayerIsGone) {
  // The spirit has its own step, which must not be skipped along with hers: 300 + 64 / 64 = 301.
  player.state = PlayerGone;
  spirit.state = 1;
  spirit.x = 300;
  spirit.y = 200;
  spirit.vx = 64;
  UpdatePlayer();
  EXPECT_EQ(spirit.x, 301);
}

}  // namespace
