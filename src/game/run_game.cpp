// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/game.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "play/hint.h"
#include "play/play.h"
#include "play/prompt_panel.h"
#include "play/wait.h"

namespace game {

using state::Puzzle;

using console::Console;
using console::LineEnd;

namespace {

// The most beeps one key can cause: Return in the last step of a least-moves replay (the stop,
// the completion, the best rating, the next prompt).
constexpr int kMostBeepsPerKey = 4;

// Asks until 2, 4, 6 or 8 is typed; every refused key blanks, reprints and beeps again, and a
// listener is told why and asked again.
void askDiscCount(Puzzle& g) {
  Console& con = g.con;
  play::setWait(g, play::Wait::DiscCount);
  for (bool refused = false;; refused = true) {
    if (refused) {
      play::say(g, texts::Text::SaidNotDiscCount);
      play::say(g, texts::Text::DiscCountQuestion);
    }
    con.locate(40, 2);
    con.print(Console::spaces(40), LineEnd::No);
    con.locate(0, 3);
    con.print(Console::spaces(40), LineEnd::No);
    con.locate(35, 2);
    con.print(g.text(texts::Text::DiscCountQuestion), LineEnd::Yes);
    con.beep();
    g.EN = console::keyValue(con.waitKey());
    if (state::isDiscCount(g.EN)) return;
  }
}

// A game's first board line, with how to read it.
void tellFirstBoard(Puzzle& g) {
  g.con.say(board::describeBoard(g, g.IDS, 0));
  play::say(g, texts::Text::SaidHowToRead);
}

void newGame(Puzzle& g) {
  board::SET_TOWER(g);
  g.IDS = 0;
  for (g.I = 0; g.I <= 1; ++g.I) {
    for (g.J = 0; g.J <= 200; ++g.J)
      g.IDO(g.J, g.I) = 0;
  }
  tellFirstBoard(g);
}

// What the key for the board in words tells at the wait reached: the question before there is
// a board, else the board with the lifted disc and the moves made as they stand.
std::string lookLine(const Puzzle& g) {
  const std::optional<play::Wait> wait = play::currentWait(g.con);
  if (!wait || wait == play::Wait::DiscCount)
    return std::string(g.text(texts::Text::DiscCountQuestion));
  if (wait == play::Wait::Destination) return board::describeBoard(g, g.IDS - 1, g.B);
  if (wait == play::Wait::Replay || wait == play::Wait::Paused)
    return board::describeBoard(g, std::min(g.I, g.IDS), 0);
  return board::describeBoard(g, g.IDS, 0);
}

// What says nothing to a listener: the picture's own labels (the title, the credit, the
// plates), and the turn number, which the replies and the board in words make needless.
console::Unspoken unspoken(const Puzzle& g) {
  console::Unspoken out;
  for (const texts::Text text : {texts::Text::Title, texts::Text::LatinName, texts::Text::Credit,
                                 texts::Text::Peg1, texts::Text::Peg2, texts::Text::Peg3}) {
    std::string_view label = g.text(text);
    while (!label.empty() && label.front() == ' ')
      label.remove_prefix(1);
    if (!label.empty()) out.phrases.emplace_back(label);
  }
  out.areas.push_back({play::kPrompt.turn.row, play::kPrompt.turn.column, console::kColumns - 1});
  return out;
}

// Sets up the kept game: its moves in the history and its position on the board at once, as
// the reader left it (the moves are not played again), so the board is as it was when the game
// was kept.
void resumeGame(Puzzle& g, const keep::KeptGame& kept) {
  g.EN = kept.discs;
  newGame(g);
  for (const auto& [from, to] : kept.moves) {
    g.IDS = g.IDS + 1;
    g.IDO(g.IDS, 0) = from;
    g.IDO(g.IDS, 1) = to;
  }
  board::setPosition(g, kept.position);
  play::say(g, texts::Text::SaidResumed, {{"{discs}", g.EN}, {"{moves}", g.IDS}});
  tellFirstBoard(g);
}

}  // namespace

void RUN_GAME(Puzzle& g, const keep::Hooks& keeping) {
  Console& con = g.con;
  con.setAskedPage([&g] { return play::hintPanel(g, play::currentWait(g.con)); });
  con.setLook([&g] { return lookLine(g); });
  con.setUnspoken(unspoken(g));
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
