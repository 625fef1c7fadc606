#include "console/guide.h"

namespace console {

namespace {

// The panel's text cells; the graphics box lies a few points outside them.
constexpr int kLeft = 8, kRight = 71, kTop = 5, kBottom = 18;
constexpr int kTextColumn = 11;

void printAt(Screen& screen, int column, int row, PaletteIndex colour, std::string_view text) {
  screen.setTextColour(colour);
  screen.locate(column, row);
  screen.print(text, LineEnd::No);
}

}  // namespace

void drawGuide(Screen& screen, const GuideTexts& texts, Guide guide) {
  screen.setWindow({0, 0}, {kPlaneWidth - 1, kPlaneHeight - 1});
  const Point first{kLeft * 8.0 - 4, rowTop(kTop) - 4.0};
  const Point second{(kRight + 1) * 8.0 + 3, rowTop(kBottom + 1) + 3.0};
  screen.box(first, second, 0, BoxStyle::Filled);
  screen.box(first, second, 15, BoxStyle::Outline);
  for (int row = kTop; row <= kBottom; ++row)
    printAt(screen, kLeft, row, 15, Console::spaces(kRight - kLeft + 1));

  printAt(screen, kTextColumn, kTop + 1, 14, texts.title);
  int row = kTop + 3;
  for (const GuideLine& line : texts.lines[static_cast<std::size_t>(guide)]) {
    printAt(screen, kTextColumn, row, 15, line.text);
    if (line.under.empty()) {
      row += 2;
    } else {
      printAt(screen, kTextColumn, row + 1, 7, line.under);
      row += 3;
    }
  }
  printAt(screen, kTextColumn, kBottom - 1, 11, texts.closing);
}

}  // namespace console
