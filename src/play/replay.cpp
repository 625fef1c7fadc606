// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "board/board.h"
#include "play/play.h"
#include "play/prompt_panel.h"
#include "play/wait.h"

namespace play {

using console::BoxStyle;
using console::Console;
using console::LineEnd;
using texts::Text;

void REPLAY_MOVES(state::Puzzle& g) {
  Console& con = g.con;
  board::DRAW_BOARD(g);
  board::SET_TOWER(g);
  con.box({50, 365}, {430, 385}, 15, BoxStyle::Filled);
  con.locate(8, 22);
  con.print(g.text(Text::ReplayStrip), LineEnd::No);

  setWait(g, Wait::Replay);
  const int length = g.IDS;
  // A listener is told the replay's own words: its start, each step's move when the full
  // board was asked for, the pause, the stop and the end; the step counter on screen would
  // outrun them.
  con.tellScreen(false);
  say(g, Text::SaidReplayStart, {{"{moves}", length}});
  bool stopped = false;
  for (g.I = 1; g.I <= length; ++g.I) {
    con.locate(kPrompt.turn.column, kPrompt.turn.row);
    printCounter(g, g.I, Text::StepBefore, Text::StepAfter);

    board::liftDisc(g, g.IDO(g.I, 0));
    WAIT_STEP(g);
    board::eraseTop(g, g.B);
    WAIT_STEP(g);
    board::placeTop(g, g.B, g.IDO(g.I, 1));
    if (g.fullReplies) {
      say(g, Text::SaidReplayStep,
          {{"{step}", g.I},
           {"{moves}", length},
           {"{from}", g.IDO(g.I, 0)},
           {"{to}", g.IDO(g.I, 1)}});
    }
    board::tellBoard(g, g.I, 0);
    WAIT_STEP(g);

    g.A = con.pollKey();
    if (g.A == Console::character(13)) {
      con.beep();
      say(g, Text::SaidStopped, {{"{step}", g.I}, {"{moves}", length}});
      stopped = true;
      g.IDS = g.I;
      g.I = length;  // ends the loop after this step, however long the history
    }
    if (g.A == " ") PAUSE_REPLAY(g);
  }
  con.tellScreen(true);
  if (!stopped) say(g, Text::SaidReplayEnd);

  CHECK_DONE(g);
  con.box({50, 365}, {430, 385}, 9, BoxStyle::Filled);
  con.locate(8, 22);
  con.print(Console::spaces(44), LineEnd::Yes);
}

void PAUSE_REPLAY(state::Puzzle& g) {
  g.con.beep();
  say(g, Text::SaidPaused, {{"{step}", g.I}, {"{moves}", g.IDS}});
  setWait(g, Wait::Paused);
  for (;;) {
    g.A = g.con.pollKey();
    if (g.A == " ") break;
    g.con.poll();
  }
  say(g, Text::SaidGoOn);
  setWait(g, Wait::Replay);
}

void WAIT_STEP(state::Puzzle& g) {
  g.con.countPolls(g.T, kStepLast);
}

}  // namespace play
