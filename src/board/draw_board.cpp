#include "board/board.h"

namespace board {

using console::BoxStyle;
using console::LineEnd;

namespace {

// The operation menu beside the field.
struct MenuLine {
  int column, row;
  const char* text;
};
constexpr MenuLine kMenu[] = {
    {66, 18, "操作番号"},     {68, 19, "５：復元"},     {68, 20, "６：１つ前"},
    {68, 21, "７：最初から"}, {68, 22, "８：枚数変更"}, {68, 23, "９：終了"},
};

}  // namespace

void DRAW_BOARD(state::Puzzle& g) {
  console::Console& con = g.con;
  con.clearScreen();
  con.box({0, 0}, {639, 399}, 11, BoxStyle::Filled);  // background
  con.box({4, 4}, {168, 44}, 13, BoxStyle::Filled);   // title box
  con.setTextColour(0);
  con.locate(2, 0);
  con.print("==================", LineEnd::Yes);
  con.setTextColour(0);
  con.locate(3, 1);
  con.print(" ミルフの ネッタ", LineEnd::Yes);
  con.setTextColour(0);
  con.locate(2, 2);
  con.print("==================", LineEnd::Yes);
  con.setTextColour(0);
  con.locate(22, 2);
  con.print("by j.Orvik", LineEnd::Yes);
  con.box({4, 50}, {520, 395}, 9, BoxStyle::Filled);     // playing field
  con.box({8, 300}, {516, 320}, 3, BoxStyle::Filled);    // base
  con.box({80, 300}, {96, 120}, 3, BoxStyle::Filled);    // peg 1
  con.box({240, 300}, {256, 120}, 3, BoxStyle::Filled);  // peg 2
  con.box({400, 300}, {416, 120}, 3, BoxStyle::Filled);  // peg 3
  con.box({76, 330}, {100, 350}, 13, BoxStyle::Filled);  // plate 1
  con.locate(10, 20);
  con.print("１", LineEnd::Yes);
  con.box({236, 330}, {260, 350}, 13, BoxStyle::Filled);  // plate 2
  con.locate(30, 20);
  con.print("２", LineEnd::Yes);
  con.box({396, 330}, {420, 350}, 13, BoxStyle::Filled);  // plate 3
  con.locate(50, 20);
  con.print("３", LineEnd::Yes);
  for (const MenuLine& line : kMenu) {
    con.locate(line.column, line.row);
    con.print(line.text, LineEnd::No);
  }
}

}  // namespace board
