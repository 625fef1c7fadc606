// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

using play::kPrompt;
using play::lineOf;

using testing_support::GameRun;

// Keys typed after choosing 4 discs (sizes 7, 7, 6, 6 on peg 1), and what the game shows when
// the script runs out at the next key wait.
struct TurnCase {
  // Becomes the last part of the gtest name, so it must be unique in the table and use only
  // letters, digits and underscores.
  const char* name;
  const char* keys;
  // A lift already counts: after "1" this is 1 although no disc has changed pegs, and a cancel
  // takes it back, so "10" gives 0.
  int moves;                // IDS
  // A lifted disc is still counted on its peg until it is put down, so "1" leaves {4, 0, 0}.
  std::array<int, 3> pegs;  // BES(1..3)
  // One for the question, one for each first prompt and each destination prompt, one for a key
  // refused at the destination and two for a disc too large. "121212" gives 1 + 3 * 2 + 2 = 9.
  int beeps;                // since the start, the disc-count question's included
  int lifted;               // peg whose top disc shows the lifted colour, 0 for none
  // IDS + 1 at the first prompt, but equal to IDS while a disc is lifted.
  int turn;                 // turn number on screen
};

// The plain TEST(Turn, ...) cases below can share this name because gtest registers the
// parameterized ones under the instantiation's prefix.
class Turn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turn, KeyLeadsToItsState) {
  const TurnCase& c = GetParam();
  GameRun run(std::string("4") + c.keys);
  run.run();
  state::Puzzle& g = run.g;
  EXPECT_EQ(g.IDS, c.moves);
  EXPECT_EQ((std::array<int, 3>{g.BES[1], g.BES[2], g.BES[3]}), c.pegs);
  EXPECT_EQ(run.beeps(), static_cast<std::size_t>(c.beeps));
  // Seven cells hold a space, one digit, a space and two double-width characters, so a case must
  // stay below turn 10.
  EXPECT_EQ(run.text(kPrompt.turn, 7), console::Console::numberText(c.turn) + "回目");
  // The key is waited for at its field.
  const play::PromptCell field = c.lifted == 0 ? kPrompt.input : kPrompt.destinationField;
  EXPECT_EQ(run.screen().cursorColumn(), field.column);
  EXPECT_EQ(run.screen().cursorRow(), field.row);
  // The whole-board checks run only between moves; during a lift IDS is already one ahead of the
  // pegs and the top disc has another colour.
  if (c.lifted == 0) {
    EXPECT_EQ(testing_support::checkPicture(g), "");
    EXPECT_EQ(testing_support::checkState(g), "");
    EXPECT_EQ(run.text(kPrompt.firstLine, 8), "移動する");
    EXPECT_EQ(run.text(lineOf(kPrompt.firstLine, 4), 14), "    入力して！");
  } else {
    // BJO counts from 1 at the bottom, so the peg's count indexes its top disc, which is the
    // lifted one.
    const int size = g.BJO[c.lifted][g.BES[c.lifted]];
    // Peg centres are 88, 248 and 408.
    const int centre = (2 * c.lifted - 1) * 80 + 8;
    const int top = 300 - 16 * g.BES[c.lifted];
    // For "1", size 6 on peg 1 at height 4 gives centre 88 and top 236: x 29 is inside the disc, x
    // 28 is its left edge, which keeps colour 5.
    EXPECT_EQ(run.pixel(centre - 10 * size + 1, top + 8), 7);
    EXPECT_EQ(run.pixel(centre - 10 * size, top + 8), 5);
    EXPECT_EQ(run.text(lineOf(kPrompt.destinationLine, 0), 8), "移動先の");
    EXPECT_EQ(run.text(lineOf(kPrompt.destinationLine, 1), 10), "  棒番号を");
    EXPECT_EQ(run.text(lineOf(kPrompt.destinationLine, 2), 14), "    入力して！");
    EXPECT_EQ(run.text(lineOf(kPrompt.destinationLine, 3), 14), "     (取消：0)");
    EXPECT_EQ(run.text(kPrompt.firstLine, 8), "移動する");  // the first prompt stays
  }
}

// In "121212" the first two moves put both 6s on peg 2, so the third lifts a 7 that peg 2 refuses
// and that stays lifted; the extra "3" in the next case then puts it on peg 3.
INSTANTIATE_TEST_SUITE_P(
    FirstAndDestinationPrompts, Turn,
    ::testing::Values(TurnCase{"zero_ignored", "0", 0, {4, 0, 0}, 2, 0, 1},
                      TurnCase{"letter_ignored", "a", 0, {4, 0, 0}, 2, 0, 1},
                      TurnCase{"space_and_return_ignored", " \r", 0, {4, 0, 0}, 2, 0, 1},
                      TurnCase{"five_and_six_ignored_before_a_move", "56", 0, {4, 0, 0}, 2, 0, 1},
                      TurnCase{"empty_peg_ignored", "23", 0, {4, 0, 0}, 2, 0, 1},
                      TurnCase{"four_runs_the_check", "4", 0, {4, 0, 0}, 3, 0, 1},
                      TurnCase{"source_lifts_and_beeps", "1", 1, {4, 0, 0}, 3, 1, 1},
                      TurnCase{"operation_at_destination_beeps_once", "14", 1, {4, 0, 0}, 4, 1, 1},
                      TurnCase{"nine_at_destination_beeps_once", "19", 1, {4, 0, 0}, 4, 1, 1},
                      TurnCase{"source_peg_at_destination_beeps_once", "11", 1, {4, 0, 0}, 4, 1, 1},
                      TurnCase{"zero_cancels", "10", 0, {4, 0, 0}, 4, 0, 1},
                      TurnCase{"letter_cancels", "1x", 0, {4, 0, 0}, 4, 0, 1},
                      TurnCase{"return_cancels", "1\r", 0, {4, 0, 0}, 4, 0, 1},
                      TurnCase{"move_to_empty_peg", "12", 1, {3, 1, 0}, 4, 0, 2},
                      TurnCase{"equal_size_accepted", "1212", 2, {2, 2, 0}, 6, 0, 3},
                      TurnCase{"larger_onto_smaller_beeps_twice", "121212", 3, {2, 2, 0}, 9, 1, 3},
                      TurnCase{"refused_then_empty_peg", "1212123", 3, {1, 2, 1}, 10, 0, 4},
                      TurnCase{"pair_partner_onto_its_twin", "121332", 3, {2, 2, 0}, 8, 0, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Turn, CancelLeavesTheBegunHistoryRowAboveTheCount) {
  GameRun run(
      "4"
      "12"
      "10");
  run.run();
  EXPECT_EQ(run.g.IDS, 1);
  // Row n of IDO is move n, with the source in column 0 and the destination in column 1.
  EXPECT_EQ(run.g.IDO(1, 0), 1);
  EXPECT_EQ(run.g.IDO(1, 1), 2);
  EXPECT_EQ(run.g.IDO(2, 0), 1);  // the cancelled move's source, unread
  EXPECT_EQ(run.g.ISK, 0);
}

TEST(Turn, NextTurnClearsTheDestinationPrompt) {
  GameRun run(
      "4"
      "12");
  run.run();
  // The destination prompt's lines and both fields' rows below them.
  for (int line = 0; line < 6; ++line)
    EXPECT_EQ(run.text(lineOf(kPrompt.destinationLine, line), 14), std::string(14, ' ')) << line;
  EXPECT_EQ(run.text(0, kPrompt.input.row + 1, kPrompt.fieldSpill),
            std::string(kPrompt.fieldSpill, ' '));
  EXPECT_EQ(run.text(0, kPrompt.destinationField.row + 1, kPrompt.fieldSpill),
            std::string(kPrompt.fieldSpill, ' '));
}

}  // namespace
