// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// In the text terminal every disc stays distinct: on each peg a player can count the discs and
// tell the lifted one from those at rest, for every disc count.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/terminal/terminal_frame.h"
#include "support/game_fixture.h"

namespace {

using console::PaletteIndex;
using testing_support::GameRun;

// The colours a terminal column shows from top to bottom, in eighths of a cell.
std::vector<PaletteIndex> shownColumn(const console::TerminalFrame& frame, int column) {
  std::vector<PaletteIndex> shown;
  for (int row = 0; row < console::kRows; ++row) {
    const console::TerminalCell& cell = frame[row][column];
    int lower = 0;  // eighths in the foreground colour, from the bottom
    if (cell.glyph.size() == 3 && cell.glyph.compare(0, 2, "\xe2\x96") == 0) {
      const int code = static_cast<unsigned char>(cell.glyph[2]);
      if (code >= 0x81 && code <= 0x87) lower = code - 0x80;
    }
    shown.insert(shown.end(), 8 - lower, cell.background);
    shown.insert(shown.end(), lower, cell.foreground);
  }
  return shown;
}

// The discs a column shows, top to bottom: 'L' lifted (grey), 'D' at rest (white).
std::string discsShown(const GameRun& run, int peg) {
  const int column = ((2 * peg - 1) * 80 + 8) / console::kCellWidth;  // the peg's centre line
  std::string discs;
  PaletteIndex previous = 0;
  for (const PaletteIndex colour : shownColumn(console::toTerminalFrame(run.screen()), column)) {
    if (colour != previous && (colour == 15 || colour == 7)) discs += colour == 15 ? 'D' : 'L';
    previous = colour;
  }
  return discs;
}

TEST(TerminalDiscs, EveryDiscCountsAndTheLiftedOneShows) {
  struct Case {
    std::string keys;
    std::string peg1, peg2, peg3;
  };
  const Case cases[] = {
      {"2", "DD", "", ""},
      {"4", "DDDD", "", ""},
      {"6", "DDDDDD", "", ""},
      {"8", "DDDDDDDD", "", ""},
      {"21", "LD", "", ""},
      {"81", "LDDDDDDD", "", ""},
      {"61", "LDDDDD", "", ""},
      // Two pairs moved off (sizes 4 and 5), then peg 1's top disc lifted.
      {"8"
       "1212"
       "1313"
       "1",
       "LDDD", "DD", "DD"},
      // A pair of size 6 cannot go onto size 4: it stays lifted.
      {"8"
       "1212"
       "1313"
       "12",
       "LDDD", "DD", "DD"},
      {"8"
       "1212"
       "1313"
       "13",
       "LDDD", "DD", "DD"},
      {"8"
       "1212"
       "1313"
       "21",
       "DDDDD", "D", "DD"},
      {"8"
       "1212"
       "1313"
       "212",
       "DDDDD", "L", "DD"},
      {"8"
       "1212"
       "1313"
       "213",
       "DDDDD", "D", "LD"},
      {"6" + testing_support::solutionKeys(3, 1, 2), "", "DDDDDD", ""},
      {"8" + testing_support::solutionKeys(4, 1, 3) + "3", "", "", "LDDDDDDD"},
  };
  for (const Case& c : cases) {
    GameRun run(c.keys);
    run.run();
    EXPECT_EQ(discsShown(run, 1), c.peg1) << c.keys << ", peg 1";
    EXPECT_EQ(discsShown(run, 2), c.peg2) << c.keys << ", peg 2";
    EXPECT_EQ(discsShown(run, 3), c.peg3) << c.keys << ", peg 3";
  }
}

}  // namespace
