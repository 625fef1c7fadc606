// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/panel.h"

#include <algorithm>

namespace console {

namespace {

void printAt(Screen& screen, int column, int row, PaletteIndex colour, std::string_view text) {
  screen.setTextColour(colour);
  screen.locate(column, row);
  screen.print(text, LineEnd::No);
}

// Rows a line takes, without the pad after it.
int rowsOf(const PanelLine& line) {
  return line.under.empty() ? 1 : 2;
}

}  // namespace

void drawPanel(Screen& screen, const Panel& panel) {
  const PanelPlace& at = panel.place;
  int bottom = at.bottom;
  if (bottom == 0) {  // as high as its lines need
    // With top 2, pad 1 and a single one-row line this gives 6 + 2 = 8: title on row 3, line on 5,
    // closing line on 7.
    bottom = at.top + 3 * at.pad + 1;
    for (const PanelLine& line : panel.lines)
      bottom += rowsOf(line) + at.pad;
    bottom = std::min(bottom, kRows - 1);
  }
  screen.setWindow({0, 0}, {kPlaneWidth - 1, kPlaneHeight - 1});
  const Point first{at.left * 8.0 - 4, rowTop(at.top) - 4.0};
  const Point second{(at.right + 1) * 8.0 + 3, rowTop(bottom + 1) + 3.0};
  screen.box(first, second, 0, BoxStyle::Filled);
  screen.box(first, second, 15, BoxStyle::Outline);
  // Text lies over graphics, so the box alone would leave the copied screen's characters showing;
  // spaces blank them.
  for (int row = at.top; row <= bottom; ++row)
    printAt(screen, at.left, row, 15, Console::spaces(at.right - at.left + 1));

  printAt(screen, at.textColumn, at.top + at.pad, 14, panel.title);
  int row = at.top + 2 * at.pad + 1;
  const int closing = bottom - at.pad;
  for (const PanelLine& line : panel.lines) {
    if (row + rowsOf(line) > closing) break;  // no more room above the closing line
    printAt(screen, at.textColumn, row, 15, line.text);
    if (!line.under.empty()) printAt(screen, at.textColumn, row + 1, 7, line.under);
    row += rowsOf(line) + at.pad;
  }
  printAt(screen, at.textColumn, closing, 11, panel.closing);
}

}  // namespace console
