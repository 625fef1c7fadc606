// Board display: the fixed picture and the drawing of single discs.
#pragma once

#include "game/puzzle.h"

namespace board {

// Clears the screen and paints background, title, field, base, pegs, plates and the operation
// menu; leaves the text colour at 0. Touches no state field.
void DRAW_BOARD(game::Puzzle& g);

// Draws the disc of size O at level BB of peg B, filled with colour C and outlined in 5.
void DRAW_DISC(game::Puzzle& g);

// Removes the disc of size O at level BB of peg B and repaints the piece of peg it covered.
void ERASE_DISC(game::Puzzle& g);

}  // namespace board
