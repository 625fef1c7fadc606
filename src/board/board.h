// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Board display: the fixed picture, the drawing of single discs, and the starting tower.
#pragma once

#include <string>

#include "state/puzzle.h"

namespace board {

// Clears the screen and paints background, title, field, base, pegs, plates and the operation
// menu; leaves the text colour at 0. Touches no state field.
void DRAW_BOARD(state::Puzzle& g);

// Draws the disc of size O at level BB of peg B, filled with colour C and outlined in 5.
void DRAW_DISC(state::Puzzle& g);

// Removes the disc of size O at level BB of peg B and repaints the piece of peg it covered.
void ERASE_DISC(state::Puzzle& g);

// Lifts the top disc of `peg` (which must hold one): B, BB and O name it, and it is drawn again
// in place in the lifted colour (C = 7).
void liftDisc(state::Puzzle& g, int peg);
// The move of the top disc of `from` onto `to`, which must be judged Ok, in its two halves:
// eraseTop removes it from the screen where it stands (B, BB and O name it); placeTop then
// moves it in BES and BJO and draws it on top of `to` in the resting colour (C = 15), where B,
// BB and O then name it. The replay waits between them; IDS and IDO are the caller's.
void eraseTop(state::Puzzle& g, int from);
void placeTop(state::Puzzle& g, int from, int to);
// Both at once, for the turn and take back (a move reversed).
void moveDisc(state::Puzzle& g, int from, int to);
// Puts the discs where `position` has them, in the tables and on the screen, at once (a
// resumed game): the discs the tables hold are erased, then those of `position` drawn in the
// resting colour (C = 15). An erased disc leaves the board as it was drawn, so the picture is
// the one any moves reaching `position` leave.
void setPosition(state::Puzzle& g, const state::Pegs& position);

// Puts all EN discs on peg 1, largest pair at the bottom, into the tables and on the screen,
// and prints the count line. Leaves IDS and IDO alone.
void SET_TOWER(state::Puzzle& g);

// The key a press at a picture point types: a peg's digit on its column of the field (its
// base and plate included), an operation's digit on its menu line; else the empty text. Handed
// to the console as its pointer map, so a press reaches the routines as that typed key.
std::string pointerKey(console::Point at);
// The board in words, in the game's language, for players who cannot see it: each peg's discs
// from the bottom by size (1 the smallest), the lifted disc (liftedPeg 0: none) and the moves
// made.
std::string describeBoard(const state::Puzzle& g, int moves, int liftedPeg);
// Hands that line to the console, to be told at the next wait, when the player asked for the
// full board after every change of it (state::Puzzle::fullReplies).
void tellBoard(state::Puzzle& g, int moves, int liftedPeg);
// The discs of `peg` in words, from the bottom by size (1 the smallest).
std::string describePeg(const state::Puzzle& g, int peg);
// A disc's size as BJO holds it, told from 1 (the smallest).
int toldSize(const state::Puzzle& g, int size);

}  // namespace board
