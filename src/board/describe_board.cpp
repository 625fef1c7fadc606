// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <string>
#include <string_view>

#include "board/board.h"

namespace board {

std::string describeBoard(const state::Puzzle& g, int moves, int liftedPeg) {
  using texts::Text;
  // Sizes run from the smallest pair's to the largest's: told from 1.
  const int smallest = state::towerSize(g.EN / 2);
  const auto size = [&](int peg, int level) {
    return std::to_string(g.BJO[peg][level] - smallest + 1);
  };
  std::string out;
  for (int peg = 1; peg <= 3; ++peg) {
    std::string discs;
    for (int level = 1; level <= g.BES[peg] && level <= 8; ++level)
      discs += (discs.empty() ? "" : " ") + size(peg, level);
    if (peg > 1) out += g.text(Text::BoardBetween);
    out += texts::filled(texts::filled(g.text(Text::BoardPeg), "{peg}", std::to_string(peg)),
                         "{discs}", discs.empty() ? std::string(g.text(Text::BoardEmpty)) : discs);
  }
  if (liftedPeg >= 1 && liftedPeg <= 3 && g.BES[liftedPeg] >= 1) {
    out += g.text(Text::BoardBetween);
    out +=
        texts::filled(texts::filled(g.text(Text::BoardLifted), "{peg}", std::to_string(liftedPeg)),
                      "{size}", size(liftedPeg, std::min(g.BES[liftedPeg], 8)));
  }
  out += g.text(Text::BoardBetween);
  out += texts::filled(g.text(Text::BoardMoves), "{moves}", std::to_string(moves));
  return out;
}

void tellBoard(state::Puzzle& g, int moves, int liftedPeg) {
  g.con.describePicture(describeBoard(g, moves, liftedPeg));
}

}  // namespace board
