// The text tables: every line valid Shift-JIS, the fixed texts byte for byte,
// the lines present per page and event, and lines that fit their balloons.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>

#include "flow/texts.h"
#include "match/state.h"

namespace {

// Converts a NUL-terminated string between code pages; false when iconv
// refuses a byte or the result does not fit.
bool Convert(const char* to, const char* from, const char* text, char* out, size_t outSize) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* in = const_cast<char*>(text);
  size_t inLeft = std::strlen(text);
  char* dst = out;
  // One byte is held back for the NUL, which strlen leaves out of the conversion, so a 512-byte
  // buffer takes at most 511 converted bytes. outSize must be at least 1, since 0 would wrap
  // round.
  size_t dstLeft = outSize - 1;
  size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
  iconv_close(cd);
  // A result above zero only counts characters converted irreversibly, so -1 alone is failure: an
  // invalid or cut-off sequence, or a full buffer. The handle is already closed, so both returns
  // release it.
  if (r == static_cast<size_t>(-1) || inLeft != 0) return false;
  *dst = '\0';
  return true;
}

// Shift-JIS to UTF-8 and back gives the same bytes for a valid line.
bool RoundTrips(const char* sjis) {
  char utf8[512];
  char back[512];
  if (!Convert("UTF-8", "CP932", sjis, utf8, sizeof utf8)) return false;
  // Decoding alone would accept a character that CP932 holds under two codes; converting back
  // gives one preferred code, so strcmp rejects the other.
  if (!Convert("CP932", "UTF-8", utf8, back, sizeof back)) return false;
  return std::strcmp(back, sjis) == 0;
}

struct Table {
  const char* name;
  // Points at the table, not at its strings, so the lines are read when a test runs, after
  // InitTexts.
  const char** entries;
  int count;
};

// The page tables first, then the commentary tables.
const Table kLineTables[] = {
    {"prologueLine1", prologueLine1, kProloguePages},
    {"prologueLine2", prologueLine2, kProloguePages},
    {"encounterLine1", encounterLine1, kEncounterPages},
    {"encounterLine2", encounterLine2, kEncounterPages},
    {"endingLine1", endingLine1, kEndingPages},
    {"endingLine2", endingLine2, kEndingPages},
    {"commentLine1", commentLine1, kCommentEvents},
    {"commentLine2", commentLine2, kCommentEvents},
    {"commentLine3", commentLine3, kCommentEvents},
    {"commentLine4", commentLine4, kCommentEvents},
};

class Texts : public ::testing::Test {
 protected:
  void SetUp() override { InitTexts(); }
};

TEST_F(Texts, EveryEntryIsValidShiftJis) {
  const char* titles[] = {versionText, disclaimerText, restartNoteText};
  for (const char* t : titles) {
    // The ASSERT stops the test before strlen could read through a null pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_GT(std::strlen(t), 0u);
    EXPECT_TRUE(RoundTrips(t));
  }
  for (const Table& table : kLineTables) {
    for (int i = 0; i < table.count; ++i) {
      const char* line = table.entries[i];
      ASSERT_NE(line, nullptr) << table.name << "[" << i << "]";
      // An empty line passes, since it converts to an empty string both ways; which lines may be
      // empty is settled by the tests below.
      EXPECT_TRUE(RoundTrips(line)) << table.name << "[" << i << "]";
    }
  }
}

// The fixed texts, given here in UTF-8.
TEST_F(Texts, FixedTextsMatchTheirBytes) {
  struct Case {
    const char* const* entry;
    const char* utf8;
  };
  const Case cases[] = {
      {&versionText, "Ver 1.01（2010/03/05 Web）"},
      {&disclaimerText, "（注）ヴァルンホルトはゾルテアの作品を元とした二次同人ゲームです。"},
      {&restartNoteText, "（次回起動時から有効です）"},
      {&encounterLine1[1], "見つけたぞ！"},
      {&encounterLine2[1], ""},
      {&endingLine2[1], "（メモメモ…）"},
      {&endingLine1[3], "ここまで遊んでくれてありがとうございました。"},
      {&endingLine2[3], "タイトル時にキャンセルボタンで裏モードです！"},
      {&commentLine1[17], "ここでタイムがかかりました！"},
      {&commentLine2[17], "試合は一時中断です！"},
      {&commentLine1[18], "さあ試合再開です！"},
      {&commentLine1[25], "さあ、次のラウンドが始まります！"},
      {&commentLine2[25], "今度はどんな戦いが待っているのでしょうか！"},
      {&commentLine3[25], "ネリカ、しっかりね。"},
      {&commentLine4[25], "心挫けず頑張れば、きっと勝てるわよ。"},
      {&commentLine3[26], "・・・〈お茶を飲んでいる〉"},
      {&commentLine1[52], "おや、上から大岩が振ってきました！"},
  };
  for (const Case& c : cases) {
    char sjis[512];
    ASSERT_TRUE(Convert("CP932", "UTF-8", c.utf8, sjis, sizeof sjis)) << c.utf8;
    EXPECT_STREQ(*c.entry, sjis) << c.utf8;
  }
}

// Independent of iconv: the Shift-JIS bytes themselves.
TEST_F(Texts, StoredAsShiftJisBytes) {
  // The same entry as in the fixed texts, six characters at two bytes each, so 12 bytes. A wrong
  // mapping in iconv could slip past that test but not this one.
  EXPECT_STREQ(encounterLine1[1], "\x8c\xa9\x82\xc2\x82\xaf\x82\xbd\x82\xbc\x81\x49");
  EXPECT_STREQ(endingLine2[1], "\x81\x69\x83\x81\x83\x82\x83\x81\x83\x82\x81\x63\x81\x6a");
}

TEST_F(Texts, PagesHaveBothLinesButTheBossesShout) {
  for (const Table& table : kLineTables) {
    // The row count alone tells the commentary tables apart, so a page table that grew to
    // kCommentEvents rows would be skipped here.
    if (table.count == kCommentEvents) continue;
    for (int i = 0; i < table.count; ++i) {
      bool shout = table.entries == encounterLine2 && i == 1;
      // Checked both ways: encounterLine2[1] must be empty and every other page line must not be.
      EXPECT_EQ(table.entries[i][0] == '\0', shout) << table.name << "[" << i << "]";
    }
  }
}

TEST_F(Texts, CommentaryEventsHaveExactlyTheirLines) {
  struct Case {
    int event;
    const char* present;  // the lines that have text
  };
  const Case cases[] = {
      {0, "1234"},  {1, "1234"},  {2, "1234"},  {3, "1234"},  {4, "1234"},  {5, "12"},
      {6, "123"},   {7, "1234"},  {8, "1234"},  {9, "12"},    {10, "1234"}, {11, "1"},
      {12, "1234"}, {13, "1234"}, {14, "1234"}, {15, "1234"}, {16, "1234"}, {17, "12"},
      {18, "1"},    {20, "1234"}, {21, "1234"}, {22, "1234"}, {23, "1234"}, {24, "1234"},
      {25, "1234"}, {26, "123"},  {27, "1234"}, {28, "1234"}, {29, "123"},  {30, "1234"},
      {31, "1234"}, {32, "1234"}, {33, ""},     {36, "12"},   {39, "1234"}, {40, "1234"},
      {41, "123"},  {42, "1234"}, {43, "1234"}, {44, "1234"}, {45, "1234"}, {46, "1234"},
      {47, "123"},  {48, "1234"}, {49, "123"},  {50, "1234"}, {51, "1234"}, {52, "1"},
      {53, "1234"}, {54, "1234"}, {55, "1234"}, {56, "12"},   {57, "123"},  {58, "123"},
      {59, "123"},  {60, "123"},  {61, "123"},  {62, "1234"}, {64, "1234"}, {65, "1234"},
      {66, "12"},   {67, "1234"}, {68, "1234"},
  };
  for (int e = 0; e < kCommentEvents; ++e) {
    // An event without a case, such as 19 or 34, must have no text at all, the same as event 33
    // with its empty list.
    const char* present = "";
    for (const Case& c : cases) {
      if (c.event == e) present = c.present;
    }
    for (int line = 0; line < 4; ++line) {
      // Line index 0 looks for '1' and index 3 for '4'. For "12" the first two lines must have
      // text and the last two must be empty.
      bool expected = std::strchr(present, '1' + line) != nullptr;
      const char* const* lines[4] = {commentLine1, commentLine2, commentLine3, commentLine4};
      bool has = lines[line][e][0] != '\0';
      EXPECT_EQ(has, expected) << "event " << e << " line " << line + 1;
    }
  }
}

// About 19 full-width characters fill a balloon; a few fixed lines run longer.
TEST_F(Texts, OurLinesFitTheirBalloons) {
  const char* fixedLong[] = {endingLine1[3], endingLine2[3], commentLine2[25]};
  for (const Table& table : kLineTables) {
    for (int i = 0; i < table.count; ++i) {
      const char* line = table.entries[i];
      bool exempt = false;
      for (const char* f : fixedLong) exempt = exempt || f == line;
      if (exempt) continue;
      // strlen counts bytes: 19 full-width characters at two bytes make 38. commentLine2[25] has
      // 21, so 42 bytes, and needs its exemption.
      EXPECT_LE(std::strlen(line), 38u) << table.name << "[" << i << "]";
    }
  }
}

TEST_F(Texts, InitTextsArmsEveryOncePerRoundEvent) {
  // SetUp has already run InitTexts, so the flags are cleared first; otherwise the second call
  // could do nothing and the test would still pass.
  for (int i = 0; i < kCommentEventCount; ++i) commentUnseen[i] = 0;
  InitTexts();
  for (int i = 0; i < kCommentEventCount; ++i) EXPECT_EQ(commentUnseen[i], 1) << i;
}

}  // namespace
