// Prints the FNV-1a hash of the picture (R, G, B, A bytes, row by row) that the game shows
// after the keys given as the argument, so that the web page's canvas can be compared with the
// native build pixel for pixel.
// Usage: frame_hash KEYS
#include <cstdint>
#include <cstdio>
#include <vector>

#include "support/game_fixture.h"

int main(int argc, char** argv) {
  testing_support::GameRun run(argc > 1 ? argv[1] : "");
  run.run();
  const std::vector<std::uint32_t> pixels = testing_support::composedFrame(run.screen());
  std::uint32_t hash = 2166136261u;
  const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.data());
  for (std::size_t i = 0; i < pixels.size() * 4; ++i)
    hash = (hash ^ bytes[i]) * 16777619u;
  std::printf("%08x\n", hash);
  return 0;
}
