// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The hint's solver against a search of its own over the test's independent rules: for every
// position reachable with 2 to 8 discs, the distance is exact, and the hinted move (for the
// whole position, and for a lifted disc) is legal and leaves one move fewer to go.
#include "play/hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>

#include "console/font.h"

#include "support/game_fixture.h"

namespace {

using testing_support::GameRun;
using testing_support::Position;

using Pegs = std::array<std::vector<int>, 4>;

bool finished(const Position& p, int discs) {
  return static_cast<int>(p.pegs[2].size()) == discs || static_cast<int>(p.pegs[3].size()) == discs;
}

// Moves left to the nearer finished tower for every position reachable from the start: a
// breadth-first search from the start finds the positions, then one from the finished towers
// among them the distances.
std::map<Pegs, int> reachable(int discs) {
  std::map<Pegs, int> left;
  std::deque<Position> next{Position::start(discs)};
  left[next.front().pegs] = -1;
  while (!next.empty()) {
    const Position p = next.front();
    next.pop_front();
    for (int from = 1; from <= 3; ++from) {
      for (int to = 1; to <= 3; ++to) {
        if (!p.legal(from, to)) continue;
        Position q = p;
        q.move(from, to);
        if (left.emplace(q.pegs, -1).second) next.push_back(q);
      }
    }
  }
  for (auto& [pegs, distance] : left) {
    if (finished(Position{pegs}, discs)) {
      distance = 0;
      next.push_back(Position{pegs});
    }
  }
  while (!next.empty()) {
    const Position p = next.front();
    next.pop_front();
    for (int from = 1; from <= 3; ++from) {
      for (int to = 1; to <= 3; ++to) {
        if (!p.legal(from, to)) continue;
        Position q = p;
        q.move(from, to);
        int& distance = left.at(q.pegs);
        if (distance >= 0) continue;
        distance = left.at(p.pegs) + 1;
        next.push_back(q);
      }
    }
  }
  return left;
}

TEST(HintSolver, EveryReachablePositionGetsItsExactDistanceAndAMoveOneCloser) {
  for (const int discs : {2, 4, 6, 8}) {
    const std::map<Pegs, int> left = reachable(discs);
    // Equal discs are interchangeable: each pair's two discs stand in one of 6 ways.
    int expected = 1;
    for (int pair = 0; pair < discs / 2; ++pair)
      expected *= 6;
    EXPECT_EQ(static_cast<int>(left.size()), expected) << discs;

    GameRun run;
    for (const auto& [pegs, distance] : left) {
      const Position p{pegs};
      testing_support::setPosition(run.g, p, discs);
      ASSERT_GE(distance, 0);
      ASSERT_EQ(play::movesToGo(run.g), distance) << discs;
      const std::optional<play::Move> move = play::bestMove(run.g);
      if (distance == 0) {
        EXPECT_FALSE(move) << discs;
      } else {
        ASSERT_TRUE(move) << discs;
        ASSERT_TRUE(p.legal(move->from, move->to)) << discs;
        Position after = p;
        after.move(move->from, move->to);
        ASSERT_EQ(left.at(after.pegs), distance - 1) << discs;
        // Ties go to the lowest source peg, then the lowest destination.
        for (int from = 1; from <= 3; ++from) {
          for (int to = 1; to <= 3; ++to) {
            if (std::make_pair(from, to) >= std::make_pair(move->from, move->to)) continue;
            if (!p.legal(from, to)) continue;
            Position other = p;
            other.move(from, to);
            EXPECT_NE(left.at(other.pegs), distance - 1) << discs;
          }
        }
      }
      // A lifted disc: a move one closer when one exists, else put it back.
      for (int from = 1; from <= 3; ++from) {
        if (p.pegs[from].empty()) continue;
        int closer = 0;
        for (int to = 3; to >= 1; --to) {
          if (!p.legal(from, to)) continue;
          Position other = p;
          other.move(from, to);
          if (left.at(other.pegs) == distance - 1) closer = to;
        }
        const std::optional<play::Move> lifted = play::bestMoveFrom(run.g, from);
        if (closer == 0) {
          EXPECT_FALSE(lifted) << discs;
        } else {
          ASSERT_TRUE(lifted) << discs;
          EXPECT_EQ(*lifted, (play::Move{from, closer})) << discs;
        }
      }
    }
  }
}

// Every panel the hint can show, in both languages, fits its columns 11 to 62: each position
// of 8 discs (the most moves left), at the first prompt and with each top disc lifted.
TEST(HintPanel, EveryLineFitsThePanelInBothLanguages) {
  const std::map<Pegs, int> left = reachable(8);
  int most = 0;
  for (const auto& [pegs, distance] : left)
    most = std::max(most, distance);
  EXPECT_GE(most, 30);  // the start is 30 moves from either tower
  GameRun run;
  const auto fits = [](std::string_view text) { return 11 + console::textWidth(text) - 1 <= 62; };
  for (const texts::Language language : {texts::Language::Japanese, texts::Language::English}) {
    run.g.language = language;
    int panels = 0;
    for (const auto& [pegs, distance] : left) {
      testing_support::setPosition(run.g, Position{pegs}, 8);
      for (int lifted = 0; lifted <= 3; ++lifted) {
        if (lifted > 0 && pegs[static_cast<std::size_t>(lifted)].empty()) continue;
        run.g.B = lifted;
        run.g.C = lifted > 0 ? 7 : 15;
        const console::Panel panel =
            play::hintPanel(run.g, lifted > 0 ? play::Wait::Destination : play::Wait::FirstPrompt);
        ASSERT_FALSE(panel.lines.empty());
        ASSERT_TRUE(fits(panel.title) && fits(panel.closing));
        for (const console::PanelLine& line : panel.lines) {
          ASSERT_TRUE(fits(line.text)) << line.text;
          ASSERT_TRUE(fits(line.under)) << line.under;
          ASSERT_EQ(line.text.find('{'), std::string::npos) << line.text;
          ASSERT_EQ(line.under.find('{'), std::string::npos) << line.under;
          // English alone in an English game; Japanese over English in a Japanese one.
          EXPECT_EQ(line.under.empty(), language == texts::Language::English);
        }
        ++panels;
      }
    }
    EXPECT_GT(panels, 1296);
  }
}

// F2 can be taken while the destination wait is still the one set, just after the disc was put
// down or back: the hint then takes no disc for lifted.
TEST(HintPanel, ADiscPutDownOrBackIsNoLongerLifted) {
  struct Case {
    const char* keys;
    const char* shown;
  };
  for (const Case& c : {Case{"4122", "持ち上げた円盤を元に戻す"},             // peg 2's disc lifted
                        Case{"41220", "次の一手：棒１ → 棒２（あと５手）"},   // put back
                        Case{"412", "次の一手：棒１ → 棒２（あと５手）"}}) {  // put down
    GameRun run(c.keys);
    run.run();
    const console::Panel panel = play::hintPanel(run.g, play::Wait::Destination);
    ASSERT_FALSE(panel.lines.empty()) << c.keys;
    EXPECT_NE(panel.lines[0].text.find(c.shown), std::string::npos)
        << c.keys << ": " << panel.lines[0].text;
  }
}

TEST(HintSolver, TablesThatHoldNoPositionGetNoHint) {
  GameRun run;
  EXPECT_FALSE(play::movesToGo(run.g));  // nothing set up yet
  struct Case {
    const char* name;
    void (*spoil)(state::Puzzle&);
  };
  const Case cases[] = {
      {"a disc taken off, not yet put down", [](state::Puzzle& g) { g.BES[1] -= 1; }},
      {"a disc on a smaller one", [](state::Puzzle& g) { std::swap(g.BJO[1][1], g.BJO[1][4]); }},
      {"a size of no pair in play", [](state::Puzzle& g) { g.BJO[1][4] = 2; }},
      {"three discs of one size", [](state::Puzzle& g) { g.BJO[1][2] = 6; }},
      {"no disc count", [](state::Puzzle& g) { g.EN = 5; }},
  };
  for (const Case& c : cases) {
    testing_support::setPosition(run.g, Position::start(4), 4);
    ASSERT_EQ(play::movesToGo(run.g), 6);
    c.spoil(run.g);
    EXPECT_FALSE(play::movesToGo(run.g)) << c.name;
    EXPECT_FALSE(play::bestMove(run.g)) << c.name;
  }
}

}  // namespace
