// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/game.h"

#include "board/board.h"
#include "play/hint.h"
#include "play/play.h"
#include "play/wait.h"

namespace game {

using state::Puzzle;

using console::Console;
using console::LineEnd;

namespace {

// The most beeps one key can cause: Return in the last step of a least-moves replay (the stop,
// the completion, the best rating, the next prompt).
constexpr int kMostBeepsPerKey = 4;

// Asks until 2, 4, 6 or 8 is typed; every refused key blanks, reprints and beeps again.
void askDiscCount(Puzzle& g) {
  Console& con = g.con;
  play::setWait(g, play::Wait::DiscCount);
  for (;;) {
    con.locate(40, 2);
    con.print(Console::spaces(40), LineEnd::No);
    con.locate(0, 3);
    con.print(Console::spaces(40), LineEnd::No);
    con.locate(35, 2);
    con.print(g.text(texts::Text::DiscCountQuestion), LineEnd::Yes);
    con.beep();
    g.EN = console::keyValue(con.waitKey());
    if (g.EN == 2 || g.EN == 4 || g.EN == 6 || g.EN == 8) return;
  }
}

void newGame(Puzzle& g) {
  board::SET_TOWER(g);
  g.IDS = 0;
  for (g.I = 0; g.I <= 1; ++g.I) {
    for (g.J = 0; g.J <= 200; ++g.J)
      g.IDO(g.J, g.I) = 0;
  }
}

// Sets up the kept game and makes its moves, each drawn as a move ends (without the lifted
// disc and the delays of a replay), so the board is as it was when the game was kept.
void resumeGame(Puzzle& g, const keep::KeptGame& kept) {
  g.EN = kept.discs;
  newGame(g);
  for (const auto& [from, to] : kept.moves) {
    g.IDS = g.IDS + 1;
    g.IDO(g.IDS, 0) = from;
    g.IDO(g.IDS, 1) = to;
    board::moveDisc(g, from, to);
  }
  board::tellBoard(g, g.IDS, 0);
}

}  // namespace

void RUN_GAME(Puzzle& g, const keep::Hooks& keeping) {
  Console& con = g.con;
  con.setHint([&g] { return play::hintPanel(g, play::currentWait(g.con)); });
  g.BES = {};
  g.BJO = {};
  g.IDO.create(301);
  con.setMostBeepsPerKey(kMostBeepsPerKey);
  con.setWindow({0, 0}, {639, 399});
  con.setPointerMap(board::pointerKey);
  board::DRAW_BOARD(g);
  if (keeping.resume) {
    resumeGame(g, *keeping.resume);
  } else {
    askDiscCount(g);
    newGame(g);
  }
  for (;;) {
    play::ASK_MOVE(g);
    switch (g.IMO) {
      case 5:
        play::REPLAY_MOVES(g);
        break;
      case 6:
        play::TAKE_BACK(g);
        break;
      case 7:
        board::DRAW_BOARD(g);
        newGame(g);
        break;
      case 8:
        board::DRAW_BOARD(g);
        askDiscCount(g);
        newGame(g);
        break;
      case 9:
        con.clearScreen();
        con.setTextColour(7);
        con.end();  // never returns
      default:
        play::CHECK_DONE(g);
        break;
    }
    if (keeping.positionKept) keeping.positionKept(g);
  }
}

}  // namespace game
