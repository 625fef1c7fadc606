#include "board/board.h"
#include "play/play.h"

namespace play {

void TAKE_BACK(state::Puzzle& g) {
  if (g.IDS < 1) return;
  const int to = g.IDO(g.IDS, 0);
  board::moveDisc(g, g.IDO(g.IDS, 1), to);  // the last move, reversed
  g.IDS = g.IDS - 1;
  tellMoved(g, to);
  board::tellBoard(g, g.IDS, 0);
}

}  // namespace play
