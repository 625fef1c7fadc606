// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// What a screen reader is told: a short reply to every key, a reason for every refusal, the
// prompts once, the board when asked (F3), the last reply again (F4), the key guide and the
// hint in the game's language, the replay's own steps, and nothing of the picture's labels or
// decoration.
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

// The announcements made while the program ran `keys` (each key after the previous one was
// read, the last after `delay`).
struct Told {
  std::vector<std::string> all;
  std::string last;        // the announcement of the wait reached
  std::string everything;  // all of them, one after the other
};

Told tell(const std::vector<std::string>& keys,
          texts::Language language = texts::Language::Japanese, bool full = false,
          milliseconds delay = milliseconds(0)) {
  GameRun run;
  run.g.language = language;
  run.g.fullReplies = full;
  for (const std::string& key : keys)
    run.backend.add({key});
  if (delay.count() > 0) run.backend.add({"\x01", delay});  // a key that acts nowhere
  run.run();
  const auto& made = run.backend.announcements();
  Told told{{made.begin(), made.end()}, {}, {}};
  if (!told.all.empty()) told.last = told.all.back();
  for (const std::string& a : told.all)
    told.everything += a + "\n";
  return told;
}

std::vector<std::string> keys(std::string_view typed) {
  std::vector<std::string> out;
  for (const char key : typed)
    out.emplace_back(1, key);
  return out;
}

const char* const kBoard4 = "棒１：２ ２ １ １　棒２：なし　棒３：なし　手数：０";
const char* const kHowToRead = "各棒の円盤は下から順に大きさで言います。１が一番小さい円盤です。";

TEST(Announce, EachWaitTellsItsReplyAndNewPromptOnce) {
  struct Case {
    const char* name;
    std::string keys;  // up to the wait
    milliseconds delay;
    std::vector<std::string> told;  // each once, in this order, in the wait's announcement
  };
  const Case cases[] = {
      {"disc-count question", "", {}, {"円盤の数を入力して！（２・４・６・８枚）?"}},
      {"first prompt",
       "4",
       {},
       {kBoard4, kHowToRead, "円盤の数は、 4 枚",
        "移動する 円盤の棒番号 または 操作番号を 入力して！"}},
      {"destination prompt",
       "41",
       {},
       {"棒１の大きさ１。", "移動先の 棒番号を 入力して！ (取消：0)"}},
      {"after a move", "412", {}, {"棒２へ：１。"}},
      {"after a cancel", "410", {}, {"棒１に戻しました。"}},
      {"after taking back", "4126", {}, {"棒１へ：２ ２ １ １。"}},
      {"replay",
       "4125",
       milliseconds(100),
       {"１手を復元します。スペースで一時停止、リターンで中断します。"}},
      {"paused replay",
       "4125 ",
       milliseconds(100),
       {"１手中１手目で一時停止しました。スペースで再開します。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Told told = tell(keys(c.keys), texts::Language::Japanese, false, c.delay);
    // A replay goes on after the last key: its wait is the first to tell its line.
    for (const std::string& a : told.all) {
      if (a.find(c.told.front()) == std::string::npos) continue;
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

// Every refused key and every key that does nothing gets its reason, in each language.
TEST(Announce, EveryRefusalSaysWhy) {
  struct Case {
    const char* name;
    std::string keys;
    texts::Language language;
    std::string reason;  // in the last announcement
  };
  using texts::Language;
  const Case cases[] = {
      {"not a disc count", "3", Language::Japanese,
       "円盤の数ではありません。\n円盤の数を入力して！（２・４・６・８枚）?"},
      {"not a disc count", "x", Language::English,
       "That is not a disc count.\nHow many discs (2, 4, 6 or 8)?"},
      {"0 at the first prompt", "40", Language::Japanese, "ここでは使えないキーです。"},
      {"a letter at the first prompt", "4a", Language::English, "Not a key at this prompt."},
      {"replay before a move", "45", Language::Japanese, "まだ一手も動かしていません。"},
      {"take back before a move", "46", Language::English, "No moves yet."},
      {"an empty peg", "42", Language::Japanese, "棒２には円盤がありません。"},
      {"an empty peg", "43", Language::English, "Peg 3 is empty."},
      {"the check unfinished", "44", Language::Japanese, "まだ完成していません。"},
      {"the check unfinished", "44", Language::English, "Not solved yet."},
      {"the disc's own peg", "411", Language::Japanese, "その円盤を持ち上げた棒です。"},
      {"the disc's own peg", "411", Language::English, "That is the peg the disc came from."},
      {"4-9 at the destination", "417", Language::Japanese, "ここでは使えないキーです。"},
      {"too big", "4121212", Language::Japanese, "大きさ２は大きさ１の上に置けません。"},
      {"too big", "4121212", Language::English, "Size 2 does not fit on size 1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.language == Language::English ? " (en)" : ""));
    const Told told = tell(keys(c.keys), c.language);
    EXPECT_NE(told.last.find(c.reason), std::string::npos) << told.last;
  }
}

TEST(Announce, OnlyWhatChangedIsToldAgain) {
  // The destination prompt, erased and shown again at every lift, is told at the first only.
  const Told second = tell(keys("41231"));
  EXPECT_EQ(count(second.everything, "移動先の"), 1u) << second.everything;
  // Starting again (7) clears the screen: what it shows then is new again, once.
  const Told again = tell(keys("4127"));
  EXPECT_EQ(count(again.everything, "９：終了"), 2u);
  EXPECT_EQ(count(again.last, kBoard4), 1u) << again.last;
}

TEST(Announce, NoLabelsOrDecorationOfThePicture) {
  for (const texts::Language language : {texts::Language::Japanese, texts::Language::English}) {
    const Told told = tell(keys("21313"), language);
    for (const char* noise : {"ミルフ", "Mirufu", "Orvik", "＊", "*", "=="})
      EXPECT_EQ(told.everything.find(noise), std::string::npos) << noise << " in\n"
                                                                << told.everything;
    // The plates' digits are no line of their own.
    for (const char* plate : {"\n１\n", "\n２\n", "\n３\n"})
      EXPECT_EQ(told.everything.find(plate), std::string::npos);
    if (language == texts::Language::English) {
      for (const char c : told.everything)
        EXPECT_EQ(static_cast<unsigned char>(c) & 0x80, 0) << "only English:\n" << told.everything;
    }
  }
}

TEST(Announce, CompletionIsToldAndToldAgainOnTheCheck) {
  const Told best = tell(keys("21313"));
  EXPECT_NE(best.last.find("おめでとう！ 2 回で完成です！ すばらしいい"), std::string::npos)
      << best.last;
  const Told more = tell(keys("2121323"));
  EXPECT_NE(more.last.find("おめでとう！ 3 回で完成です！ もっと少ない回数でできるよ"),
            std::string::npos)
      << more.last;
  const Told checked = tell(keys("213134"), texts::Language::English);
  EXPECT_NE(checked.last.find("Well done! Solved in 2 moves. Wonderful!"), std::string::npos)
      << checked.last;
}

TEST(Announce, TheKeyGuideInTheGamesLanguageAndItsClose) {
  GameRun run;
  run.backend.add({"4"});
  run.backend.add({console::kGuideKey});
  run.backend.add({"x"});
  run.run();
  const auto& all = run.backend.announcements();
  ASSERT_GE(all.size(), 3u);
  const std::string& guide = all[all.size() - 2];
  for (const char* line :
       {"キーの案内", "１・２・３：その棒の一番上の円盤を持ち上げる",
        "F3 で盤面を、F4 で直前の返事をもう一度言います。", "文字キーか F1・F2 で閉じます。"})
    EXPECT_EQ(count(guide, line), 1u) << line << " in:\n" << guide;
  EXPECT_EQ(count(guide, "lift the top disc"), 0u) << guide;
  EXPECT_EQ(count(guide, "移動する"), 0u);
  EXPECT_EQ(all.back(), "キーの案内を閉じました。");
}

TEST(Announce, TheHintInTheGamesLanguageAndItsClose) {
  GameRun run;
  run.g.language = texts::Language::English;
  run.backend.add({"4"});
  run.backend.add({console::kHintKey});
  run.backend.add({"x"});
  run.run();
  const auto& all = run.backend.announcements();
  ASSERT_GE(all.size(), 3u);
  const std::string& hint = all[all.size() - 2];
  EXPECT_EQ(hint,
            "Hint\nNext: peg 1 to peg 2, 6 moves to go.\nF1, F2 or a typing key closes this.");
  EXPECT_EQ(all.back(), "Hint closed.");

  GameRun japanese;
  japanese.backend.add({"4"});
  japanese.backend.add({"1"});
  japanese.backend.add({console::kHintKey});
  japanese.backend.add({"x"});
  japanese.run();
  const auto& told = japanese.backend.announcements();
  ASSERT_GE(told.size(), 3u);
  EXPECT_EQ(told[told.size() - 2],
            "ヒント\n次の一手：棒１から棒２へ（あと６手）\n文字キーか F1・F2 で閉じます。");
  EXPECT_EQ(told.back(), "ヒントを閉じました。");
}

// F3 tells the board as it stands at any wait, F4 the last reply again; neither reaches the game.
TEST(Announce, LookAndRepeatKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::vector<std::string> last;  // the last announcements, in order
  };
  const std::string lifted =
      "棒１：２ ２ １ １　棒２：なし　棒３：なし　持ち上げ中：棒１の１　手数：０";
  const Case cases[] = {
      {"the question", {console::kLookKey}, {"円盤の数を入力して！（２・４・６・８枚）?"}},
      {"the board at the first prompt", {"4", console::kLookKey}, {kBoard4}},
      {"a lifted disc", {"4", "1", console::kLookKey}, {lifted}},
      {"the reply again", {"4", "1", "2", console::kRepeatKey}, {"棒２へ：１。", "棒２へ：１。"}},
      {"the board again", {"4", console::kLookKey, console::kRepeatKey}, {kBoard4, kBoard4}},
      {"the move still made after", {"4", "1", console::kLookKey, "2"}, {lifted, "棒２へ：１。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Told told = tell(c.keys);
    ASSERT_GE(told.all.size(), c.last.size());
    const std::vector<std::string> last(told.all.end() - static_cast<long>(c.last.size()),
                                        told.all.end());
    EXPECT_EQ(last, c.last);
  }
}

TEST(Announce, FullVerbosityTellsTheBoardAfterEachChange) {
  const Told moved = tell(keys("412"), texts::Language::English, true);
  EXPECT_NE(moved.last.find("To peg 2: 1.\npeg 1: 2 2 1, peg 2: 1, peg 3: empty, moves: 1"),
            std::string::npos)
      << moved.last;
  const Told replay = tell(keys("4125"), texts::Language::English, true, milliseconds(100));
  EXPECT_NE(replay.everything.find("Step 1 of 1: peg 1 to peg 2."), std::string::npos)
      << replay.everything;
  // Brief by default: no step lines, and the end said.
  const Told brief = tell(keys("4125"), texts::Language::English, false, milliseconds(2000));
  EXPECT_EQ(brief.everything.find("Step 1"), std::string::npos) << brief.everything;
  EXPECT_NE(brief.everything.find("The replay has ended."), std::string::npos) << brief.everything;
}

TEST(Announce, TheBoardInBothLanguages) {
  GameRun run;
  run.g.EN = 6;
  run.call(board::SET_TOWER);  // sizes 3 3 2 2 1 1
  EXPECT_EQ(board::describeBoard(run.g, 12, 0),
            "棒１：３ ３ ２ ２ １ １　棒２：なし　棒３：なし　手数：１２");
  run.g.language = texts::Language::English;
  EXPECT_EQ(board::describeBoard(run.g, 0, 1),
            "peg 1: 3 3 2 2 1 1, peg 2: empty, peg 3: empty, lifted: size 1 on peg 1, moves: 0");
}

}  // namespace
