// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's bytes, read back by a small terminal: every update of a played game turns
// what the terminal shows into the new frame, whatever cursor moves and colour changes it
// saves.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/font.h"
#include "console/palette.h"
#include "console/utf8.h"
#include "frontends/terminal/terminal_frame.h"
#include "support/game_fixture.h"

namespace {

using console::ColourMode;
using console::TerminalCell;
using console::TerminalFrame;

// A terminal of 30 x 100 cells that knows what the game writes: CUP, HPA, CUF, CUB, SGR with
// 24-bit colours, and UTF-8 text (full-width characters over two cells).
class Terminal {
 public:
  void feed(std::string_view bytes) {
    while (!bytes.empty()) {
      if (bytes.substr(0, 2) == "\x1b[") {
        std::size_t end = 2;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E))
          ++end;
        ASSERT_LT(end, bytes.size()) << "an unfinished sequence";
        control(bytes.substr(2, end - 2), bytes[end]);
        bytes.remove_prefix(end + 1);
        continue;
      }
      const std::string_view before = bytes;
      const char32_t code = console::popCodePoint(bytes);
      const int width = console::displayWidth(code);
      ASSERT_LE(column_ + width, kWidth);
      cells_[row_][column_] = {std::string(before.substr(0, before.size() - bytes.size())),
                               foreground_, background_};
      if (width == 2) cells_[row_][column_ + 1] = {"", foreground_, background_};
      column_ += width;
    }
  }
  const TerminalCell& at(int row, int column) const { return cells_[row][column]; }

 private:
  static constexpr int kHeight = 30, kWidth = 100;

  static std::vector<int> numbers(std::string_view text) {
    std::vector<int> out{0};
    for (const char c : text) {
      if (c == ';') {
        out.push_back(0);
      } else {
        out.back() = out.back() * 10 + (c - '0');
      }
    }
    return out;
  }
  static console::PaletteIndex paletteOf(int r, int g, int b) {
    for (int i = 0; i < 16; ++i) {
      if (console::kPaletteRgb[i] == static_cast<std::uint32_t>(r << 16 | g << 8 | b)) return i;
    }
    ADD_FAILURE() << "not a colour of the palette";
    return 0;
  }
  void control(std::string_view parameters, char final) {
    const std::vector<int> n = numbers(parameters);
    switch (final) {
      case 'H':
        row_ = n[0] - 1;
        column_ = n.size() > 1 ? n[1] - 1 : 0;
        break;
      case 'G':
        column_ = n[0] - 1;
        break;
      case 'C':
        column_ += std::max(n[0], 1);
        break;
      case 'D':
        column_ -= std::max(n[0], 1);
        break;
      case 'm':
        for (std::size_t i = 0; i < n.size(); ++i) {
          ASSERT_TRUE((n[i] == 38 || n[i] == 48) && i + 4 < n.size() && n[i + 1] == 2)
              << parameters;
          (n[i] == 38 ? foreground_ : background_) = paletteOf(n[i + 2], n[i + 3], n[i + 4]);
          i += 4;
        }
        break;
      default:
        FAIL() << "unexpected sequence ending in " << final;
    }
    ASSERT_TRUE(row_ >= 0 && row_ < kHeight && column_ >= 0 && column_ <= kWidth);
  }

  std::vector<std::vector<TerminalCell>> cells_ =
      std::vector<std::vector<TerminalCell>>(kHeight, std::vector<TerminalCell>(kWidth));
  int row_ = 0, column_ = 0;
  console::PaletteIndex foreground_ = 0, background_ = 0;
};

// Empty when the terminal shows `frame` at (top, left): every glyph and both colours of every
// cell (a blank's foreground shows too, in a screen flashed to reverse video).
std::string differences(const Terminal& terminal, const TerminalFrame& frame, int top, int left) {
  std::string out;
  for (int row = 0; row < console::kRows; ++row) {
    for (int column = 0; column < console::kColumns; ++column) {
      const TerminalCell& want = frame[row][column];
      const TerminalCell& got = terminal.at(top - 1 + row, left - 1 + column);
      if (want.glyph.empty()) continue;  // the right half of the character before
      if (got.glyph != want.glyph || got.background != want.background ||
          got.foreground != want.foreground) {
        out += "(" + std::to_string(row) + "," + std::to_string(column) + ") ";
      }
    }
  }
  return out;
}

TEST(TerminalUpdate, EveryUpdateOfAGameShowsItsFrame) {
  struct Case {
    const char* keys;
    int top, left;
  };
  const Case cases[] = {
      // Lifts, moves, a put back, take back, the completion check, a replay.
      {"8"
       "12"
       "13"
       "10"
       "32"
       "12"
       "6"
       "4"
       "5",
       1, 1},
      // Two discs solved, a new count, six discs part played, at an offset in a larger terminal.
      {"2"
       "1312"
       "1332"
       "8"
       "6"
       "1213"
       "7"
       "13",
       4, 11},
  };
  for (const Case& c : cases) {
    testing_support::GameRun run;
    for (const char* key = c.keys; *key != '\0'; ++key)  // one at a time, each one shown
      run.backend.add({std::string(1, *key), std::chrono::seconds(1)});
    // Each update maps only the cells under the screen's damage, as the terminal does.
    TerminalFrame frame;
    Terminal terminal;
    std::size_t updates = 0, total = 0;
    run.backend.setPresentWatcher(
        [&](const console::Screen& screen, const console::Damage& damage) {
          console::TerminalChanges changes;
          console::updateTerminalFrame(frame, screen,
                                       updates == 0 ? console::Damage::whole() : damage, changes);
          ASSERT_EQ(frame, console::toTerminalFrame(screen))
              << c.keys << ": update " << updates << " maps the damage wrong";
          const std::string bytes = console::terminalUpdate(
              updates == 0 ? nullptr : &changes, frame, ColourMode::TrueColour, c.top, c.left);
          total += bytes.size();
          terminal.feed(bytes);
          ASSERT_EQ(differences(terminal, frame, c.top, c.left), "")
              << c.keys << ": update " << updates << " leaves these cells wrong";
          ++updates;
        });
    run.run();
    EXPECT_GT(updates, 10u);
    EXPECT_GT(total, 0u);
  }
}

}  // namespace
