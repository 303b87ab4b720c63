// The commentary on screen: how long each event stays, the hand-over from the
// opening to the introduction, and the silent hidden mode.
#include <gtest/gtest.h>

#include "flow/clock.h"
#include "flow/commentary.h"
#include "match/state.h"

namespace {

// The commentary lives in globals that UpdateCommentary() advances by one frame and RaiseComment()
// replaces. The step of 1/64 s adds 1/128 unit per update; both are exact in binary, so the tests
// can compare timers for equality.
class Commentary : public ::testing::Test {
 protected:
  void SetUp() override {
    playMode = ModeNormal;
    opponentId = OpponentDoorGuard;
    frameDt = 1.0 / 64;
    for (int i = 0; i < kCommentEventCount; ++i) commentUnseen[i] = 1;
  }
  // Sets the state directly, past RaiseComment() and its unseen marks, so a test can start at any
  // point of an event's stay.
  void Show(int32_t event, double timer) {
    commentEvent = event;
    commentShown = 1;
    commentTimer = timer;
  }
};

// Display units after which each event leaves; all others stay 2.5.
double EndOf(int event) {
  struct Case {
    int event;
    double end;
  };
  static const Case cases[] = {
      {5, 1.25},  {9, 1.25},  {11, 1.25}, {17, 1.25}, {18, 1.25}, {36, 1.25}, {56, 1.25},
      {66, 1.25}, {6, 2.0},   {26, 2.0},  {29, 2.0},  {41, 2.0},  {47, 2.0},  {49, 2.0},
      {57, 2.0},  {58, 2.0},  {59, 2.0},  {60, 2.0},  {61, 2.0},
  };
  for (const Case& c : cases) {
    if (c.event == event) return c.end;
  }
  return 2.5;
}

TEST_F(Commentary, EachEventStaysThroughItsEndTimeAndLeavesAfter) {
  for (int e = 1; e < kCommentEventCount; ++e) {
    double end = EndOf(e);
    // Half a frame's time short of the end would be too little: this is one full update before it,
    // so the first update lands exactly on the end and the second passes it.
    Show(e, end - 1.0 / 128);
    UpdateCommentary();
    EXPECT_EQ(commentTimer, end) << e;
    EXPECT_EQ(commentShown, 1) << "exactly at the end it is still up: " << e;
    UpdateCommentary();
    EXPECT_EQ(commentShown, 0) << e;
    EXPECT_EQ(commentTimer, 0) << e;
    EXPECT_EQ(commentEvent, e) << "the ended event keeps its number";
  }
}

TEST_F(Commentary, TimerGrowsHalfAUnitPerSecond) {
  Show(25, 0);
  // 64 updates are one second, and 64 / 128 gives 0.5.
  for (int i = 0; i < 64; ++i) UpdateCommentary();
  EXPECT_EQ(commentTimer, 0.5);
}

TEST_F(Commentary, OpeningHandsOverToTheOpponentsIntroduction) {
  struct Case {
    int32_t opponent;
    int32_t intro;
  };
  // The doll user at the first match is always event 2, never her doubles.
  const Case cases[] = {{OpponentDoorGuard, 1}, {OpponentDollUser, 2}, {OpponentHistory, 3},
                        {OpponentHider, 4},     {OpponentStrong, 5},   {OpponentCloudFist, 6}};
  for (const Case& c : cases) {
    opponentId = c.opponent;
    // The opening starts exactly at its end time, so a single update passes it. The introduction
    // then begins at 0, without the time left over.
    Show(CommentOpening, 2.5);
    UpdateCommentary();
    EXPECT_EQ(commentEvent, c.intro);
    EXPECT_EQ(commentShown, 1);
    EXPECT_EQ(commentTimer, 0);
  }
}

TEST_F(Commentary, OneLongStepEndsAnyEventAndStillChains) {
  // Ten seconds are 5 units, past the longest stay of 2.5. Event 5 would leave after 1.25, yet it
  // is still up after the hand-over, because the rest of the step is not carried into it.
  frameDt = 10;
  Show(33, 0);
  UpdateCommentary();
  EXPECT_EQ(commentShown, 0);

  opponentId = OpponentStrong;
  Show(CommentOpening, 0);
  UpdateCommentary();
  EXPECT_EQ(commentEvent, 5);
  EXPECT_EQ(commentShown, 1);
  EXPECT_EQ(commentTimer, 0);
}

TEST_F(Commentary, NothingMovesInTheHiddenModeOrWithNothingShown) {
  playMode = ModeHidden;
  // The event is still raised and marked as shown in the hidden mode; it is the update that leaves
  // it alone, however often it runs.
  RaiseComment(CommentPause);
  for (int i = 0; i < 1000; ++i) UpdateCommentary();
  EXPECT_EQ(commentShown, 1);
  EXPECT_EQ(commentTimer, 0);
  EXPECT_EQ(commentEvent, CommentPause);

  playMode = ModeNormal;
  Show(CommentOpening, 1.0);
  commentShown = 0;
  UpdateCommentary();
  EXPECT_EQ(commentTimer, 1.0);
  EXPECT_EQ(commentEvent, CommentOpening);
}

// Events 20, 22, 24 and 52 come only while still unseen this round; a refused
// raise leaves the event on screen alone.
TEST_F(Commentary, OncePerRoundEventsNeedTheirUnseenMark) {
  struct Case {
    int32_t event;
    uint8_t unseen;
    bool raised;
    uint8_t unseenAfter;
  };
  // A raise uses up the mark of the four once-per-round events and ignores it elsewhere: 21 comes
  // with its mark at 0, and 53 leaves its mark at 1. Numbers outside the table, 100 and -1, are
  // refused.
  const Case cases[] = {
      {20, 1, true, 0},  {20, 0, false, 0}, {22, 1, true, 0}, {22, 0, false, 0},
      {24, 1, true, 0},  {24, 0, false, 0}, {52, 1, true, 0}, {52, 0, false, 0},
      {21, 0, true, 0},  {26, 0, true, 0},  {53, 1, true, 1}, {0, 0, true, 0},
      {100, 1, false, 1}, {-1, 1, false, 1},
  };
  for (const Case& c : cases) {
    // A different event with a timer at 0.75 makes a refused raise visible: both must still be
    // there, while an accepted one restarts at 0.
    Show(CommentPause, 0.75);
    bool inTable = c.event >= 0 && c.event < kCommentEventCount;
    if (inTable) commentUnseen[c.event] = c.unseen;
    RaiseComment(c.event);
    EXPECT_EQ(commentEvent, c.raised ? c.event : CommentPause) << c.event;
    EXPECT_EQ(commentTimer, c.raised ? 0 : 0.75) << c.event;
    EXPECT_EQ(commentShown, 1) << c.event;
    if (inTable) {
      EXPECT_EQ(commentUnseen[c.event], c.unseenAfter) << c.event;
    }
  }
}

TEST_F(Commentary, ALaterRaiseReplacesTheEventOnScreen) {
  RaiseComment(CommentPause);
  // One update moves the timer off 0, so the check after the next raise shows a real restart.
  UpdateCommentary();
  RaiseComment(CommentResume);
  EXPECT_EQ(commentEvent, CommentResume);
  EXPECT_EQ(commentTimer, 0);
  // 18 leaves after 1.25 units, 2.5 seconds.
  for (int i = 0; i < 160; ++i) UpdateCommentary();
  EXPECT_EQ(commentShown, 1);
  UpdateCommentary();
  EXPECT_EQ(commentShown, 0);
}

}  // namespace
