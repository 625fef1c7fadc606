// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The kept game's text: what is read as a game and what is refused, and when the game writes.
#include "keep/kept_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace {

using keep::KeptGame;
using testing_support::GameRun;
using testing_support::kept;

// The move lines are pasted in unchecked, so a test can put a bad move in the text. A count below
// 0 means the header states the real number of moves; any other value is written as given, so
// text(4, {"1 3", "1 2"}, 3) announces 3 moves and holds 2.
std::string text(int discs, const std::vector<std::string>& moves, int count = -1) {
  std::string t = "netta game 1\ndiscs " + std::to_string(discs) + "\nmoves " +
                  std::to_string(count < 0 ? static_cast<int>(moves.size()) : count) + "\n";
  for (const std::string& move : moves)
    t += move + "\n";
  return t;
}

TEST(KeptGameText, GoodTextsAreReadAsWritten) {
  struct Case {
    std::string text;
    KeptGame game;
    bool solved;
  };
  // Discs come in pairs of equal size, so with 2 discs "1 2" twice is legal. A game counts as
  // solved with all its discs on peg 2 or all on peg 3; the fifth case ends with one disc on peg 1
  // and one on peg 3, so it is not.
  const Case cases[] = {
      {text(2, {}), kept(2, {}), false},
      {text(4, {"1 3", "1 2", "3 2"}), kept(4, {{1, 3}, {1, 2}, {3, 2}}), false},
      {text(2, {"1 3", "1 3"}), kept(2, {{1, 3}, {1, 3}}), true},
      {text(2, {"1 2", "1 2"}), kept(2, {{1, 2}, {1, 2}}), true},
      {text(2, {"1 2", "2 1", "1 3"}), kept(2, {{1, 2}, {2, 1}, {1, 3}}), false},
      {text(8, {"1 2", "1 2", "1 3", "2 3", "2 1"}),
       kept(8, {{1, 2}, {1, 2}, {1, 3}, {2, 3}, {2, 1}}), false},
  };
  for (const Case& c : cases) {
    const keep::ReadResult read = keep::parse(c.text);
    // Stops the test here on a refused text, because the lines below dereference the optional
    // game.
    ASSERT_TRUE(read.game) << c.text << read.fault;
    EXPECT_EQ(*read.game, c.game) << c.text;
    EXPECT_EQ(keep::solved(*read.game), c.solved) << c.text;
    // Reading and writing must be exact inverses: the text comes back byte for byte, not merely as
    // an equal game.
    EXPECT_EQ(keep::format(*read.game), c.text);
  }
}

TEST(KeptGameText, EveryBadKindIsRefusedWithItsReason) {
  struct Case {
    std::string text, fault;
  };
  std::string junk;
  // 37 is odd, so the 256 products differ modulo 256 and junk holds each byte value once, starting
  // with a zero byte.
  for (int byte = 0; byte < 256; ++byte)
    junk += static_cast<char>(byte * 37);
  const Case cases[] = {
      {"", "not a kept game"},
      {junk, "not a kept game"},
      {"netta game x\n", "not a kept game"},
      {"netta game 2\ndiscs 2\nmoves 0\n", "format version 2, this game reads version 1"},
      {"netta game 1\n", "cut short"},
      {"netta game 1\ndiscs 2\n", "cut short"},
      {text(4, {"1 3", "1 2"}, 3), "cut short: 2 of 3 moves"},
      {text(4, {"1 3"}).substr(0, text(4, {"1 3"}).size() - 1), "cut short: 0 of 1 moves"},
      {"netta game 1\r\ndiscs 2\r\nmoves 0\r\n", "not a kept game"},
      {"netta game 1\ndiscs 2\r\nmoves 0\n", "line 2: expected the disc count"},
      {text(7, {}), "line 2: the disc count must be 2, 4, 6 or 8"},
      {text(0, {}), "line 2: the disc count must be 2, 4, 6 or 8"},
      // 2 more than 2 to the 32nd: no disc count, however a narrower number would take it
      {"netta game 1\ndiscs 4294967298\nmoves 0\n", "line 2: the disc count must be 2, 4, 6 or 8"},
      {"netta game 1\ndiscs -2\nmoves 0\n", "line 2: expected the disc count"},
      {"netta game 1\ndiscs 2\nmoves -1\n", "line 3: expected the number of moves"},
      {"netta game 1\ndiscs 02\nmoves 0\n", "line 2: expected the disc count"},
      {"netta game 1\ndiscs 2\nmoves 00\n", "line 3: expected the number of moves"},
      {"netta game 01\ndiscs 2\nmoves 0\n", "not a kept game"},
      {"netta game 1\ndiscs 2\nmoves 1000000000\n", "line 3: more than 100000 moves"},
      {"netta game 1\ndiscs 2\nmoves 99999999999999999999\n", "line 3: more than 100000 moves"},
      {text(2, {"1 1"}), "line 4: a move must be two different pegs, 1 to 3"},
      {text(2, {"1 4"}), "line 4: a move must be two different pegs, 1 to 3"},
      {text(2, {"0 2"}), "line 4: a move must be two different pegs, 1 to 3"},
      {text(2, {"1  2"}), "line 4: a move must be two different pegs, 1 to 3"},
      {text(2, {"2 3"}), "line 4: a move from an empty peg"},
      {text(4, {"1 2", "2 1", "2 3"}), "line 6: a move from an empty peg"},
      {text(4, {"1 2", "1 3", "1 2"}), "line 6: a larger disc onto a smaller one"},
      {text(2, {"1 2"}) + "1 3\n", "text after the last move"},
      {std::string(keep::kMaxTextSize + 1, '\n'), "too large to be a kept game"},
  };
  for (const Case& c : cases) {
    const keep::ReadResult read = keep::parse(c.text);
    EXPECT_FALSE(read.game) << c.fault;
    EXPECT_EQ(read.fault, c.fault);
  }
}

TEST(KeptGameText, TheLongestGameAllowedIsRead) {
  std::vector<std::string> moves;
  moves.reserve(keep::kMaxMoves);
  // The smallest disc goes to peg 2 and back, which is legal at any length, so only the limits can
  // make this game fail.
  for (int move = 0; move < keep::kMaxMoves; ++move)
    moves.push_back(move % 2 == 0 ? "1 2" : "2 1");
  const std::string longest = text(8, moves);
  // The size limit must leave room for the move limit: 34 bytes of header and 100000 moves of 4
  // bytes make 400034 bytes.
  ASSERT_LE(longest.size(), keep::kMaxTextSize);
  const keep::ReadResult read = keep::parse(longest);
  ASSERT_TRUE(read.game) << read.fault;
  EXPECT_EQ(read.game->moves.size(), static_cast<std::size_t>(keep::kMaxMoves));
}

// What the game hands on to be kept over a whole run: each entry one text stored.
std::vector<std::string> keptTexts(std::string_view keys,
                                   const std::optional<KeptGame>& resumed = std::nullopt) {
  std::vector<std::string> stored;
  // The resumed game goes to both sides: the keeper compares against it as already kept, and the
  // run starts from it. The callbacks hold references to stored and keeper, so both must outlive
  // the run.
  keep::Keeper keeper([&](const std::string& t) { stored.push_back(t); }, resumed);
  GameRun run(keys);
  run.keeping.resume = resumed;
  run.keeping.positionKept = [&](const state::Puzzle& g) { keeper.positionKept(g); };
  run.run();
  return stored;
}

TEST(Keeper, WritesEachChangeOfPositionOnce) {
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::string> stored;
  };
  // The adjacent literals join into one string of keys, one turn to a line: first the disc count,
  // then pairs such as "13" for a move from peg 1 to peg 3. An empty game is stored only when it
  // replaces a kept one: "7" writes nothing in the first case, but writes text(4, {}) after a
  // move.
  const Case cases[] = {
      {"nothing before the first move",
       "4"
       "7"
       "8"
       "2"
       "10"
       "4",
       {}},
      {"each move; a cancelled move and a check change nothing",
       "4"
       "13"
       "10"
       "4"
       "12",
       {text(4, {"1 3"}), text(4, {"1 3", "1 2"})}},
      {"take back",
       "4"
       "13"
       "12"
       "6",
       {text(4, {"1 3"}), text(4, {"1 3", "1 2"}), text(4, {"1 3"})}},
      {"take back to no move at all",
       "4"
       "13"
       "6",
       {text(4, {"1 3"}), text(4, {})}},
      {"a replay run to its end changes nothing",
       "2"
       "13"
       "5",
       {text(2, {"1 3"})}},
      {"a replay stopped at its first step",
       "2"
       "12"
       "23"
       "5\r",
       {text(2, {"1 2"}), text(2, {"1 2", "2 3"}), text(2, {"1 2"})}},
      {"start again",
       "4"
       "13"
       "7",
       {text(4, {"1 3"}), text(4, {})}},
      {"a new disc count",
       "4"
       "13"
       "86",
       {text(4, {"1 3"}), text(6, {})}},
      {"the solving move",
       "2"
       "12"
       "12",
       {text(2, {"1 2"}), text(2, {"1 2", "1 2"})}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keptTexts(c.keys), c.stored) << c.name;
}

TEST(Keeper, AResumedGameIsNotWrittenAgainUntilItChanges) {
  const KeptGame game = kept(4, {{1, 3}});
  EXPECT_EQ(keptTexts("10"
                      "4",
                      game),
            std::vector<std::string>{});
  // The resumed move counts as kept, so starting again is a change to write even though this run
  // made no move itself.
  EXPECT_EQ(keptTexts("7", game), std::vector<std::string>{text(4, {})});
}

// The game as it stands is told apart from the one kept by more than its count: the same
// number of moves with another last move is a change.
TEST(Keeper, AnotherLastMoveAtTheSameCountIsWritten) {
  std::vector<std::string> stored;
  keep::Keeper keeper([&](const std::string& t) { stored.push_back(t); }, KeptGame{4, {{1, 2}}});
  GameRun run;
  // The game is never run here; its tables are filled by hand to match the keeper's starting game.
  // Row 1 holds the first move, with the peg it leaves in column 0 and the peg it reaches in
  // column 1.
  run.g.EN = 4;
  run.g.IDS = 1;
  run.g.IDO(1, 0) = 1;
  run.g.IDO(1, 1) = 2;
  keeper.positionKept(run.g);
  EXPECT_EQ(stored, std::vector<std::string>{});
  run.g.IDO(1, 1) = 3;
  keeper.positionKept(run.g);
  EXPECT_EQ(stored, std::vector<std::string>{text(4, {"1 3"})});
  run.g.EN = 6;  // and another disc count
  keeper.positionKept(run.g);
  // The extra parentheses keep the macro from splitting its arguments at the comma between the two
  // texts.
  EXPECT_EQ(stored, (std::vector<std::string>{text(4, {"1 3"}), text(6, {"1 3"})}));
}

}  // namespace
