/*
 * Tests whether the puzzle is solved and, if so, beeps and prints the move count and a rating in a
 * filled box.
 */
#include "play/play.h"

namespace play {

using console::BoxStyle;
using console::LineEnd;
using texts::Text;

void CHECK_DONE(state::Puzzle& g) {
  console::Console& con = g.con;
  if (state::solved(g, g.EN)) {
    // Checked again, the unchanged line is told again (rows of the box below).
    if (g.IMO == 4) con.tellAgain(4, 6);
    con.beep();
    con.box({30, 70}, {500, 100}, 5, BoxStyle::Filled);
    con.setTextColour(7);
    con.locate(5, 5);
    con.print(g.text(Text::Congratulation), LineEnd::No);
    con.printNumber(g.IDS, LineEnd::No);
    con.print(g.text(Text::SolvedIn), LineEnd::No);
    SHORT_WAIT(g);
    if (g.IDS == state::MIN_MOVES(g)) {
      con.print(g.text(Text::RatingBest), LineEnd::Yes);
      con.beep();
    }
    if (g.IDS > state::MIN_MOVES(g)) con.print(g.text(Text::RatingMore), LineEnd::Yes);
  } else if (g.IMO == 4) {
    // ASK_MOVE leaves IMO at 1 to 3 after a lift, so an unfinished puzzle is answered only when
    // key 4 was pressed.
    say(g, Text::SaidNotFinished);
  }
  // Reached on every path, so the box's colour 7 does not carry over into later printing.
  con.setTextColour(0);
}

void SHORT_WAIT(state::Puzzle& g) {
  g.con.countPolls(g.T, 2'000);
}

}  // namespace play
