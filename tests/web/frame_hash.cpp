// Prints the FNV-1a hash of the picture (R, G, B, A bytes, row by row) that the game shows
// after the keys given as the argument, so that the web page's canvas can be compared with the
// native build pixel for pixel.
// Usage: frame_hash KEYS
#include <cstdint>
#include <cstdio>
#include <vector>

#include "console/palette.h"
#include "support/game_fixture.h"

int main(int argc, char** argv) {
  testing_support::GameRun run(argc > 1 ? argv[1] : "");
  run.run();
  std::vector<console::PaletteIndex> scratch(console::kPlaneWidth * console::kPlaneHeight);
  std::vector<std::uint32_t> pixels(scratch.size());
  console::composePixels(
      run.screen(),
      std::span<console::PaletteIndex, console::kPlaneWidth * console::kPlaneHeight>(
          scratch.data(), scratch.size()),
      console::rgbaByteColours(), pixels.data(), console::kPlaneWidth);
  std::uint32_t hash = 2166136261u;
  const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.data());
  for (std::size_t i = 0; i < pixels.size() * 4; ++i)
    hash = (hash ^ bytes[i]) * 16777619u;
  std::printf("%08x\n", hash);
  return 0;
}
