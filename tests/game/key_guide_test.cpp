// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The key guide (F1): at each kind of wait it shows the keys that act there, holds the program
// while it is open, and leaves the picture, the tables and the beeps exactly as without it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "keep/kept_game.h"
#include "support/game_fixture.h"

namespace {

using console::ScriptedKey;
using std::chrono::milliseconds;
using testing_support::composedFrame;
using testing_support::GameRun;

// Rows of every presented screen that show the guide's title, as one text.
struct GuideWatch {
  std::vector<std::string> guides;  // each guide shown: its rows 5-18
  bool pausedShown = false;         // the backend was told of the pause while a guide showed
};

TEST(KeyGuide, EachWaitShowsItsKeysAndLeavesNoTrace) {
  struct Case {
    const char* name;
    std::string before;  // keys up to the wait
    milliseconds delay;  // when F1 comes after them
    std::string after;   // keys after the guide is closed
    std::string shown;   // a line the guide must show there
    std::string english;
  };
  const Case cases[] = {
      {"disc-count question", "", milliseconds(0), "4", "円盤の数を選ぶ", "choose the number"},
      {"first prompt", "4", milliseconds(0), "13", "持ち上げる", "9: quit"},
      {"destination prompt", "41", milliseconds(0), "3", "元に戻す", "put the disc back"},
      {"during a replay",
       "41312"
       "5",
       milliseconds(100), "", "一時停止", "Space: pause"},
      {"replay paused",
       "41312"
       "5 ",
       milliseconds(100), " ", "再開", "resume the replay"},
  };
  for (const Case& c : cases) {
    GameRun plain;
    plain.backend.type(c.before + c.after);
    plain.run();

    GameRun guided;
    GuideWatch watch;
    guided.backend.setPresentWatcher([&](const console::Screen& screen, const console::Damage&) {
      if (screen.rowText(6).find("キーの案内") == std::string::npos) return;
      std::string rows;
      for (int row = 5; row <= 18; ++row)
        rows += screen.rowText(row) + "\n";
      watch.guides.push_back(rows);
      watch.pausedShown = guided.backend.shownPaused();
    });
    guided.backend.type(c.before);
    guided.backend.add({console::kGuideKey, c.delay});
    guided.backend.add({"x"});  // closes the guide, and goes nowhere
    guided.backend.type(c.after);
    guided.run();

    ASSERT_EQ(watch.guides.size(), 1u) << c.name;
    EXPECT_NE(watch.guides[0].find(c.shown), std::string::npos) << c.name << "\n"
                                                                << watch.guides[0];
    EXPECT_NE(watch.guides[0].find(c.english), std::string::npos) << c.name << "\n"
                                                                  << watch.guides[0];
    EXPECT_EQ(watch.pausedShown, std::string(c.name) == "replay paused") << c.name;
    EXPECT_TRUE(composedFrame(plain.screen()) == composedFrame(guided.screen())) << c.name;
    for (int row = 0; row < console::kRows; ++row)
      EXPECT_EQ(plain.screen().rowText(row), guided.screen().rowText(row)) << c.name << " " << row;
    EXPECT_EQ(keep::keptGame(plain.g), keep::keptGame(guided.g)) << c.name;
    EXPECT_EQ(plain.g.BES, guided.g.BES) << c.name;
    EXPECT_EQ(plain.g.BJO, guided.g.BJO) << c.name;
    EXPECT_EQ(plain.beeps(), guided.beeps()) << c.name;
    EXPECT_FALSE(guided.backend.shownPaused()) << c.name;
  }
}

TEST(KeyGuide, AReplayWaitsWhileTheGuideIsOpen) {
  // On the virtual clock: a two-move replay takes 1.2 s; with the guide open for 10 s in its
  // first step the whole run
  // takes 10 s longer: no step is rushed to catch up, and none is cut short.
  GameRun plain(
      "21312"
      "5");
  plain.run();
  GameRun guided(
      "21312"
      "5");
  guided.backend.add({console::kGuideKey, milliseconds(100)});
  guided.backend.add({"x", std::chrono::seconds(10)});
  guided.run();
  const auto longer = guided.backend.elapsed() - plain.backend.elapsed();
  EXPECT_GE(longer, std::chrono::seconds(10));
  EXPECT_LT(longer, std::chrono::milliseconds(10'050));
}

}  // namespace
