#include "board/board.h"
#include "play/play.h"

namespace play {

void TAKE_BACK(state::Puzzle& g) {
  if (g.IDS < 1) return;
  g.B = g.IDO(g.IDS, 1);
  g.BB = g.BES[g.B];
  g.BES[g.B] = g.BES[g.B] - 1;
  g.O = g.BJO[g.B][g.BB];
  g.BJO[g.B][g.BB] = 0;
  board::ERASE_DISC(g);
  g.B = g.IDO(g.IDS, 0);
  g.BES[g.B] = g.BES[g.B] + 1;
  g.BB = g.BES[g.B];
  g.BJO[g.B][g.BB] = g.O;
  g.C = 15;
  board::DRAW_DISC(g);
  g.IDS = g.IDS - 1;
  board::tellBoard(g, g.IDS, 0);
}

}  // namespace play
