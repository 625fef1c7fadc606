// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <string>
#include <string_view>

#include "board/board.h"

namespace board {

// EN counts discs, two to a size, so EN / 2 is the number of pairs, and the last pair, on top of
// the tower, has the smallest size. If that were 3, a disc of size 5 would be told as 3.
int toldSize(const state::Puzzle& g, int size) {
  // Sizes run from the smallest pair's to the largest's: told from 1.
  return size - state::towerSize(g.EN / 2) + 1;
}

std::string describePeg(const state::Puzzle& g, int peg) {
  std::string discs;
  // Level 1 is the lowest disc, so sizes are listed from the bottom up.
  for (int level = 1; level <= g.BES[peg] && level <= 8; ++level)
    discs += (discs.empty() ? "" : " ") + texts::number(g.language, toldSize(g, g.BJO[peg][level]));
  return discs.empty() ? std::string(g.text(texts::Text::BoardEmpty)) : discs;
}

std::string describeBoard(const state::Puzzle& g, int moves, int liftedPeg) {
  using texts::Text;
  const auto number = [&g](int value) { return texts::number(g.language, value); };
  std::string out;
  for (int peg = 1; peg <= 3; ++peg) {
    if (peg > 1) out += g.text(Text::BoardBetween);
    out += texts::filled(texts::filled(g.text(Text::BoardPeg), "{peg}", number(peg)), "{discs}",
                         describePeg(g, peg));
  }
  // The range test must come first, since it guards the index into BES.
  if (liftedPeg >= 1 && liftedPeg <= 3 && g.BES[liftedPeg] >= 1) {
    out += g.text(Text::BoardBetween);
    // The same cap of 8 as in describePeg, so the size told here is the last one in that peg's
    // list.
    out += texts::filled(texts::filled(g.text(Text::BoardLifted), "{peg}", number(liftedPeg)),
                         "{size}",
                         number(toldSize(g, g.BJO[liftedPeg][std::min(g.BES[liftedPeg], 8)])));
  }
  out += g.text(Text::BoardBetween);
  out += texts::filled(g.text(Text::BoardMoves), "{moves}", number(moves));
  return out;
}

void tellBoard(state::Puzzle& g, int moves, int liftedPeg) {
  if (g.fullReplies) g.con.say(describeBoard(g, moves, liftedPeg));
}

}  // namespace board
