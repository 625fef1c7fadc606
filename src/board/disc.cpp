// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "board/board.h"

namespace board {

using console::BoxStyle;
using console::Corner;
using console::Point;

namespace {

// First corner of the disc box: 10 * O left of the peg's centre line, 16 * BB above the base.
Point discCorner(const state::Puzzle& g) {
  return {(2.0 * g.B - 1) * 80 + 8 - 10.0 * g.O, 300.0 - 16.0 * g.BB};
}

}  // namespace

void DRAW_DISC(state::Puzzle& g) {
  const Point corner = discCorner(g);
  const Point size{20.0 * g.O, 15};
  g.con.box(corner, size, static_cast<console::PaletteIndex>(g.C), BoxStyle::Filled,
            Corner::Relative);
  g.con.box(corner, size, 5, BoxStyle::Outline, Corner::Relative);
}

void ERASE_DISC(state::Puzzle& g) {
  const Point corner = discCorner(g);
  g.con.box(corner, {20.0 * g.O, 15}, 9, BoxStyle::Filled, Corner::Relative);
  g.con.box({(2.0 * g.B - 1) * 80, corner.y}, {16, 15}, 3, BoxStyle::Filled, Corner::Relative);
}

namespace {

// Makes B, BB and O name the top disc of `peg`.
void takeTop(state::Puzzle& g, int peg) {
  g.B = peg;
  g.BB = g.BES[g.B];
  g.O = g.BJO[g.B][g.BB];
}

}  // namespace

void liftDisc(state::Puzzle& g, int peg) {
  takeTop(g, peg);
  g.C = 7;
  DRAW_DISC(g);
}

void eraseTop(state::Puzzle& g, int from) {
  takeTop(g, from);
  ERASE_DISC(g);
}

void placeTop(state::Puzzle& g, int from, int to) {
  state::moveTop(g, from, to);
  takeTop(g, to);
  g.C = 15;
  DRAW_DISC(g);
}

void moveDisc(state::Puzzle& g, int from, int to) {
  eraseTop(g, from);
  placeTop(g, from, to);
}

void setPosition(state::Puzzle& g, const state::Pegs& position) {
  // Each disc named by B, BB and O in turn, as the disc routines read them.
  const auto each = [&g](void (*draw)(state::Puzzle&)) {
    for (int peg = 1; peg <= 3; ++peg) {
      for (int level = 1; level <= g.BES[peg]; ++level) {
        g.B = peg;
        g.BB = level;
        g.O = g.BJO[peg][level];
        draw(g);
      }
    }
  };
  each(ERASE_DISC);
  static_cast<state::Pegs&>(g) = position;
  g.C = 15;
  each(DRAW_DISC);
}

}  // namespace board
