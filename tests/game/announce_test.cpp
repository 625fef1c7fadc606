// What a screen reader is told: the texts that appear at each wait, the board in words after
// every change of it, the key guide when it opens, the completion and the pause.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "board/board.h"
#include "support/game_fixture.h"

namespace {

using console::ScriptedKey;
using std::chrono::milliseconds;
using testing_support::GameRun;

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// The announcements made while the program waited at the end of `keys` (each key after the
// previous one was read, the last after `delay`).
struct Told {
  std::vector<std::string> all;
  std::string last;  // the announcement of the wait reached
};

Told tell(std::string_view keys, milliseconds delay = milliseconds(0)) {
  GameRun run;
  for (const char key : keys)
    run.backend.add({std::string(1, key)});
  if (delay.count() > 0) run.backend.add({"\x01", delay});  // a key that acts nowhere
  run.run();
  const auto& made = run.backend.announcements();
  Told told{{made.begin(), made.end()}, {}};
  if (!told.all.empty()) told.last = told.all.back();
  return told;
}

TEST(Announce, EachWaitTellsItsPromptOnceWithTheBoard) {
  struct Case {
    const char* name;
    std::string keys;  // up to the wait
    milliseconds delay;
    std::vector<std::string> told;  // each once, in this order, in the wait's announcement
  };
  const Case cases[] = {
      {"disc-count question",
       "",
       {},
       {"ミルフの ネッタ", "円盤の数を入力して！（２・４・６・８枚）?"}},
      {"first prompt",
       "4",
       {},
       {"棒1：2 2 1 1　棒2：なし　棒3：なし　手数：0", "円盤の数は、 4 枚", "1 回目",
        "移動する 円盤の棒番号 または 操作番号を 入力して！"}},
      {"destination prompt",
       "41",
       {},
       {"棒1：2 2 1 1　棒2：なし　棒3：なし　持ち上げ中：棒1の1　手数：0",
        "移動先の 棒番号を 入力して！ (取消：0)"}},
      {"after a move", "412", {}, {"棒1：2 2 1　棒2：1　棒3：なし　手数：1", "2 回目"}},
      {"after a cancel", "410", {}, {"棒1：2 2 1 1　棒2：なし　棒3：なし　手数：0"}},
      {"after taking back", "4126", {}, {"棒1：2 2 1 1　棒2：なし　棒3：なし　手数：0", "1 回目"}},
      {"replay",
       "4125",
       milliseconds(100),
       {"棒1：2 2 1　棒2：1　棒3：なし　手数：1", "1 回目",
        "リターンキーで中断　スペースキーで停止／再開"}},
      {"paused replay", "4125 ", milliseconds(100), {"一時停止 / Paused"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Told told = tell(c.keys, c.delay);
    // A replay goes on to its end after the last key: its wait is the first to tell its prompt.
    for (const std::string& a : told.all) {
      if (a.find(c.told.back()) == std::string::npos) continue;
      told.last = a;
      break;
    }
    std::size_t at = 0;
    for (const std::string& line : c.told) {
      EXPECT_EQ(count(told.last, line), 1u) << line << " in:\n" << told.last;
      const auto found = told.last.find(line);
      EXPECT_TRUE(found != std::string::npos && found >= at) << "order of " << line;
      if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(told.last.find('\x1b'), std::string::npos);
  }
}

TEST(Announce, OnlyWhatChangedIsToldAgain) {
  // A refused disc count reprints the same question: nothing new to tell.
  const Told refused = tell("3");
  EXPECT_EQ(refused.all.size(), 1u);
  // The second turn tells the board and the turn number, not the unchanged prompt again.
  const Told second = tell("412");
  EXPECT_EQ(count(second.last, "移動する"), 0u) << second.last;
  // The menu and title are told once however often the board is redrawn (7: start again).
  const Told again = tell("4127");
  std::string everything;
  for (const std::string& a : again.all)
    everything += a;
  EXPECT_EQ(count(everything, "９：終了"), 1u);
  EXPECT_EQ(count(again.last, "棒1：2 2 1 1　棒2：なし　棒3：なし　手数：0"), 1u) << again.last;
}

TEST(Announce, CompletionAndRatingAreTold) {
  const Told best = tell("21313");
  EXPECT_NE(best.last.find("おめでとう！ 2 回で完成です！ ＊＊　すばらしいい　＊＊"),
            std::string::npos)
      << best.last;
  const Told more = tell("2121323");
  EXPECT_NE(more.last.find("おめでとう！ 3 回で完成です！ もっと少ない回数でできるよ"),
            std::string::npos)
      << more.last;
}

TEST(Announce, TheKeyGuideIsToldWhenItOpens) {
  GameRun run;
  run.backend.add({"4"});
  run.backend.add({console::kGuideKey});
  run.backend.add({"x"});
  run.run();
  const auto& all = run.backend.announcements();
  ASSERT_GE(all.size(), 3u);
  const std::string& guide = all[all.size() - 1];
  for (const char* line : {"キーの案内　Keys", "１・２・３：その棒の一番上の円盤を持ち上げる",
                           "1, 2, 3: lift the top disc of that peg", "9: quit",
                           "F1・F2・文字キー：閉じる　F1, F2, typing keys: close"})
    EXPECT_EQ(count(guide, line), 1u) << line << " in:\n" << guide;
  // The picture under the guide is not told again when it closes.
  EXPECT_EQ(count(guide, "移動する"), 0u);
}

TEST(Announce, TheHintIsToldWhenItOpens) {
  GameRun run;
  run.backend.add({"4"});
  run.backend.add({console::kHintKey});
  run.backend.add({"x"});
  run.run();
  const auto& all = run.backend.announcements();
  ASSERT_GE(all.size(), 3u);
  const std::string& hint = all[all.size() - 1];
  EXPECT_EQ(count(hint, "次の一手：棒１ → 棒２（あと６手）"), 1u) << hint;
  EXPECT_EQ(count(hint, "移動する"), 0u) << hint;
}

TEST(Announce, TheBoardInBothLanguages) {
  GameRun run;
  run.g.EN = 6;
  run.call(board::SET_TOWER);  // sizes 3 3 2 2 1 1
  EXPECT_EQ(board::describeBoard(run.g, 12, 0), "棒1：3 3 2 2 1 1　棒2：なし　棒3：なし　手数：12");
  run.g.language = texts::Language::English;
  EXPECT_EQ(board::describeBoard(run.g, 0, 1),
            "peg 1: 3 3 2 2 1 1, peg 2: empty, peg 3: empty, lifted: size 1 on peg 1, moves: 0");
}

}  // namespace
