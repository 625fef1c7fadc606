// Prints the FNV-1a hash of the picture (R, G, B, A bytes, row by row) that the game shows
// after the keys given as the argument, so that the web page's canvas can be compared with the
// native build pixel for pixel; or the picture itself, or its text rows, for the window's and
// the terminal's tests.
// Usage: frame_hash [--lang=en] [--rgb | --text] KEYS
//   --lang=en  the game in English
//   --rgb      the picture as raw R, G, B bytes, row by row, instead of the hash
//   --text     the 24 text rows, one a line, instead of the hash
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "support/game_fixture.h"

int main(int argc, char** argv) {
  std::string_view keys, output = "hash";
  texts::Language language = texts::Language::Japanese;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--lang=en") {
      language = texts::Language::English;
    } else if (word == "--rgb" || word == "--text") {
      output = word.substr(2);
    } else {
      keys = word;
    }
  }
  testing_support::GameRun run(keys);
  run.g.language = language;
  run.run();
  if (output == "text") {
    for (int row = 0; row < console::kRows; ++row)
      std::printf("%s\n", run.screen().rowText(row).c_str());
    return 0;
  }
  const std::vector<std::uint32_t> pixels = testing_support::composedFrame(run.screen());
  const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.data());
  if (output == "rgb") {
    for (std::size_t i = 0; i < pixels.size(); ++i)
      std::fwrite(bytes + 4 * i, 1, 3, stdout);
    return 0;
  }
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < pixels.size() * 4; ++i)
    hash = (hash ^ bytes[i]) * 16777619u;
  std::printf("%08x\n", hash);
  return 0;
}
