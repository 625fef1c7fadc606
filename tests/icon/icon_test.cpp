// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The icon is the game's own picture: the board square around peg 1 as the game shows it once
// 8 discs are chosen, drawn without any front end.
#include "icon/icon.h"

#include <gtest/gtest.h>

#include "console/palette.h"
#include "support/game_fixture.h"

namespace {

TEST(Icon, IsTheGamesBoardWithItsTowerOfEight) {
  testing_support::GameRun run("8");
  run.run();  // to the first prompt, where the script ends
  ASSERT_EQ(run.g.BES[1], 8);
  // At 160 pixels every sample of an icon pixel falls on one board pixel: the square itself.
  constexpr int kSide = 160, kLeft = 8, kTop = 164;
  const std::vector<std::uint32_t> icon = icon::render(kSide);
  ASSERT_EQ(icon.size(), static_cast<std::size_t>(kSide * kSide));
  int differing = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const std::uint32_t board =
          0xFF000000u | console::kPaletteRgb[run.pixel(kLeft + x, kTop + y) & 0x0F];
      if (icon[static_cast<std::size_t>(y) * kSide + x] != board) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
