// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_frame.h"

#include <gtest/gtest.h>

namespace console {
namespace {

// The bytes of the update that brings `frame`, showing `screen` as it was at its last
// clearDamage(), up to `screen`.
std::string update(TerminalFrame& frame, Screen& screen, ColourMode mode, int top, int left) {
  TerminalChanges changes;
  updateTerminalFrame(frame, screen, screen.damage(), changes);
  screen.clearDamage();
  return terminalUpdate(&changes, frame, mode, top, left);
}

TEST(TerminalFrame, BlankCellsSplitTheirGraphicsAtAnEighth) {
  Screen screen;
  // Cell (0, 3) covers y 50..66 (17 rows): 4 above, 2 below a split at 9 rows, about half.
  screen.box({0, 50}, {7, 58}, 4, BoxStyle::Filled);
  screen.box({0, 59}, {7, 66}, 2, BoxStyle::Filled);
  // Cell (1, 3): colour 1, with three points of 6 in one row: too few to count.
  screen.box({8, 50}, {15, 66}, 1, BoxStyle::Filled);
  screen.box({8, 50}, {10, 50}, 6, BoxStyle::Filled);
  // Cell (2, 3): colour 1, a line of 6 across the cell's bottom two rows: kept, an eighth.
  screen.box({16, 50}, {23, 66}, 1, BoxStyle::Filled);
  screen.box({16, 65}, {23, 66}, 6, BoxStyle::Filled);
  const TerminalFrame frame = toTerminalFrame(screen);
  EXPECT_EQ(frame[3][0], (TerminalCell{"\u2584", 2, 4}));  // lower half 2, upper 4
  EXPECT_EQ(frame[3][1], (TerminalCell{" ", 1, 1}));       // one colour: a blank on it
  EXPECT_EQ(frame[3][2], (TerminalCell{"\u2581", 6, 1}));
  EXPECT_EQ(frame[0][0], (TerminalCell{" ", 0, 0}));
}

TEST(TerminalFrame, TextShowsInItsColourOverTheGraphicsBeneath) {
  Screen screen;
  screen.box({0, 0}, {639, 399}, 13, BoxStyle::Filled);
  screen.setTextColour(7);
  screen.locate(10, 20);
  screen.print("１x", LineEnd::No);
  const TerminalFrame frame = toTerminalFrame(screen);
  EXPECT_EQ(frame[20][10], (TerminalCell{"１", 7, 13}));
  EXPECT_EQ(frame[20][11].glyph, "");  // the right half belongs to the character before
  EXPECT_EQ(frame[20][12], (TerminalCell{"x", 7, 13}));
}

TEST(TerminalUpdate, WritesOnlyWhatChanged) {
  Screen screen;
  TerminalFrame after = toTerminalFrame(screen);
  screen.clearDamage();
  EXPECT_EQ(update(after, screen, ColourMode::TrueColour, 1, 1), "");

  screen.locate(5, 2);
  screen.setTextColour(15);
  screen.print("ab", LineEnd::No);
  EXPECT_EQ(update(after, screen, ColourMode::TrueColour, 4, 11),
            "\x1b[6;16H\x1b[38;2;255;255;255;48;2;0;0;0mab");  // both colours in one
  EXPECT_EQ(after, toTerminalFrame(screen));

  const std::string full = terminalUpdate(nullptr, after, ColourMode::Cube256, 1, 1);
  EXPECT_NE(full.find("38;5;231m"), std::string::npos);  // white in the cube
  EXPECT_NE(full.find("48;5;16m"), std::string::npos);   // black in the cube
  EXPECT_EQ(full.find("\x1b[38;2;"), std::string::npos);
  EXPECT_EQ(full.find("\x1b[1;1H"), 0u);
  // One cursor move for the whole untouched grid: every cell follows the one before.
  std::size_t moves = 0;
  for (std::size_t at = full.find('H'); at != std::string::npos; at = full.find('H', at + 1))
    ++moves;
  EXPECT_EQ(moves, static_cast<std::size_t>(kRows));
}

TEST(TerminalUpdate, AChangedHalfRewritesTheWholeWideCharacter) {
  Screen screen;
  screen.locate(0, 0);
  screen.print("あ", LineEnd::No);
  TerminalFrame frame = toTerminalFrame(screen);
  screen.clearDamage();
  screen.locate(1, 0);
  screen.print("z", LineEnd::No);  // over the right half: the left half becomes a blank
  EXPECT_EQ(update(frame, screen, ColourMode::TrueColour, 1, 1),
            "\x1b[1;1H\x1b[38;2;0;0;0;48;2;0;0;0m z");
}

TEST(TerminalUpdate, TakesTheShortestWayFromOneChangeToTheNext) {
  struct Case {
    const char* name;
    int column;           // where the second change is, on the row of the first at column 5
    const char* between;  // what goes between the two changed letters
  };
  const Case cases[] = {
      {"the unchanged letter between written again", 7, "x"},
      {"three letters written again", 9, "xxx"},
      {"a step forward", 14, "\x1b[8C"},
      {"to the column", 70, "\x1b[71G"},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.setTextColour(15);
    screen.locate(5, 2);
    screen.print(std::string(c.column - 4, 'x'), LineEnd::No);
    TerminalFrame frame = toTerminalFrame(screen);
    screen.clearDamage();
    screen.locate(5, 2);
    screen.print("a", LineEnd::No);
    screen.locate(c.column, 2);
    screen.print("b", LineEnd::No);
    EXPECT_EQ(update(frame, screen, ColourMode::Ansi16, 1, 1),
              std::string("\x1b[3;6H\x1b[97;40ma") + c.between + "b")
        << c.name;
  }
}

}  // namespace
}  // namespace console
