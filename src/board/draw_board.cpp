// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "board/board.h"

#include <cmath>

namespace board {

using console::BoxStyle;
using console::LineEnd;
using texts::Text;

namespace {

// The operation menu beside the field; a press on a line with an operation types its key.
struct MenuLine {
  int column, row;
  Text text;
  const char* key;  // empty on the heading
};
constexpr MenuLine kMenu[] = {
    {66, 18, Text::MenuHeading, ""}, {68, 19, Text::Menu5, "5"}, {68, 20, Text::Menu6, "6"},
    {68, 21, Text::Menu7, "7"},      {68, 22, Text::Menu8, "8"}, {68, 23, Text::Menu9, "9"},
};
// The panel beside the field, where the menu's lines are pressed (from column 66 to the edge).
constexpr int kPanelLeft = 66 * console::kCellWidth;
// The field, in which each peg owns a column; columns meet halfway between the reach of
// neighbouring pegs' largest discs (x 158 and 178, 318 and 338).
constexpr int kFieldLeft = 4, kFieldTop = 50, kFieldRight = 520, kFieldBottom = 395;
constexpr int kPegColumnEnds[] = {168, 328};

}  // namespace

void DRAW_BOARD(state::Puzzle& g) {
  console::Console& con = g.con;
  con.clearScreen();
  con.box({0, 0}, {639, 399}, 11, BoxStyle::Filled);  // background
  con.box({4, 4}, {168, 44}, 13, BoxStyle::Filled);   // title box
  con.setTextColour(0);
  con.locate(2, 0);
  con.print(g.text(Text::TitleRule), LineEnd::Yes);
  con.setTextColour(0);
  con.locate(3, 1);
  con.print(g.text(Text::Title), LineEnd::Yes);
  if (const std::string_view latin = g.text(Text::LatinName); !latin.empty()) {
    con.locate(22, 1);  // on the background right of the title box, above the credit
    con.print(latin, LineEnd::Yes);
  }
  con.setTextColour(0);
  con.locate(2, 2);
  con.print(g.text(Text::TitleRule), LineEnd::Yes);
  con.setTextColour(0);
  con.locate(22, 2);
  con.print(g.text(Text::Credit), LineEnd::Yes);
  con.box({4, 50}, {520, 395}, 9, BoxStyle::Filled);     // playing field
  con.box({8, 300}, {516, 320}, 3, BoxStyle::Filled);    // base
  con.box({80, 300}, {96, 120}, 3, BoxStyle::Filled);    // peg 1
  con.box({240, 300}, {256, 120}, 3, BoxStyle::Filled);  // peg 2
  con.box({400, 300}, {416, 120}, 3, BoxStyle::Filled);  // peg 3
  con.box({76, 330}, {100, 350}, 13, BoxStyle::Filled);  // plate 1
  con.locate(10, 20);
  con.print(g.text(Text::Peg1), LineEnd::Yes);
  con.box({236, 330}, {260, 350}, 13, BoxStyle::Filled);  // plate 2
  con.locate(30, 20);
  con.print(g.text(Text::Peg2), LineEnd::Yes);
  con.box({396, 330}, {420, 350}, 13, BoxStyle::Filled);  // plate 3
  con.locate(50, 20);
  con.print(g.text(Text::Peg3), LineEnd::Yes);
  for (const MenuLine& line : kMenu) {
    con.locate(line.column, line.row);
    con.print(g.text(line.text), LineEnd::No);
  }
}

std::string pointerKey(console::Point at) {
  if (!(at.x >= 0 && at.x < console::kPlaneWidth && at.y >= 0 && at.y < console::kPlaneHeight))
    return {};  // off the picture, or not a number
  const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
  if (x >= kFieldLeft && x <= kFieldRight && y >= kFieldTop && y <= kFieldBottom)
    return x < kPegColumnEnds[0] ? "1" : x < kPegColumnEnds[1] ? "2" : "3";
  if (x < kPanelLeft) return {};
  for (const MenuLine& line : kMenu) {
    if (y >= console::rowTop(line.row) && y < console::rowTop(line.row + 1)) return line.key;
  }
  return {};
}

}  // namespace board
