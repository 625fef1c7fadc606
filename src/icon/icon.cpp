// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
#include "icon/icon.h"

#include <algorithm>
#include <chrono>

#include "board/board.h"
#include "console/console.h"
#include "console/palette.h"
#include "state/puzzle.h"

namespace icon {

namespace {

// The square of the board the icon shows: the tip of peg 1, its tower and the base.
constexpr int kLeft = 8, kTop = 164, kSide = 160;
// Samples per icon pixel along each axis: an average keeps the discs' outlines at small sizes.
constexpr int kSamples = 8;

// Shows nothing: the routines draw into the console's screen model, which the icon reads. Its
// clock jumps to each deadline the console's pacing waits for, so drawing takes no wall time.
class StillBackend final : public console::Backend {
 public:
  bool pumpEvents(console::KeyBuffer&) override { return true; }
  void waitEvents(console::TimePoint deadline) override {
    if (deadline != console::TimePoint::max()) now_ = std::max(now_, deadline);
  }
  console::TimePoint now() override { return now_; }
  void present(const console::Screen&, const console::Damage&) override {}
  void beep(int) override {}

 private:
  console::TimePoint now_{};
};

// The icon is drawn, never played: its clock jumps to every deadline, so no pace changes it.
constexpr console::Pace kDrawingPace{1, std::chrono::milliseconds(1)};

}  // namespace

std::vector<std::uint32_t> render(int size) {
  StillBackend backend;
  console::Console con(backend, kDrawingPace);
  state::Puzzle g(con);
  board::DRAW_BOARD(g);
  g.EN = 8;
  board::SET_TOWER(g);

  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int red = 0, green = 0, blue = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const int px = kLeft + (x * kSamples + sx) * kSide / (size * kSamples);
          const int py = kTop + (y * kSamples + sy) * kSide / (size * kSamples);
          const std::uint32_t rgb = console::kPaletteRgb[con.screen().pixel(px, py) & 0x0F];
          red += static_cast<int>(rgb >> 16) & 0xFF;
          green += static_cast<int>(rgb >> 8) & 0xFF;
          blue += static_cast<int>(rgb) & 0xFF;
        }
      }
      constexpr int kCount = kSamples * kSamples;
      pixels[static_cast<std::size_t>(y) * size + x] =
          0xFF000000u | static_cast<std::uint32_t>((red / kCount) << 16) |
          static_cast<std::uint32_t>((green / kCount) << 8) |
          static_cast<std::uint32_t>(blue / kCount);
    }
  }
  return pixels;
}

}  // namespace icon
