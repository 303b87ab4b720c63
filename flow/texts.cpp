// This file is UTF-8; the build compiles its strings to Shift-JIS constants.
#include "flow/texts.h"

#include "flow/texts_comment.h"
#include "match/state.h"

const char* versionText = "";
const char* disclaimerText = "";
const char* restartNoteText = "";
const char* prologueLine1[kProloguePages];
const char* prologueLine2[kProloguePages];
const char* encounterLine1[kEncounterPages];
const char* encounterLine2[kEncounterPages];
const char* endingLine1[kEndingPages];
const char* endingLine2[kEndingPages];
const char* commentLine1[kCommentEvents];
const char* commentLine2[kCommentEvents];
const char* commentLine3[kCommentEvents];
const char* commentLine4[kCommentEvents];

static const char kVersion[] = "Ver 1.01（2010/03/05 Web）";
static const char kDisclaimer[] = "（注）ヴァルンホルトはゾルテアの作品を元とした二次同人ゲームです。";
static const char kRestartNote[] = "（次回起動時から有効です）";

// Two lines a page; the comment names who speaks, which sets the balloon.
static const char* const kProloguePageLines[kProloguePages][2] = {
    {"お呼びでしょうか、ご主人様。", "何やらご機嫌のようですが。"},            // Nerika
    {"ええ、呼んだのには訳があるの。", "この世界の人気投票が始まったのよ。"},  // mistress
    {"人気投票というと、", "外の人たちが開いているあれですか？"},              // Nerika
    {"そうよ。", "今回でもう七回目の投票になるわね。"},                        // mistress
    {"外の者の考えることは少し不気味です。", "私たちには関係ないのでは？"},    // Nerika
    {"そうでもないわ。", "人気投票は一種の信仰告白なのよ。"},                  // mistress
    {"信仰は力を生むわ。", "神様が強いのは信じられているからよ。"},            // mistress
    {"つまり人気が力になると。", "どうすれば人気者になれるのですか？"},        // Nerika
    {"妖怪退治をすればいいのよ。", "人の役に立てば人気も出るわ。"},            // mistress
    {"あの有名な退治屋のように、ですね。", "分かりました、行ってまいります。"},  // Nerika
    {"今日はずいぶん素直ね。", "本当に大丈夫かしら。"},                        // mistress
};

static const char* const kEncounterPageLines[kEncounterPages][2] = {
    {"出てきたのはいいものの、", "手頃な妖怪が見当たりません。"},              // Nerika
    {"見つけたぞ！", ""},                                                      // the bosses
    {"怪しい奴がいると聞いて来てみれば！", "我らボス連合が相手になる！"},      // the bosses
    {"ボス連合？（怪しい奴とは失礼な）", "ようやく斬りがいのある妖怪です。"},  // Nerika
    {"妖怪退治をしているそうだな。", "逆にお前を懲らしめてやる！"},            // the bosses
};

static const char* const kEndingPageLines[kEndingPages][2] = {
    {"見事な戦いぶりだったわ、ネリカ。", "次の投票はもらったも同然ね。"},      // mistress
    {"票集めのための妖怪退治だったとは！", "（メモメモ…）"},                    // reporter
    {"私も妖怪退治をしてみようかしら。", "ネリカには負けていられないわ。"},    // mistress
    // the closing note at the top of the screen
    {"ここまで遊んでくれてありがとうございました。", "タイトル時にキャンセルボタンで裏モードです！"},
};

static void FillPages(const char* const (*pages)[2], int count, const char** line1,
                      const char** line2) {
  for (int i = 0; i < count; ++i) {
    line1[i] = pages[i][0];
    line2[i] = pages[i][1];
  }
}

void InitTexts() {
  versionText = kVersion;
  disclaimerText = kDisclaimer;
  restartNoteText = kRestartNote;
  FillPages(kProloguePageLines, kProloguePages, prologueLine1, prologueLine2);
  FillPages(kEncounterPageLines, kEncounterPages, encounterLine1, encounterLine2);
  FillPages(kEndingPageLines, kEndingPages, endingLine1, endingLine2);
  InitCommentLines();
  for (int i = 0; i < kCommentEventCount; ++i) commentUnseen[i] = 1;
}
