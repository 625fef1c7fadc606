// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Prints the FNV-1a hash of the picture (R, G, B, A bytes, row by row) that the game shows
// after the keys given as the argument, so that the web page's canvas can be compared with the
// native build pixel for pixel; or the picture itself, or its text rows, for the window's and
// the terminal's tests.
// Usage: frame_hash [--lang=en] [--shown] [--rgb | --text] KEYS
//   KEYS       one key a character; <F1> and <F2> stand for F1 and F2
//   --lang=en  the game in English
//   --shown    the picture last presented rather than the program's own screen: the hint's
//              or the guide's panel when the keys end with it open
//   --rgb      the picture as raw R, G, B bytes, row by row, instead of the hash
//   --text     the 24 text rows, one a line, instead of the hash
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/game_fixture.h"

int main(int argc, char** argv) {
  std::string_view keys, output = "hash";
  texts::Language language = texts::Language::Japanese;
  bool shownPicture = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--lang=en") {
      language = texts::Language::English;
    } else if (word == "--shown") {
      shownPicture = true;
    } else if (word == "--rgb" || word == "--text") {
      output = word.substr(2);
    } else {
      keys = word;
    }
  }
  testing_support::GameRun run;
  for (std::size_t at; (at = keys.find("<F")) != std::string_view::npos;) {
    run.backend.type(keys.substr(0, at));
    keys.remove_prefix(at);
    for (const std::string_view request : {console::kGuideKey, console::kHintKey}) {
      if (keys.substr(0, request.size()) != request) continue;
      run.backend.add({std::string(request)});
      keys.remove_prefix(request.size());
    }
    if (keys.substr(0, 2) == "<F") {  // no request: the characters themselves
      run.backend.type("<");
      keys.remove_prefix(1);
    }
  }
  run.backend.type(keys);
  run.g.language = language;
  std::optional<console::Screen> shown;
  run.backend.setPresentWatcher(
      [&](const console::Screen& screen, const console::Damage&) { shown = screen; });
  run.run();
  const console::Screen& picture = shownPicture && shown ? *shown : run.screen();
  if (output == "text") {
    for (int row = 0; row < console::kRows; ++row)
      std::printf("%s\n", picture.rowText(row).c_str());
    return 0;
  }
  const std::vector<std::uint32_t> pixels = testing_support::composedFrame(picture);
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
