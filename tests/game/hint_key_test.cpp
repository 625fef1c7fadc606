// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The hint (F2) in the running game: what it says at each kind of wait, that it leaves the
// picture, the tables, the beeps and the kept game exactly as without it, that a replay waits
// while it is open, and that following it solves the puzzle in the least moves left.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <regex>
#include <string>
#include <vector>

#include "keep/kept_game.h"
#include "support/game_fixture.h"

namespace {

using std::chrono::milliseconds;
using testing_support::composedFrame;
using testing_support::GameRun;

// The hint panel's rows (4-9) of every presented screen that shows it.
struct HintWatch {
  std::vector<std::string> hints;
  bool guideShown = false;

  void watch(GameRun& run) {
    run.backend.setPresentWatcher([this](const console::Screen& screen, const console::Damage&) {
      if (screen.rowText(6).find("キーの案内") != std::string::npos) guideShown = true;
      if (screen.rowText(4).find("Hint") == std::string::npos) return;
      std::string rows;
      for (int row = 4; row <= 9; ++row)
        rows += screen.rowText(row) + "\n";
      hints.push_back(rows);
    });
  }
};

void expectSameGame(const GameRun& plain, const GameRun& hinted, const std::string& name) {
  EXPECT_TRUE(composedFrame(plain.screen()) == composedFrame(hinted.screen())) << name;
  for (int row = 0; row < console::kRows; ++row)
    EXPECT_EQ(plain.screen().rowText(row), hinted.screen().rowText(row)) << name << " " << row;
  EXPECT_EQ(keep::keptGame(plain.g), keep::keptGame(hinted.g)) << name;
  EXPECT_EQ(plain.g.BES, hinted.g.BES) << name;
  EXPECT_EQ(plain.g.BJO, hinted.g.BJO) << name;
  EXPECT_EQ(plain.g.IDS, hinted.g.IDS) << name;
  EXPECT_EQ(plain.beeps(), hinted.beeps()) << name;
  EXPECT_EQ(plain.backend.shownPaused(), hinted.backend.shownPaused()) << name;
}

TEST(Hint, EachWaitSaysItsHintAndLeavesNoTrace) {
  struct Case {
    const char* name;
    std::string before;              // keys up to the wait
    milliseconds delay;              // when F2 comes after them
    std::string after;               // keys after the hint is closed
    std::vector<std::string> shown;  // lines the hint must show there
  };
  const Case cases[] = {
      {"disc-count question",
       "",
       milliseconds(0),
       "4",
       {"ヒントは円盤の数を選んでから出ます", "Choose the number of discs first"}},
      {"first prompt",
       "4",
       milliseconds(0),
       "13",
       {"次の一手：棒１ → 棒２（あと６手）", "Next: peg 1 → peg 2 (6 moves to go)"}},
      {"destination prompt",
       "41",
       milliseconds(0),
       "3",
       {"次の一手：棒１ → 棒２（あと６手）", "Next: peg 1 → peg 2 (6 moves to go)"}},
      {"destination prompt, better put back",
       "4122",
       milliseconds(0),
       "0",
       {"持ち上げた円盤を元に戻す（０）", "Put the lifted disc back (0)",
        "続いて：棒１ → 棒２（あと５手）", "Then: peg 1 → peg 2 (5 moves to go)"}},
      {"one move left",
       "212",
       milliseconds(0),
       "",
       {"次の一手：棒１ → 棒２（あと１手）", "Next: peg 1 → peg 2 (1 move to go)"}},
      {"finished", "21212", milliseconds(0), "", {"もう完成しています", "Already solved"}},
      {"finished, a disc lifted",
       "212122",
       milliseconds(0),
       "0",
       {"持ち上げた円盤を元に戻す（０）", "戻せば完成のままです"}},
      {"during a replay",
       "41312"
       "5",
       milliseconds(100),
       "",
       {"復元の間はヒントは出ません", "No hint during a replay"}},
      {"replay paused",
       "41312"
       "5 ",
       milliseconds(100),
       " ",
       {"復元の間はヒントは出ません", "No hint during a replay"}},
  };
  for (const Case& c : cases) {
    GameRun plain;
    plain.backend.type(c.before + c.after);
    plain.run();

    GameRun hinted;
    HintWatch watch;
    watch.watch(hinted);
    hinted.backend.type(c.before);
    hinted.backend.add({console::kHintKey, c.delay});
    hinted.backend.add({"x"});  // closes the hint, and goes nowhere
    hinted.backend.type(c.after);
    hinted.run();

    ASSERT_EQ(watch.hints.size(), 1u) << c.name;
    for (const std::string& line : c.shown)
      EXPECT_NE(watch.hints[0].find(line), std::string::npos) << c.name << "\n" << watch.hints[0];
    expectSameGame(plain, hinted, c.name);
  }
}

TEST(Hint, AnEnglishGameShowsItInEnglishAlone) {
  struct Case {
    std::string before;
    std::string shown;
  };
  for (const Case& c : {Case{"", "Choose the number of discs first"},
                        Case{"4", "Next: peg 1 → peg 2 (6 moves to go)"},
                        Case{"4122", "Then: peg 1 → peg 2 (5 moves to go)"},
                        Case{"41312"
                             "5",
                             "No hint during a replay"}}) {
    GameRun run;
    run.g.language = texts::Language::English;
    HintWatch watch;
    watch.watch(run);
    run.backend.type(c.before);
    run.backend.add({console::kHintKey, milliseconds(100)});
    run.run();
    ASSERT_EQ(watch.hints.size(), 1u) << c.before;
    EXPECT_NE(watch.hints[0].find(c.shown), std::string::npos) << watch.hints[0];
    for (const unsigned char ch : watch.hints[0])  // no Japanese: ASCII and the arrow's bytes
      EXPECT_TRUE(ch < 0x80 || ch == 0xE2 || ch == 0x86 || ch == 0x92) << watch.hints[0];
  }
}

TEST(Hint, AnyCharacterF2AgainOrF1ClosesItAndGoesNowhere) {
  for (const char* closing :
       {"x", "0", "1", "\r", " ", "\x1b", console::kHintKey, console::kGuideKey}) {
    const std::string name = std::string("closed by ") + closing;
    GameRun plain;
    plain.backend.type(
        "4"
        "13");
    plain.run();

    GameRun hinted;
    HintWatch watch;
    watch.watch(hinted);
    hinted.backend.type("4");
    hinted.backend.add({console::kHintKey});
    hinted.backend.add({closing});
    hinted.backend.type("13");
    hinted.run();

    EXPECT_EQ(watch.hints.size(), 1u) << name;
    EXPECT_FALSE(watch.guideShown) << name;
    expectSameGame(plain, hinted, name);
  }
}

TEST(Hint, AReplayWaitsWhileTheHintIsOpen) {
  // On the virtual clock: with the hint open for 10 s in the replay's first step, the whole
  // run takes 10 s longer: no step is rushed to catch up, and none is cut short.
  GameRun plain(
      "21312"
      "5");
  plain.run();
  GameRun hinted(
      "21312"
      "5");
  hinted.backend.add({console::kHintKey, milliseconds(100)});
  hinted.backend.add({"x", std::chrono::seconds(10)});
  hinted.run();
  const auto longer = hinted.backend.elapsed() - plain.backend.elapsed();
  EXPECT_GE(longer, std::chrono::seconds(10));
  EXPECT_LT(longer, milliseconds(10'050));
}

// Plays by the hint alone: at every first prompt F2, then the move it names, checking at the
// destination prompt that F2 names the same place for the lifted disc, and that the moves left
// go down by one a move; it stops at the hint that says the tower is finished.
struct HintPlayer {
  GameRun& run;
  HintWatch watch;
  std::deque<console::ScriptedKey> next;
  int firstLeft = -1, lastLeft = -1;
  std::string fault;

  explicit HintPlayer(GameRun& r) : run(r) {
    watch.watch(run);
    run.backend.setKeySource([this]() -> std::optional<console::ScriptedKey> {
      if (next.empty() && !plan()) return std::nullopt;
      console::ScriptedKey key = next.front();
      next.pop_front();
      return key;
    });
  }

  // After a hint at the first prompt: the move; after the hint at the destination: its check.
  bool plan() {
    if (watch.hints.empty()) {
      next.push_back({console::kHintKey, milliseconds(10)});
      next.push_back({"x"});
      return true;
    }
    static const std::regex kMove("Next: peg ([123]) → peg ([123]) \\(([0-9]+) moves? to go\\)");
    std::smatch m;
    const std::string& hint = watch.hints.back();
    if (hint.find("もう完成しています") != std::string::npos) return false;
    if (!std::regex_search(hint, m, kMove)) {
      fault += "no move in the hint:\n" + hint;
      return false;
    }
    const int left = std::stoi(m[3]);
    if (watch.hints.size() % 2 == 1) {  // at the first prompt
      if (firstLeft < 0) firstLeft = left;
      if (lastLeft >= 0 && left != lastLeft - 1) fault += "the moves left did not go down by one; ";
      lastLeft = left;
      next.push_back({m[1]});
      next.push_back({console::kHintKey, milliseconds(10)});
      next.push_back({"x"});
      pendingTo = m[2];
    } else {  // at the destination prompt, for the lifted disc
      if (m[2] != pendingTo || left != lastLeft) fault += "the lifted disc's hint differs; ";
      next.push_back({pendingTo});
      next.push_back({console::kHintKey, milliseconds(10)});
      next.push_back({"x"});
    }
    return true;
  }
  std::string pendingTo;
};

TEST(Hint, FollowingItSolvesInTheLeastMoves) {
  for (const int discs : {2, 4, 6, 8}) {
    GameRun run(std::to_string(discs));
    HintPlayer player(run);
    run.run();
    EXPECT_EQ(player.fault, "") << discs;
    EXPECT_EQ(player.firstLeft, state::MIN_MOVES(run.g)) << discs;
    EXPECT_EQ(run.g.IDS, state::MIN_MOVES(run.g)) << discs;
    EXPECT_TRUE(run.g.BES[2] == discs || run.g.BES[3] == discs) << discs;
    EXPECT_NE(run.screen().rowText(5).find("すばらしいい"), std::string::npos) << discs;
    EXPECT_EQ(testing_support::checkState(run.g), "") << discs;
  }
}

TEST(Hint, FromAnyPositionItFinishesInTheMovesItNamed) {
  // Some wandering moves first, then the hint alone.
  for (const char* wander : {"8"
                             "12"
                             "13"
                             "23"
                             "31",
                             "6"
                             "13"
                             "13"
                             "32"
                             "21"
                             "12",
                             "4"
                             "12"
                             "21"}) {
    GameRun run(wander);
    HintPlayer player(run);
    run.run();
    const int wandered = (static_cast<int>(std::string(wander).size()) - 1) / 2;
    EXPECT_EQ(player.fault, "") << wander;
    EXPECT_GT(player.firstLeft, 0) << wander;
    EXPECT_EQ(run.g.IDS, wandered + player.firstLeft) << wander;
    EXPECT_TRUE(run.g.BES[2] == run.g.EN || run.g.BES[3] == run.g.EN) << wander;
  }
}

}  // namespace
