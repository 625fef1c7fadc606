#include "support/checked_run.h"

#include <gtest/gtest.h>

#include <random>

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
