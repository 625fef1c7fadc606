// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Writes pictures of the game for the READMEs and the software-centre listing, at build time:
// the game itself plays each scene's keys on the headless backend, and the screen it shows at
// the next key wait becomes a 640 x 400 PNG, text over graphics, in the game's palette.
// Usage: shotgen OUTDIR   writes OUTDIR/board.png, move.png and solved.png
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/palette.h"
#include "game/game.h"
#include "play/play.h"
#include "png_file.h"
#include "state/puzzle.h"
#include "support/headless_backend.h"

namespace {

struct Scene {
  const char* name;
  const char* keys;
};

constexpr Scene kScenes[] = {
    // Eight discs on peg 1, the first turn asked for.
    {"board", "8"},
    // Eight discs; the first four moves of the least-moves solution (1-2, 1-2, 1-3, 1-3), then
    // the top disc of peg 2 lifted: the destination asked for.
    {"move", "8121213132"},
    // Six discs solved in the least number of moves, 14: the congratulation box.
    {"solved", "61313121232321313212123231313"},
};

std::vector<std::uint32_t> picture(const char* keys) {
  console::HeadlessBackend backend;
  backend.type(keys);
  console::Console con(backend, play::kPace);
  state::Puzzle g(con);
  try {
    game::RUN_GAME(g);
  } catch (const console::ProgramEnd&) {
    // The keys are used up: the screen is as the player sees it at this wait.
  }
  std::vector<console::PaletteIndex> indices(console::kPlaneWidth * console::kPlaneHeight);
  con.screen().compose(
      std::span<console::PaletteIndex, console::kPlaneWidth * console::kPlaneHeight>(
          indices.data(), indices.size()));
  std::vector<std::uint32_t> pixels(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i)
    pixels[i] = console::kPaletteRgb[indices[i] & 0x0F];
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shotgen OUTDIR\n");
    return 2;
  }
  for (const Scene& scene : kScenes) {
    const std::string path = std::string(argv[1]) + "/" + scene.name + ".png";
    if (!tools::writePng(path, console::kPlaneWidth, console::kPlaneHeight, picture(scene.keys))) {
      std::fprintf(stderr, "shotgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
