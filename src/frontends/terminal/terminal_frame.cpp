// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_frame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console/palette.h"
#include "console/utf8.h"

namespace console {

namespace {

// Whether columns [x, x + width) (whole cells) of rows [y0, y1) hold one graphics colour, as
// most areas do: compared a cell's width at a time, since most of a replay's damage is such.
bool oneColour(const Screen& screen, int x, int width, int y0, int y1) {
  static_assert(kCellWidth == sizeof(std::uint64_t));
  const std::uint64_t same = screen.pixel(x, y0) * 0x0101010101010101u;
  for (int y = y0; y < y1; ++y) {
    const PaletteIndex* row = screen.pixelRow(y).data() + x;
    for (int i = 0; i < width; i += kCellWidth) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, row + i, sizeof eight);
      if (eight != same) return false;
    }
  }
  return true;
}

// The most common graphics colour over columns [x, x + width) (whole cells) and rows [y0, y1);
// ties go to
// the lower index, so the result does not depend on scan order.
PaletteIndex commonColour(const Screen& screen, int x, int width, int y0, int y1) {
  if (oneColour(screen, x, width, y0, y1)) return screen.pixel(x, y0);
  std::array<int, 16> counts{};
  for (int y = y0; y < y1; ++y) {
    for (int i = 0; i < width; ++i)
      ++counts[screen.pixel(x + i, y) & 0x0F];
  }
  return static_cast<PaletteIndex>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// A blank cell shows its graphics as two colours split at a whole eighth of its height: the
// lower-eighth blocks U+2581..U+2587 in the lower colour over the upper one. That is fine
// enough for the picture's one-pixel lines, which a split into halves would lose between
// stacked discs.
constexpr const char* kLowerEighths[8] = {" ",      "\u2581", "\u2582", "\u2583",
                                          "\u2584", "\u2585", "\u2586", "\u2587"};

// A thin line (a colour on at most a quarter of the cell's rows) costs this much more to lose
// than a row of a broad area, so the split goes where the line is.
constexpr int kThinLineWeight = 4;

// Maps a blank cell's rows (the cell's common colour of each pixel row, top to bottom) to the
// split that loses the least, weighing thin lines. `above` is the colour the cell above ends
// with (-1 for none): where the picture changes colour at the cell's top, so does the cell,
// or two stacked areas would run into one.
TerminalCell splitCell(const std::array<PaletteIndex, 17>& rows, int height, int above) {
  std::array<int, 16> counts{};
  for (int y = 0; y < height; ++y)
    ++counts[rows[y]];
  std::array<int, 16> weight{};
  for (int c = 0; c < 16; ++c)
    weight[c] = counts[c] * 4 <= height ? kThinLineWeight : 1;
  // The colour of rows [from, to) that loses least, and what it loses.
  const auto best = [&](int from, int to, PaletteIndex& colour) {
    std::array<int, 16> kept{};
    int total = 0;
    for (int y = from; y < to; ++y) {
      kept[rows[y]] += weight[rows[y]];
      total += weight[rows[y]];
    }
    colour = static_cast<PaletteIndex>(std::max_element(kept.begin(), kept.end()) - kept.begin());
    return total - kept[colour];
  };
  TerminalCell cell;
  int bestCost = -1;
  for (int eighths = 0; eighths <= 8; ++eighths) {
    const int split = (height * (8 - eighths) + 4) / 8;  // rows above the split
    PaletteIndex upper = 0, lower = 0;
    int cost = best(0, split, upper) + best(split, height, lower);
    if (split == 0) upper = lower;
    if (split == height) lower = upper;
    if (above >= 0 && upper == above && rows[0] != above) cost += kThinLineWeight;
    if (bestCost < 0 || cost < bestCost) {
      bestCost = cost;
      const bool one = upper == lower;
      cell.glyph = one ? " " : kLowerEighths[eighths];
      cell.foreground = lower;
      cell.background = one ? lower : upper;
    }
  }
  return cell;
}

// The cell at (column, row); `above` as for splitCell.
TerminalCell mapCell(const Screen& screen, int column, int row, int above) {
  const int top = rowTop(row), bottom = rowTop(row + 1);
  const TextCell& text = screen.cell(column, row);
  const int x = column * kCellWidth;
  TerminalCell out;
  if (text.part == CellPart::RightHalf) {
    out.foreground = text.colour;
    out.background = commonColour(screen, x, kCellWidth, top, bottom);
  } else if (text.ch != U' ') {
    // A full-width character stands on the graphics beneath both of its cells.
    const int width = text.part == CellPart::LeftHalf && column + 1 < kColumns ? 2 : 1;
    out.glyph = encodeUtf8(text.ch);
    out.foreground = text.colour;
    out.background = commonColour(screen, x, width * kCellWidth, top, bottom);
  } else if (oneColour(screen, x, kCellWidth, top, bottom)) {
    const PaletteIndex colour = screen.pixel(x, top);
    out = {" ", colour, colour};  // what splitting a cell of one colour gives
  } else {
    std::array<PaletteIndex, 17> rows{};
    for (int y = top; y < bottom; ++y)
      rows[y - top] = commonColour(screen, x, kCellWidth, y, y + 1);
    out = splitCell(rows, bottom - top, above);
  }
  return out;
}

// The colour that the cell at (column, row) of `frame` ends with for the cell under it: a
// blank's lower colour, or -1 (text, or no row).
int colourAbove(const TerminalFrame& frame, const Screen& screen, int column, int row) {
  if (row < 0) return -1;
  const TextCell& text = screen.cell(column, row);
  return text.part != CellPart::RightHalf && text.ch == U' ' ? frame[row][column].foreground : -1;
}

}  // namespace

TerminalFrame toTerminalFrame(const Screen& screen) {
  TerminalFrame frame;
  TerminalChanges changes;
  updateTerminalFrame(frame, screen, Damage::whole(), changes);
  return frame;
}

void updateTerminalFrame(TerminalFrame& frame, const Screen& screen, const Damage& damage,
                         TerminalChanges& changes) {
  const Damage area = damage.onPlane();
  if (area.empty()) return;
  const int firstRow = area.top * kRows / kPlaneHeight;
  const int lastRow = (area.bottom - 1) * kRows / kPlaneHeight;
  // A full-width character's cell stands on the graphics of the cell after it too.
  const int firstColumn = std::max(area.left / kCellWidth - 1, 0);
  const int lastColumn = (area.right - 1) / kCellWidth;
  // A blank cell's split follows the colour the cell above ends with, so a change goes on down
  // a column for as long as it changes the cells under it.
  std::array<bool, kColumns> goesOn{};
  for (int row = firstRow; row < kRows; ++row) {
    bool any = false;
    for (int column = firstColumn; column <= lastColumn; ++column) {
      if (row > lastRow && !goesOn[column]) continue;
      const TerminalCell cell =
          mapCell(screen, column, row, colourAbove(frame, screen, column, row - 1));
      const bool differs = !(cell == frame[row][column]);
      if (differs) {
        frame[row][column] = cell;
        changes.cells[row][column] = true;
        changes.firstRow = std::min(changes.firstRow, row);
        changes.lastRow = std::max(changes.lastRow, row);
      }
      // Below the damage a column goes on only while it changes; its last damaged row may
      // have turned from text to blank, or back, without changing its own cell.
      goesOn[column] = differs || row == lastRow;
      any = any || goesOn[column];
    }
    if (row >= lastRow && !any) break;
  }
}

namespace {

// Nearest colour of the 6 x 6 x 6 cube and the grey ramp (the themable first 16 are avoided).
int cube256(std::uint32_t rgb) {
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  const int channel[3] = {static_cast<int>(rgb >> 16) & 0xFF, static_cast<int>(rgb >> 8) & 0xFF,
                          static_cast<int>(rgb) & 0xFF};
  int index[3], distance = 0;
  for (int c = 0; c < 3; ++c) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      if (std::abs(kLevels[i] - channel[c]) < std::abs(kLevels[best] - channel[c])) best = i;
    }
    index[c] = best;
    distance += (kLevels[best] - channel[c]) * (kLevels[best] - channel[c]);
  }
  int colour = 16 + 36 * index[0] + 6 * index[1] + index[2];
  for (int g = 0; g < 24; ++g) {
    const int level = 8 + 10 * g;
    int d = 0;
    for (int c = 0; c < 3; ++c)
      d += (level - channel[c]) * (level - channel[c]);
    if (d < distance) {
      distance = d;
      colour = 232 + g;
    }
  }
  return colour;
}

// The SGR parameters that set the foreground or the background to `index`.
std::string colourParameters(bool foreground, PaletteIndex index, ColourMode mode) {
  const std::uint32_t rgb = kPaletteRgb[index & 0x0F];
  if (mode == ColourMode::Ansi16) {
    // RGBI (blue in bit 0) to ANSI (red in bit 0); intensity picks the bright set.
    const int ansi = ((index & 1) << 2) | (index & 2) | ((index >> 2) & 1);
    const int base = (foreground ? 30 : 40) + ((index & 8) != 0 ? 60 : 0);
    return std::to_string(base + ansi);
  }
  if (mode == ColourMode::TrueColour) {
    return (foreground ? "38;2;" : "48;2;") + std::to_string((rgb >> 16) & 0xFF) + ';' +
           std::to_string((rgb >> 8) & 0xFF) + ';' + std::to_string(rgb & 0xFF);
  }
  return (foreground ? "38;5;" : "48;5;") + std::to_string(cube256(rgb));
}

// The shortest sequence that takes the cursor from (fromRow, fromColumn) to (row, column) of
// the grid, whose top-left corner is at terminal position (top, left). A cursor past the
// grid's last column may stand in the terminal's pending wrap, where relative moves differ
// between terminals: from there only absolute ones.
std::string cursorMove(int fromRow, int fromColumn, int row, int column, int top, int left) {
  std::string best =
      "\x1b[" + std::to_string(top + row) + ';' + std::to_string(left + column) + 'H';
  if (fromRow != row) return best;
  const auto consider = [&best](std::string move) {
    if (move.size() < best.size()) best = std::move(move);
  };
  consider("\x1b[" + std::to_string(left + column) + 'G');
  if (fromColumn < 0 || fromColumn >= kColumns) return best;
  if (column > fromColumn) {
    consider(column - fromColumn == 1 ? std::string("\x1b[C")
                                      : "\x1b[" + std::to_string(column - fromColumn) + 'C');
  } else {
    consider(fromColumn - column == 1 ? std::string("\x1b[D")
                                      : "\x1b[" + std::to_string(fromColumn - column) + 'D');
  }
  return best;
}

}  // namespace

std::string terminalUpdate(const TerminalChanges* changes, const TerminalFrame& after,
                           ColourMode mode, int top, int left) {
  std::string out;
  int cursorRow = -1, cursorColumn = -1;  // where the terminal cursor stands, -1: unknown
  int foreground = -1, background = -1;
  const int firstRow = changes != nullptr ? changes->firstRow : 0;
  const int lastRow = changes != nullptr ? changes->lastRow : kRows - 1;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const TerminalCell& cell = after[row][column];
      // A full-width character is written with its left half; a change to either half
      // rewrites it whole.
      if (cell.glyph.empty()) continue;
      const bool wide = column + 1 < kColumns && after[row][column + 1].glyph.empty();
      if (changes != nullptr && !changes->cells[row][column] &&
          (!wide || !changes->cells[row][column + 1])) {
        continue;
      }
      if (cursorRow != row || cursorColumn != column) {
        std::string move = cursorMove(cursorRow, cursorColumn, row, column, top, left);
        // Unchanged cells in the colours set already may cost less written again than skipped.
        if (cursorRow == row && cursorColumn >= 0 && cursorColumn < column) {
          std::string gap;
          for (int c = cursorColumn; c < column && gap.size() < move.size(); ++c) {
            const TerminalCell& skipped = after[row][c];
            // A blank's foreground shows too, in a screen flashed to reverse video.
            if (skipped.background != background ||
                (!skipped.glyph.empty() && skipped.foreground != foreground)) {
              gap = move;  // no cheaper
              break;
            }
            gap += skipped.glyph;
          }
          if (gap.size() < move.size()) move = gap;
        }
        out += move;
      }
      const bool setForeground = cell.foreground != foreground;
      const bool setBackground = cell.background != background;
      if (setForeground || setBackground) {
        out += "\x1b[";
        if (setForeground) out += colourParameters(true, cell.foreground, mode);
        if (setForeground && setBackground) out += ';';
        if (setBackground) out += colourParameters(false, cell.background, mode);
        out += 'm';
        if (setForeground) foreground = cell.foreground;
        background = cell.background;
      }
      out += cell.glyph;
      cursorRow = row;
      cursorColumn = column + (wide ? 2 : 1);
    }
  }
  return out;
}

}  // namespace console
