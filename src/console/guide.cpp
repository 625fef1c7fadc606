#include "console/guide.h"

#include <algorithm>
#include <span>

namespace console {

namespace {

// The panels' text cells; the graphics box lies a few points outside them.
struct Cells {
  int top, bottom, right;
  int pad;  // blank rows inside the panel above and below its text, and between its lines
};
constexpr int kLeft = 8, kTextColumn = 11;
constexpr Cells kGuideCells{5, 18, 71, 1};
// The hint stands in the field over the pegs' tips, clear of every disc (a tower of 8 reaches
// y 172) and of the prompts, so the whole position stays in view: as high as its lines need,
// without blank rows.
constexpr int kHintTop = 4, kHintRight = 62;

void printAt(Screen& screen, int column, int row, PaletteIndex colour, std::string_view text) {
  screen.setTextColour(colour);
  screen.locate(column, row);
  screen.print(text, LineEnd::No);
}

// Rows a line takes, without the pad after it.
int rowsOf(const PanelLine& line) {
  return line.under.empty() ? 1 : 2;
}

// The title, the lines (each with its line under it) and the closing line, `pad` blank rows
// apart.
void drawPanel(Screen& screen, const Cells& cells, std::string_view title,
               std::span<const PanelLine> lines, std::string_view closingLine) {
  screen.setWindow({0, 0}, {kPlaneWidth - 1, kPlaneHeight - 1});
  const Point first{kLeft * 8.0 - 4, rowTop(cells.top) - 4.0};
  const Point second{(cells.right + 1) * 8.0 + 3, rowTop(cells.bottom + 1) + 3.0};
  screen.box(first, second, 0, BoxStyle::Filled);
  screen.box(first, second, 15, BoxStyle::Outline);
  for (int row = cells.top; row <= cells.bottom; ++row)
    printAt(screen, kLeft, row, 15, Console::spaces(cells.right - kLeft + 1));

  printAt(screen, kTextColumn, cells.top + cells.pad, 14, title);
  int row = cells.top + 2 * cells.pad + 1;
  const int closing = cells.bottom - cells.pad;
  for (const PanelLine& line : lines) {
    if (row + rowsOf(line) > closing) break;  // no more room above the closing line
    printAt(screen, kTextColumn, row, 15, line.text);
    if (!line.under.empty()) printAt(screen, kTextColumn, row + 1, 7, line.under);
    row += rowsOf(line) + cells.pad;
  }
  printAt(screen, kTextColumn, closing, 11, closingLine);
}

}  // namespace

void drawGuide(Screen& screen, const Panel& page) {
  drawPanel(screen, kGuideCells, page.title, page.lines, page.closing);
}

void drawHint(Screen& screen, const Panel& panel) {
  int rows = 0;
  for (const PanelLine& line : panel.lines)
    rows += rowsOf(line);
  const Cells cells{kHintTop, std::min(kHintTop + 1 + rows, kRows - 1), kHintRight, 0};
  drawPanel(screen, cells, panel.title, panel.lines, panel.closing);
}

}  // namespace console
