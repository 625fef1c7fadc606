// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/checked_run.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "board/board.h"
#include "support/game_fixture.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

Script keys(std::string_view text) {
  console::HeadlessBackend backend;
  backend.type(text);
  return backend.script();
}

TEST(Shorten, KeepsOnlyTheKeysTheFaultNeeds) {
  // A stand-in fault: a 7 somewhere after a 3.
  const auto fails = [](const Script& s) {
    bool three = false;
    for (const auto& key : s) {
      if (key.text == "3") three = true;
      if (three && key.text == "7") return true;
    }
    return false;
  };
  const Script shortened = shorten(keys("1212312121212121275555"), fails);
  EXPECT_EQ(describe(shortened), "\"37\"");
}

TEST(Describe, ShowsReturnAndDelays) {
  Script script = keys("4\r");
  script.push_back({" ", 1500ms});
  EXPECT_EQ(describe(script), "\"4\\r\" +1500ms \" \"");
}

TEST(CheckedRun, RecordedScriptReproducesTheRun) {
  std::mt19937 random(7);
  int offered = 0;
  const auto first = runChecked([&](const state::Puzzle&,
                                    Wait wait) -> std::optional<console::ScriptedKey> {
    if (++offered > 3000) return std::nullopt;
    static const char* const pool[] = {"1", "2", "3", "1", "2", "3", "6", "5", "0", "\r", " ", "4"};
    const char* key = wait == Wait::DiscCount ? "6" : pool[random() % 12];
    return console::ScriptedKey{
        key, wait == Wait::Busy ? std::chrono::milliseconds(random() % 900) : 0ms};
  });
  EXPECT_EQ(first.fault, "");
  EXPECT_GT(first.checks, 1000u);
  const auto again = runScript(first.script);
  EXPECT_EQ(again.fault, "");
  EXPECT_EQ(again.checks, first.checks);
  ASSERT_EQ(again.script.size(), first.script.size());
}

// The wait the console was told is the prompt on the screen: each prompt leaves the cursor at
// its input field. Replays and their pauses only poll, so they are never a key wait.
TEST(CurrentWait, IsThePromptOnTheScreen) {
  struct Seen {
    int column, row;
  };
  std::map<Wait, std::vector<Seen>> seen;
  std::size_t next = 0;
  // A refused count, then 4; two moves; refused keys; a replay paused and resumed, and keys
  // typed into it; take back; an operation.
  const std::string keys = "x41312x05  164";
  const auto run =
      runChecked([&](const state::Puzzle& g, Wait wait) -> std::optional<console::ScriptedKey> {
        seen[wait].push_back({g.con.screen().cursorColumn(), g.con.screen().cursorRow()});
        if (next == keys.size()) return std::nullopt;
        return console::ScriptedKey{std::string(1, keys[next++]), wait == Wait::Busy ? 300ms : 0ms};
      });
  EXPECT_EQ(run.fault, "");
  const std::map<Wait, Seen> prompt = {
      {Wait::DiscCount, {0, 3}}, {Wait::FirstPrompt, {75, 10}}, {Wait::Destination, {75, 16}}};
  for (const auto& [wait, at] : prompt) {
    ASSERT_FALSE(seen[wait].empty()) << static_cast<int>(wait);
    for (const Seen& cursor : seen[wait]) {
      EXPECT_EQ(cursor.column, at.column) << static_cast<int>(wait);
      EXPECT_EQ(cursor.row, at.row) << static_cast<int>(wait);
    }
  }
  EXPECT_FALSE(seen[Wait::Busy].empty());  // the replay polled
}

TEST(CheckAt, FindsBrokenRulesAndPictures) {
  GameRun run(
      "4"
      "12");
  run.run();
  EXPECT_EQ(checkAt(run.g, Wait::FirstPrompt), "");

  state::Puzzle& g = run.g;
  g.BJO[1][1] = 4;  // a larger disc on a smaller one, and a history that no longer fits
  EXPECT_NE(checkAt(g, Wait::FirstPrompt), "");
  g.BJO[1][1] = 7;
  g.IDO(1, 1) = 3;  // history says peg 3
  EXPECT_NE(checkAt(g, Wait::FirstPrompt), "");
  g.IDO(1, 1) = 2;
  g.B = 2;
  g.BB = 1;
  g.O = 6;
  board::ERASE_DISC(g);  // the picture loses a disc the tables still hold
  EXPECT_NE(checkAt(g, Wait::FirstPrompt), "");
}

TEST(CheckAt, DestinationPromptAllowsTheLiftedDisc) {
  GameRun run(
      "4"
      "12"
      "1");
  run.run();
  EXPECT_EQ(checkAt(run.g, Wait::Destination), "");
  EXPECT_NE(checkAt(run.g, Wait::FirstPrompt), "");  // as a between-turns state it is not
}

}  // namespace
}  // namespace testing_support
