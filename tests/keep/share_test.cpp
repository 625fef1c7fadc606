// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The share text: every legal game comes back whole, as text or inside an address, and plays
// on and replays as it was; every bad text is refused at its place and for its reason, in both
// languages.
#include "keep/share.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace {

using keep::KeptGame;
using keep::ShareFault;
using testing_support::GameRun;
using testing_support::Position;

constexpr int kDiscCounts[] = {2, 4, 6, 8};

// A random game of legal moves from the starting tower, and the position it ends at.
struct RandomGame {
  KeptGame game;
  Position end;
};
RandomGame randomGame(std::mt19937& random, int discs, int most) {
  RandomGame out{{discs, {}}, Position::start(discs)};
  const int moves = std::uniform_int_distribution<int>(0, most)(random);
  std::uniform_int_distribution<int> peg(1, 3);
  while (static_cast<int>(out.game.moves.size()) < moves) {
    const int from = peg(random), to = peg(random);
    if (!out.end.legal(from, to)) continue;
    out.end.move(from, to);
    out.game.moves.push_back({from, to});
  }
  return out;
}

// The position a game's moves reach by the rules.
state::Pegs replayed(const KeptGame& game) {
  state::Pegs pegs = state::startingTower(game.discs);
  for (const auto& [from, to] : game.moves)
    state::moveTop(pegs, from, to);
  return pegs;
}

bool samePegs(const state::Pegs& a, const state::Pegs& b) {
  return a.BES == b.BES && a.BJO == b.BJO;
}

TEST(Share, ThousandRandomGamesOfEveryCountComeBackWhole) {
  std::mt19937 random(41);
  for (const int discs : kDiscCounts) {
    for (int n = 0; n < 1000; ++n) {
      const RandomGame made = randomGame(random, discs, 300);
      const std::string text = keep::shareText(made.game);
      ASSERT_EQ(text.size(), 2 + 2 * made.game.moves.size()) << text;
      // The text alone, pasted with a line end, and inside a page's address.
      for (const std::string& given :
           {text, " " + text + "\n", "netta.html#game=" + text, "index.html?x=1#game=" + text}) {
        const keep::ShareRead read = keep::readShare(given);
        ASSERT_TRUE(read.game) << given << " fault " << static_cast<int>(read.fault) << " at "
                               << read.place;
        EXPECT_EQ(read.fault, ShareFault::None);
        ASSERT_EQ(*read.game, made.game) << given;
        EXPECT_TRUE(samePegs(replayed(*read.game), made.end.tables())) << given;
      }
    }
  }
}

// The game opened from a shared text stands at its last position, with its moves; a replay
// tells each of its moves in order and ends there again.
TEST(Share, AnOpenedGameStandsAtItsPositionAndReplaysEveryStep) {
  std::mt19937 random(5);
  for (const int discs : kDiscCounts) {
    for (int n = 0; n < 8; ++n) {
      // Short enough that the replay's every step stays among the announcements kept.
      const RandomGame made = randomGame(random, discs, 60);
      const keep::ShareRead read = keep::readShare(keep::shareText(made.game));
      ASSERT_TRUE(read.game);
      GameRun run("5");
      run.g.language = texts::Language::English;
      run.g.fullReplies = true;  // each step told
      run.keeping.resume = read.game;
      run.run();
      const std::string where = keep::shareText(made.game);
      EXPECT_EQ(run.g.IDS, static_cast<int>(made.game.moves.size())) << where;
      EXPECT_TRUE(samePegs(run.g, made.end.tables())) << where;
      EXPECT_EQ(keep::keptGame(run.g), made.game) << where;
      EXPECT_EQ(testing_support::checkState(run.g), "") << where;
      EXPECT_EQ(testing_support::checkPicture(run.g), "") << where;
      std::vector<std::string> steps;
      for (const std::string& said : run.backend.announcements()) {
        for (std::size_t at = said.find("Step "); at != std::string::npos;
             at = said.find("Step ", at + 1))
          steps.push_back(said.substr(at, said.find('.', at) - at + 1));
      }
      std::vector<std::string> expected;
      const std::size_t count = made.game.moves.size();
      for (std::size_t step = 1; step <= count; ++step) {
        const auto& [from, to] = made.game.moves[step - 1];
        expected.push_back("Step " + std::to_string(step) + " of " + std::to_string(count) +
                           ": peg " + std::to_string(from) + " to peg " + std::to_string(to) + ".");
      }
      EXPECT_EQ(steps, expected) << where;
    }
  }
}

TEST(Share, TheLongestGameThatIsReadAndTheFirstThatIsNot) {
  // Back and forth between pegs 1 and 2 with the top disc: always legal.
  KeptGame longest{2, {}};
  for (int move = 0; move < keep::kMaxMoves; ++move)
    longest.moves.push_back(move % 2 == 0 ? std::array{1, 2} : std::array{2, 1});
  const keep::ShareRead read = keep::readShare(keep::shareText(longest));
  ASSERT_TRUE(read.game);
  EXPECT_EQ(*read.game, longest);

  longest.moves.push_back({1, 2});
  const keep::ShareRead tooLong = keep::readShare(keep::shareText(longest));
  EXPECT_FALSE(tooLong.game);
  EXPECT_EQ(tooLong.fault, ShareFault::TooManyMoves);
  EXPECT_EQ(tooLong.place, static_cast<std::size_t>(keep::kMaxMoves) + 1);
  // However long the text: its reading stops at the first move too many.
  const keep::ShareRead huge =
      keep::readShare(keep::shareText(longest) + std::string(1 << 24, '1'));
  EXPECT_EQ(huge.fault, ShareFault::TooManyMoves);
}

// Each bad text: its fault and its place (a character, or a move), and a line that names the
// place in both languages.
TEST(Share, EveryBadTextIsRefusedAtItsPlaceForItsReason) {
  struct Case {
    std::string text;
    ShareFault fault;
    std::size_t place;
    const char* english;  // the line in English
  };
  const Case cases[] = {
      {"", ShareFault::Empty, 0, "the share text is empty"},
      {" \n", ShareFault::Empty, 0, "the share text is empty"},
      {"netta.html#game=", ShareFault::Empty, 0, "the share text is empty"},
      {"netta.html", ShareFault::NotAShare, 0, nullptr},
      {"https://localhost/netta/", ShareFault::NotAShare, 0,
       "not a shared game: an address must hold #game= followed by a share text"},
      {"https://localhost/netta/#resume", ShareFault::NotAShare, 0, nullptr},
      {"file:///tmp/netta.html#games=4-12", ShareFault::NotAShare, 0, nullptr},
      {"b4-1213", ShareFault::LaterForm, 0,
       "the shared game is written in a later form than this version of netta reads"},
      {"netta.html#game=x2", ShareFault::LaterForm, 0, nullptr},
      {"3-12", ShareFault::BadCount, 1,
       "the shared game does not start with its number of discs (2, 4, 6 or 8) and a '-'"},
      {"10-12", ShareFault::BadCount, 1, nullptr},
      {"0-", ShareFault::BadCount, 1, nullptr},
      {"4", ShareFault::BadCount, 1, nullptr},
      {"412", ShareFault::BadCount, 1, nullptr},
      {"-12", ShareFault::BadCount, 1, nullptr},
      {"４-12", ShareFault::NotAShare, 0, nullptr},
      {"netta.html#game=%34-12", ShareFault::NotAShare, 0, nullptr},
      {"4-12a3", ShareFault::BadCharacter, 5,
       "character 5 of the shared game is not a peg (each move is two pegs, 1 to 3)"},
      {"4-1x", ShareFault::BadCharacter, 4, nullptr},
      {"4-1204", ShareFault::BadCharacter, 5, nullptr},
      {"4-14", ShareFault::BadCharacter, 4, nullptr},
      {"4-12 13", ShareFault::BadCharacter, 5, nullptr},
      {"4-12-13", ShareFault::BadCharacter, 5, nullptr},
      {"4-121", ShareFault::OddDigits, 5,
       "the last move of the shared game has no peg to put the disc on (character 5)"},
      {"netta.html#game=2-1", ShareFault::OddDigits, 3, nullptr},
      {"4-23", ShareFault::EmptySource, 1, "move 1 of the shared game is from an empty peg"},
      {"4-122123", ShareFault::EmptySource, 3, nullptr},
      // 4 discs: sizes 7 7 6 6 from the bottom; the second 6 onto peg 2 and then a 7 onto it.
      {"4-12121212", ShareFault::DoesNotFit, 3,
       "move 3 of the shared game puts a larger disc onto a smaller one"},
      {"2-11", ShareFault::SamePeg, 1, "move 1 of the shared game puts a disc back on its own peg"},
      // The first fault in reading order is told, whatever follows.
      {"4-2312a", ShareFault::EmptySource, 1, nullptr},
      {"4-12x1", ShareFault::BadCharacter, 5, nullptr},
  };
  for (const Case& c : cases) {
    const keep::ShareRead read = keep::readShare(c.text);
    EXPECT_FALSE(read.game) << c.text;
    EXPECT_EQ(read.fault, c.fault) << c.text;
    EXPECT_EQ(read.place, c.place) << c.text;
    const std::string english = keep::shareFaultLine(texts::Language::English, read);
    const std::string japanese = keep::shareFaultLine(texts::Language::Japanese, read);
    if (c.english) {
      EXPECT_EQ(english, c.english) << c.text;
    }
    EXPECT_FALSE(japanese.empty()) << c.text;
    EXPECT_EQ(english.find('{'), std::string::npos) << english;
    EXPECT_EQ(japanese.find('{'), std::string::npos) << japanese;
    if (c.place != 0 && c.fault != ShareFault::BadCount) {  // a count is always at the start
      EXPECT_NE(english.find(std::to_string(c.place)), std::string::npos) << english;
      EXPECT_NE(japanese.find(texts::number(texts::Language::Japanese, static_cast<int>(c.place))),
                std::string::npos)
          << japanese;
    }
  }
  EXPECT_EQ(keep::shareFaultLine(texts::Language::English, keep::readShare("4-12")), "");
}

TEST(Share, TooManyMovesIsToldWithTheCap) {
  const keep::ShareRead read{std::nullopt, ShareFault::TooManyMoves, 100'001};
  EXPECT_EQ(keep::shareFaultLine(texts::Language::English, read),
            "the shared game has more than 100000 moves");
  EXPECT_EQ(keep::shareFaultLine(texts::Language::Japanese, read),
            "共有されたゲームの手数が１０万手を超えています");
}

}  // namespace
