// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

using console::ProgramEnd;
using play::kPrompt;
using testing_support::GameRun;

// Plays whole games from scripted keys and checks what the run leaves behind: the end reason, text
// rows, pixels, beeps and game tables. Each script first answers the disc-count question, then
// gives peg or menu digits at the prompts. When the keys run out the run ends as Closed, so the
// checks see the picture at the wait it had reached.
const std::string kQuestion = "円盤の数を入力して！（２・４・６・８枚）?";

TEST(DiscCountQuestion, RefusedKeysReaskWithABeepEach) {
  GameRun run("0135 79a \r");
  EXPECT_EQ(run.run(), ProgramEnd::Reason::Closed);
  EXPECT_EQ(run.beeps(), 11u);  // the first question and one per refused key
  EXPECT_EQ(run.text(35, 2, 41), kQuestion);
  // The question is 41 columns wide from column 35, so it ends at column 75; these four are the
  // rest of the row.
  EXPECT_EQ(run.text(76, 2, 4), "    ");
  EXPECT_EQ(run.text(0, 3, 40), std::string(40, ' '));
  EXPECT_EQ(run.g.EN, 0);      // the value of the last key typed, Return
  EXPECT_EQ(run.g.BES[1], 0);  // no game set up
}

class CountLine : public ::testing::TestWithParam<int> {};

TEST_P(CountLine, CoversTheWholeQuestion) {
  const int discs = GetParam();
  // The refused x makes the question appear twice before the count replaces it.
  GameRun run("x" + std::to_string(discs));
  run.run();
  EXPECT_EQ(run.g.EN, discs);
  // The count line fills 17 columns and the 28 spaces bring it to 45, up to the row's end, so
  // leftovers of the longer question would show.
  EXPECT_EQ(run.text(35, 2, 45),
            "円盤の数は、 " + std::to_string(discs) + " 枚" + std::string(28, ' '));
  EXPECT_EQ(run.g.IDS, 0);
  EXPECT_EQ(testing_support::checkState(run.g), "");
  EXPECT_EQ(testing_support::checkPicture(run.g), "");
  EXPECT_EQ(run.text(kPrompt.turn, 7), " 1 回目");
  EXPECT_EQ(run.beeps(), 3u);  // two questions, the first prompt
}

INSTANTIATE_TEST_SUITE_P(DiscCounts, CountLine, ::testing::Values(2, 4, 6, 8));

TEST(Dispatch, QuitClearsTheScreenSetsColourSevenAndEnds) {
  GameRun run("4129");
  // After 4 discs and the move 1 to 2, the 9 comes at the second turn; Quit, not Closed, shows
  // that the key ended the run.
  EXPECT_EQ(run.run(), ProgramEnd::Reason::Quit);
  EXPECT_EQ(run.screen().textColour(), 7);
  for (int row = 0; row < console::kRows; ++row)
    EXPECT_EQ(run.screen().rowText(row), std::string(80, ' '));
  for (int y = 0; y < console::kPlaneHeight; ++y) {
    for (int x = 0; x < console::kPlaneWidth; ++x)
      ASSERT_EQ(run.pixel(x, y), 0);
  }
}

TEST(Dispatch, QuitWorksBeforeTheFirstMove) {
  GameRun run("89");  // 8 discs, then quit on turn 1
  EXPECT_EQ(run.run(), ProgramEnd::Reason::Quit);
}

TEST(Dispatch, SevenStartsAgainWithTheSameDiscs) {
  // Two legal moves come before the 7, so there is a move record to clear.
  GameRun run(
      "6"
      "12"
      "13"
      "7");
  run.run();
  EXPECT_EQ(run.g.EN, 6);
  EXPECT_EQ(run.g.IDS, 0);
  EXPECT_EQ(run.g.BES[1], 6);
  for (int n = 0; n <= 200; ++n)
    ASSERT_TRUE(run.g.IDO(n, 0) == 0 && run.g.IDO(n, 1) == 0) << n;
  EXPECT_EQ(testing_support::checkPicture(run.g), "");
  EXPECT_EQ(run.text(kPrompt.turn, 7), " 1 回目");
  EXPECT_EQ(run.text(35, 2, 16), "円盤の数は、 6 枚");
}

TEST(Dispatch, EightRedrawsTheBoardWithoutDiscsAndAsksAgain) {
  GameRun run(
      "4"
      "12"
      "8");
  run.run();
  EXPECT_EQ(run.text(35, 2, 41), kQuestion);
  for (int k = 1; k <= 8; ++k) {
    // k runs over eight disc levels, y 292 up to 180, higher than the 4 discs of this game
    // reached.
    EXPECT_EQ(run.pixel(88, 308 - 16 * k), 3);  // bare peg
    EXPECT_EQ(run.pixel(60, 308 - 16 * k), 9);
    EXPECT_EQ(run.pixel(248 - 30, 308 - 16 * k), 9);
  }
  EXPECT_EQ(run.text(kPrompt.turn, 7), "       ");  // no prompt panel
}

TEST(Dispatch, EightThenANewCountStartsAFreshGame) {
  GameRun run(
      "4"
      "12"
      "13"
      "8"
      "2");
  run.run();
  EXPECT_EQ(run.g.EN, 2);
  EXPECT_EQ(run.g.IDS, 0);
  EXPECT_EQ(testing_support::checkState(run.g), "");
  EXPECT_EQ(testing_support::checkPicture(run.g), "");
}

TEST(Dispatch, FourRunsOnlyTheCompletionCheck) {
  GameRun run(
      "4"
      "4");
  run.run();
  EXPECT_EQ(run.g.IDS, 0);
  // The second 4 is taken as an operation, not as a disc count, and leaves the move count at 0.
  EXPECT_EQ(run.g.IMO, 4);
  EXPECT_EQ(run.beeps(), 3u);  // question, two first prompts: no completion beep
  EXPECT_EQ(run.text(kPrompt.turn, 7), " 1 回目");
  EXPECT_EQ(run.pixel(30, 70), 9);  // no congratulation box
}

}  // namespace
