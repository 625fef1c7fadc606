/*
 * Prints the disc count and builds the starting tower on peg 1, recording each disc as it is
 * drawn.
 */
#include "board/board.h"

namespace board {

using console::LineEnd;

void SET_TOWER(state::Puzzle& g) {
  console::Console& con = g.con;
  con.locate(35, 2);
  con.print(g.text(texts::Text::CountBefore), LineEnd::No);
  con.printNumber(g.EN, LineEnd::No);
  if (const std::string_view after = g.text(texts::Text::CountAfter); !after.empty())
    con.print(after, LineEnd::No);
  con.print(console::Console::spaces(25), LineEnd::No);

  g.BES[1] = g.EN;
  g.BES[2] = 0;
  g.BES[3] = 0;
  for (g.I = 1; g.I <= 3; ++g.I) {
    // An empty peg has BES 0, so looking up its top disc reads this entry.
    g.BJO[g.I][0] = state::kUnderEveryDisc;
    for (g.J = 1; g.J <= 7; ++g.J)
      g.BJO[g.I][g.J] = 0;
  }
  g.B = 1;
  g.C = 15;
  const int pairs = g.EN / 2;
  for (g.E = 1; g.E <= pairs; ++g.E) {
    g.O = state::towerSize(g.E);
    // Pair E fills levels 2E - 1 and 2E: pair 3 takes 5 and 6.
    g.BB = 2 * g.E - 1;
    DRAW_DISC(g);
    g.BJO[g.B][g.BB] = g.O;
    g.BB = 2 * g.E;
    DRAW_DISC(g);
    g.BJO[g.B][g.BB] = g.O;
  }
}

}  // namespace board
