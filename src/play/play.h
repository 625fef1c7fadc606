// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Player operations: one turn of input, the completion check, take back and replay.
#pragma once

#include <chrono>
#include <initializer_list>

#include "state/puzzle.h"

namespace play {

// Tells a listener `text` filled in: each {mark} in `values` by its number in the game's
// language.
struct Filled {
  const char* mark;
  int value;
};
void say(state::Puzzle& g, texts::Text text, std::initializer_list<Filled> values = {});
// Tells a listener that a disc went to peg `to`, and that peg's discs.
void tellMoved(state::Puzzle& g, int to);

// The turn number (or a replay's step) from the cursor: the words `before`, the number, the
// words `after`, then a line end.
void printCounter(state::Puzzle& g, int number, texts::Text before, texts::Text after);

// One turn: prompts, reads the source peg or an operation number (left in IMO), and for a
// source peg lifts its top disc, reads the destination (ISK) and makes or cancels the move.
void ASK_MOVE(state::Puzzle& g);

// When all discs stand on peg 2 or on peg 3: beep, the congratulation box with the move count,
// a short pause and the rating line. Always leaves the text colour at 0.
void CHECK_DONE(state::Puzzle& g);
// The short pause of the completion check: T counts 0..2,000 with one event poll per value.
void SHORT_WAIT(state::Puzzle& g);

// Undoes the last recorded move, if there is one.
void TAKE_BACK(state::Puzzle& g);

// Replays moves 1..IDS from the starting position; Space pauses, Return stops and keeps the
// position reached. Ends with the completion check.
void REPLAY_MOVES(state::Puzzle& g);
// Beeps, then polls keys until Space.
void PAUSE_REPLAY(state::Puzzle& g);
// The delay between the phases of a replayed move: T counts 0..kStepLast, one poll per value.
void WAIT_STEP(state::Puzzle& g);
inline constexpr int kStepLast = 3'000'000;
// The program's pace, handed to the console: WAIT_STEP lasts 200 ms, so a replay runs at one
// speed on any machine, and every other poll stands for its share of that.
inline constexpr console::Pace kPace{kStepLast + 1, std::chrono::milliseconds(200)};

}  // namespace play
