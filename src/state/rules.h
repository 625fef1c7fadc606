// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The peg tables and the puzzle's rules over them: the judgement of a move, when the puzzle is
// solved, and the starting tower. One set of rules for the game's own tables and for positions
// replayed without a game (a kept game's reader, the tests' model).
#pragma once

#include <algorithm>
#include <array>

namespace state {

// Where every disc stands. The puzzle's own tables (Puzzle derives from it), or a position of
// its own.
struct Pegs {
  std::array<int, 4> BES{};                 // discs on peg p (1..3)
  std::array<std::array<int, 9>, 4> BJO{};  // size at level k (1..8) of peg p; level 0 holds 99
  bool operator==(const Pegs&) const = default;
};

// BJO(p, 0): larger than every disc, so an empty peg takes any disc.
inline constexpr int kUnderEveryDisc = 99;

// The size of both discs of pair `pair` of the starting tower, counted from 1 at the bottom:
// 7, 6, 5, 4. With EN discs the smallest is towerSize(EN / 2).
constexpr int towerSize(int pair) {
  return 8 - pair;
}

// The size of the top disc of `peg`; kUnderEveryDisc on an empty peg.
constexpr int topSize(const Pegs& pegs, int peg) {
  return pegs.BJO[peg][pegs.BES[peg]];
}

// Why a move may not be made, or Ok. The turn beeps and tells a listener by it, the kept-game
// reader names its fault by it, and the hint's solver keeps to it.
enum class Reason {
  Ok,
  NotAPeg,      // a source or destination outside 1..3
  SamePeg,      // onto the peg it comes from
  EmptySource,  // no disc to take
  DoesNotFit,   // a disc onto a smaller one
};
// A judgement of a move, with the sizes it is about: `size` the top disc of the source, `under`
// the top of the destination (kUnderEveryDisc on an empty peg); both 0 where there is none.
struct Verdict {
  Reason reason = Reason::Ok;
  int size = 0;
  int under = 0;
  constexpr bool ok() const { return reason == Reason::Ok; }
};

// Whether a disc may be taken from `from`: NotAPeg, EmptySource or Ok (with its size).
constexpr Verdict judgeLift(const Pegs& pegs, int from) {
  if (from < 1 || from > 3) return {Reason::NotAPeg};
  if (pegs.BES[from] <= 0) return {Reason::EmptySource};
  return {Reason::Ok, topSize(pegs, from)};
}
// Whether the top disc of `from` may move onto `to`: two different pegs from 1 to 3, a disc on
// the first, and on the second an empty peg or a disc of the same size or larger. The reasons
// in that order: a peg out of range before the same peg, and both before the discs.
constexpr Verdict judge(const Pegs& pegs, int from, int to) {
  if (from < 1 || from > 3 || to < 1 || to > 3) return {Reason::NotAPeg};
  if (from == to) return {Reason::SamePeg};
  Verdict verdict = judgeLift(pegs, from);
  if (!verdict.ok()) return verdict;
  verdict.under = topSize(pegs, to);
  if (verdict.size > verdict.under) verdict.reason = Reason::DoesNotFit;
  return verdict;
}

// True when all `discs` discs stand on peg 2 or all on peg 3.
constexpr bool solved(const Pegs& pegs, int discs) {
  return pegs.BES[2] == discs || pegs.BES[3] == discs;
}

// Moves the top disc of `from` onto `to` in the tables: the level it leaves holds 0 again. The
// move must be judged Ok.
constexpr void moveTop(Pegs& pegs, int from, int to) {
  const int size = topSize(pegs, from);
  pegs.BJO[from][pegs.BES[from]] = 0;
  pegs.BES[from] = pegs.BES[from] - 1;
  pegs.BES[to] = pegs.BES[to] + 1;
  pegs.BJO[to][pegs.BES[to]] = size;
}

// The disc counts a game may have: one pair to four.
constexpr bool isDiscCount(long long discs) {
  return discs == 2 || discs == 4 || discs == 6 || discs == 8;
}

// The tables of a new game of `discs` discs (2, 4, 6 or 8): all on peg 1, the largest pair at
// the bottom, the lower disc of pair e at level 2e - 1 and the upper at level 2e.
constexpr Pegs startingTower(int discs) {
  Pegs pegs;
  for (int peg = 1; peg <= 3; ++peg)
    pegs.BJO[peg][0] = kUnderEveryDisc;
  const int pairs = std::clamp(discs / 2, 0, 4);
  pegs.BES[1] = 2 * pairs;
  for (int pair = 1; pair <= pairs; ++pair) {
    pegs.BJO[1][2 * pair - 1] = towerSize(pair);
    pegs.BJO[1][2 * pair] = towerSize(pair);
  }
  return pegs;
}

}  // namespace state
