#include "board/board.h"
#include "play/play.h"
#include "play/wait.h"

namespace play {

using console::Console;
using console::LineEnd;
using texts::Text;

namespace {

void clearDestinationField(Console& con) {
  con.locate(75, 16);
  con.print(Console::spaces(5), LineEnd::No);
  con.locate(0, 17);
  con.print(Console::spaces(10), LineEnd::Yes);
}

void clearInputField(Console& con) {
  con.locate(75, 10);
  con.print(Console::spaces(5), LineEnd::No);
  con.locate(0, 11);
  con.print(Console::spaces(10), LineEnd::Yes);
}

void printAt(Console& con, int column, int row, std::string_view text) {
  con.locate(column, row);
  con.print(text, LineEnd::Yes);
}

}  // namespace

void printTurn(state::Puzzle& g, int number) {
  if (const std::string_view before = g.text(Text::TurnBefore); !before.empty())
    g.con.print(before, LineEnd::No);
  g.con.printNumber(number, LineEnd::No);
  g.con.print(g.text(Text::TurnAfter), LineEnd::Yes);
}

void ASK_MOVE(state::Puzzle& g) {
  Console& con = g.con;
  printAt(con, 66, 12, Console::spaces(8));
  printAt(con, 66, 13, Console::spaces(10));
  printAt(con, 66, 14, Console::spaces(14));
  printAt(con, 66, 15, Console::spaces(14));
  clearDestinationField(con);

  con.locate(66, 3);
  printTurn(g, g.IDS + 1);

  printAt(con, 66, 5, g.text(Text::Move1));
  printAt(con, 66, 6, g.text(Text::Move2));
  printAt(con, 66, 7, g.text(Text::Move3));
  printAt(con, 66, 8, g.text(Text::Move4));
  printAt(con, 66, 9, g.text(Text::Move5));
  con.beep();

  // The first key: refused keys are ignored silently.
  setWait(g, Wait::FirstPrompt);
  for (;;) {
    clearInputField(con);
    con.locate(75, 10);
    g.IMO = console::keyValue(con.waitKey());
    if (g.IMO < 1 || g.IMO > 9) continue;
    if ((g.IMO == 5 || g.IMO == 6) && g.IDS == 0) continue;
    if (g.IMO > 3) return;
    if (g.BES[g.IMO] == 0) continue;
    break;
  }

  g.IDS = g.IDS + 1;
  g.IDO(g.IDS, 0) = g.IMO;

  g.B = g.IMO;
  g.BB = g.BES[g.B];
  g.O = g.BJO[g.B][g.BB];
  g.C = 7;
  board::DRAW_DISC(g);
  board::tellBoard(g, g.IDS - 1, g.B);

  printAt(con, 66, 12, g.text(Text::Destination1));
  printAt(con, 66, 13, g.text(Text::Destination2));
  printAt(con, 66, 14, g.text(Text::Destination3));
  printAt(con, 66, 15, g.text(Text::Destination4));

  // The destination: a beep before every read, one more for a disc onto a smaller one.
  setWait(g, Wait::Destination);
  for (;;) {
    clearDestinationField(con);
    con.beep();
    con.locate(75, 16);
    g.ISK = console::keyValue(con.waitKey());
    if (g.ISK < 0 || g.ISK > 3 || g.ISK == g.IMO) continue;
    if (g.ISK == 0) {
      g.IDS = g.IDS - 1;
      g.C = 15;
      board::DRAW_DISC(g);
      board::tellBoard(g, g.IDS, 0);
      return;
    }
    if (g.O > g.BJO[g.ISK][g.BES[g.ISK]]) {
      con.beep();
      continue;
    }
    break;
  }

  g.IDO(g.IDS, 1) = g.ISK;
  board::ERASE_DISC(g);
  g.BJO[g.B][g.BB] = 0;
  g.BES[g.B] = g.BES[g.B] - 1;
  g.B = g.ISK;
  g.BES[g.B] = g.BES[g.B] + 1;
  g.BB = g.BES[g.B];
  g.BJO[g.B][g.BB] = g.O;
  g.C = 15;
  board::DRAW_DISC(g);
  board::tellBoard(g, g.IDS, 0);
}

}  // namespace play
